#include "shell/frame_clock.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace tarrowen {

FrameClock::FrameClock(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1000 / fps_);
  connect(&timer_, &QTimer::timeout, this, &FrameClock::frame);
  // A tween that starts in a calm spell gets every frame from the next one on.
  connect(&animations_, &QAnimationDriver::started, this, &FrameClock::pace);
}

void FrameClock::set_fps(int fps) {
  fps = std::max(1, fps);
  if (fps == fps_) return;
  fps_ = fps;
  pace();
}

void FrameClock::pace() {
  // Only at the cap that saves battery: a player who chose 60 gets every frame.
  const bool half = fps_ == DEFAULT_FPS && !animations_.isRunning() && calm && calm();
  const int interval = (half ? 2000 : 1000) / fps_;
  if (timer_.interval() != interval) timer_.setInterval(interval);
}

FrameClock::~FrameClock() { animations_.set_installed(false); }

void FrameClock::Animations::set_installed(bool on) {
  if (on == installed_) return;
  installed_ = on;
  if (on)
    install();
  else
    uninstall();
}

void FrameClock::start() {
  since_.start();
  timer_.start();
  animations_.set_installed(true);
}

void FrameClock::stop() {
  timer_.stop();
  animations_.set_installed(false);
}

void FrameClock::set_timing(bool on) {
  if (on == timing_) return;
  timing_ = on;
  open_ = false;
  if (on) {
    frame_ms_.reserve(4096);
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  } else if (QCoreApplication* app = QCoreApplication::instance()) {
    app->removeEventFilter(this);
  }
}

bool FrameClock::eventFilter(QObject* watched, QEvent* e) {
  // The painting a frame causes runs later, on the window's update request:
  // it is delivered here, timed, and counts towards the frame.
  if (!timing_ || !open_ || e->type() != QEvent::UpdateRequest) return false;
  QCoreApplication::instance()->removeEventFilter(this);
  QElapsedTimer paint;
  paint.start();
  watched->event(e);
  painted_ns_ += paint.nsecsElapsed();
  QCoreApplication::instance()->installEventFilter(this);
  return true;
}

void FrameClock::close_frame() {
  if (!open_) return;
  frame_ms_.push_back(static_cast<double>(ticked_ns_ + painted_ns_) / 1e6);
  open_ = false;
}

void FrameClock::frame() {
  const qint64 ns = since_.nsecsElapsed();
  since_.restart();
  if (timing_) {
    close_frame();
    cost_.start();
    painted_ns_ = 0;
  }
  step(static_cast<double>(ns) / 1e9);
  pace();
  if (timing_) {
    ticked_ns_ = cost_.nsecsElapsed();
    open_ = true;
  }
}

void FrameClock::step(double dt) {
  ++frames_;
  animations_.step();
  // Copies: a screen may replace itself (the splash handing over) inside its tick.
  if (auto s = services) s(dt);
  if (auto t = screen) t(dt);
}

}  // namespace tarrowen
