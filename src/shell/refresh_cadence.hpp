#pragma once
// The main screen's polling rhythm: a UI tick at most every 0.1 s (a frame's
// excess time is dropped) and a slow pass on the first tick and on every
// tenth tick after it. The slow pass counts whole ticks, so it never drifts
// the way a sum of 0.1 s steps does in floating point.

namespace tarrowen {

/// Counts frame time into UI ticks and UI ticks into slow passes.
class RefreshCadence {
 public:
  static constexpr double UI_REFRESH = 0.1;
  /// Ticks per slow pass.
  static constexpr int SLOW_EVERY = 10;
  /// Timer jitter forgiven: three frames of 33 ms at 30 fps make one tick.
  static constexpr double SLACK = 0.002;

  /// Adds a frame's time; true when a UI tick is due now (the gathered time restarts at 0).
  bool frame(double dt) {
    ui_acc_ += dt;
    if (ui_acc_ + SLACK < UI_REFRESH) return false;
    ui_acc_ = 0.0;
    return true;
  }
  /// Called once per UI tick; true when this tick runs the slow pass.
  bool slow_due() {
    if (++tenths_ < SLOW_EVERY) return false;
    tenths_ = 0;
    return true;
  }
  /// The next UI tick runs the slow pass (after a theme rebuild).
  void slow_next() { tenths_ = SLOW_EVERY; }
  double ui_acc() const { return ui_acc_; }

 private:
  double ui_acc_ = 0.0;
  int tenths_ = SLOW_EVERY;  // full at start: the first tick runs the slow pass
};

}  // namespace tarrowen
