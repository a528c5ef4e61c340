#pragma once
// The one frame clock of the application. Each frame it runs the whole-run
// services first (the game manager's update, the sound services), then the
// current screen's tick. Its rate is the frame cap: 30 frames a second, 60 as
// set or while a touch hold lasts, and 15 while the screen is calm at the cap
// of 30. While it runs it also drives the toolkit's animations (every tween),
// so that they step at the cap, in the frame's own tick, and paint in the
// frame's one repaint rather than in one of their own.

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

namespace tarrowen {

/// A timer at the frame cap that measures the real time between frames.
class FrameClock : public QObject {
  Q_OBJECT
 public:
  static constexpr int DEFAULT_FPS = 30;

  explicit FrameClock(QObject* parent = nullptr);
  ~FrameClock() override;

  /// Work of the whole-run services, first in every frame (seconds since the last frame).
  std::function<void(double)> services;
  /// The current screen's tick, after the services.
  std::function<void(double)> screen;
  /// True while the screen shows nothing that changes more often than every
  /// second frame at the default cap (the village picture, 15 times a second):
  /// at that cap, with no tween running, frames then come at half the rate.
  std::function<bool()> calm;

  /// Sets the cap (frames per second, at least 1); takes effect at the next frame.
  void set_fps(int fps);
  int fps() const { return fps_; }
  /// The time to the next frame now, in milliseconds.
  int interval_ms() const { return timer_.interval(); }
  /// Starts ticking (the first frame's time counts from here) and driving the animations.
  void start();
  /// Stops ticking; the animations go back to the toolkit's own timer.
  void stop();
  bool running() const { return timer_.isActive(); }
  /// Frames run so far.
  long long frames() const { return frames_; }
  /// Runs one frame of `dt` seconds at once (tests).
  void step(double dt);

  /// While on, every frame's cost is kept: the time of its tick plus that of
  /// the painting it caused, in milliseconds. A frame is counted when the next
  /// one starts.
  void set_timing(bool on);
  const std::vector<double>& frame_ms() const { return frame_ms_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void frame();
  void close_frame();
  /// Sets the timer to the cap, or to half of it while the screen is calm.
  void pace();

  /// Steps the toolkit's animations when the frame clock says, not on a timer of its own.
  class Animations : public QAnimationDriver {
   public:
    using QAnimationDriver::QAnimationDriver;
    void step() {
      if (isRunning()) advance();
    }
    void set_installed(bool on);

   private:
    bool installed_ = false;
  };

  QTimer timer_;
  Animations animations_;
  QElapsedTimer since_;
  int fps_ = DEFAULT_FPS;
  long long frames_ = 0;
  bool timing_ = false;
  bool open_ = false;  // a timed frame waits for its painting
  QElapsedTimer cost_;
  qint64 ticked_ns_ = 0, painted_ns_ = 0;
  std::vector<double> frame_ms_;
};

}  // namespace tarrowen
