#include "shell/frame_clock.hpp"

#include <algorithm>

namespace tarrowen {

FrameClock::FrameClock(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1000 / fps_);
  connect(&timer_, &QTimer::timeout, this, &FrameClock::frame);
}

void FrameClock::set_fps(int fps) {
  fps = std::max(1, fps);
  if (fps == fps_) return;
  fps_ = fps;
  timer_.setInterval(1000 / fps_);
}

void FrameClock::start() {
  since_.start();
  timer_.start();
}

void FrameClock::stop() { timer_.stop(); }

void FrameClock::frame() {
  const qint64 ns = since_.nsecsElapsed();
  since_.restart();
  step(static_cast<double>(ns) / 1e9);
}

void FrameClock::step(double dt) {
  ++frames_;
  // Copies: a screen may replace itself (the splash handing over) inside its tick.
  if (auto s = services) s(dt);
  if (auto t = screen) t(dt);
}

}  // namespace tarrowen
