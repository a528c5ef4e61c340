#pragma once
// The real environment of the running application: the system clocks, the
// local time-zone offset, the system's dark mode and the system's entropy.
// main() installs one with set_env before any service starts.

#include <QElapsedTimer>

#include "core/env.hpp"

namespace tarrowen::Platform {

/// Env backed by Qt: wall clock in milliseconds, a monotonic timer started
/// with the object, the zone offset of the current local time (daylight saving
/// included) and the system's dark mode as it was when the object was made.
class QtEnv : public Env {
 public:
  QtEnv();
  double unix_time() override;
  int64_t monotonic_ms() override;
  int64_t tz_offset_seconds() override;
  bool system_dark() override;
  uint64_t random_u64() override;

 private:
  QElapsedTimer mono_;
  bool dark_ = false;
};

/// True when the system look is dark: the window colour of the application's
/// palette is darker than its text colour. Only meaningful before the game
/// installs a palette of its own; false without a GUI application.
bool system_dark_mode();

}  // namespace tarrowen::Platform
