#pragma once
// What the core may not read by itself: clocks, the time zone, the system's
// dark mode and unseeded randomness. The application installs the real one at
// start; tests install a fake. Every core module reads these through env().

#include <cstdint>
#include <memory>

namespace tarrowen {

class Env {
 public:
  virtual ~Env() = default;
  /// Wall clock: unix seconds with fraction.
  virtual double unix_time() = 0;
  /// Monotonic clock in milliseconds (throttles and animations).
  virtual int64_t monotonic_ms() = 0;
  /// Local time-zone offset from UTC in seconds (east positive).
  virtual int64_t tz_offset_seconds() = 0;
  /// True while the system asks for a dark look.
  virtual bool system_dark() = 0;
  /// Unseeded randomness for flavour choices: a fresh 64-bit value each call.
  virtual uint64_t random_u64() = 0;

  /// Unseeded uniform real in [0, 1), built from random_u64.
  double random_real();
  /// Unseeded uniform index in [0, n); 0 when n <= 0.
  int random_index(int n);
};

/// The installed environment. Before anything is installed this is a
/// standard-library one (system clock, local zone, never dark).
Env& env();
/// Installs `e` (not owned; must outlive its use). nullptr restores the default.
void set_env(Env* e);

/// Standard-library environment: system and steady clocks, the C library's
/// local zone, std::random_device seeding. Dark mode is never reported.
class StdEnv : public Env {
 public:
  StdEnv();
  double unix_time() override;
  int64_t monotonic_ms() override;
  int64_t tz_offset_seconds() override;
  bool system_dark() override { return false; }
  uint64_t random_u64() override;

 private:
  uint64_t state_;
};

/// Installs an environment for the life of a scope (tests).
class ScopedEnv {
 public:
  explicit ScopedEnv(Env& e);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  Env* previous_;
};

}  // namespace tarrowen
