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

void FrameClock::set_timing(bool on) {
  timing_ = on;
  if (on) frame_ms_.reserve(4096);
}

void FrameClock::frame() {
  const qint64 ns = since_.nsecsElapsed();
  since_.restart();
  if (timing_) cost_.start();
  step(static_cast<double>(ns) / 1e9);
  // Repaints are posted events: a zero timer runs once they have been handled.
  if (timing_)
    QTimer::singleShot(0, this,
                       [this] { frame_ms_.push_back(static_cast<double>(cost_.nsecsElapsed()) / 1e6); });
}

void FrameClock::step(double dt) {
  ++frames_;
  // Copies: a screen may replace itself (the splash handing over) inside its tick.
  if (auto s = services) s(dt);
  if (auto t = screen) t(dt);
}

}  // namespace tarrowen
