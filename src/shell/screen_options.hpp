#pragma once
// The options a screen applies from the settings as they change: the kit's
// display switches, the sound levels and the frame cap, with a short burst at
// 60 fps while a finger moves the screen.

#include <cstdint>
#include <functional>

#include "core/json.hpp"

namespace tarrowen {

class FrameClock;

class ScreenOptions {
 public:
  /// How long a touch holds the frame rate at 60, in seconds.
  static constexpr double TOUCH_FPS_HOLD = 1.5;

  /// Options for the screen whose frames `clock` drives (null: no frame cap to set).
  explicit ScreenOptions(FrameClock* clock) : clock_(clock) {}

  /// Applies `settings` now.
  void apply(const Json& settings);
  /// Applies `settings` when they changed since the last time.
  void follow(const Json& settings);
  /// A finger touched the screen at monotonic second `now`.
  void touched(double now);
  /// Ends a touch hold that is over at monotonic second `now`; `settings` gives the settings then in force.
  void frame(double now, const std::function<const Json&()>& settings);

 private:
  FrameClock* clock_;
  Json applied_;  ///< the settings last applied (null: none yet)
  double touch_until_ = 0.0;
};

}  // namespace tarrowen
