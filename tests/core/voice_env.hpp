#pragma once
// A hand-driven environment for the chronicle, quip, codex and shop tests:
// fixed clocks, a settable dark mode that counts its reads, and "random"
// draws that land where the test says.

#include <cmath>
#include <cstdint>

#include "core/env.hpp"

namespace tarrowen::testing {

class VoiceEnv : public Env {
 public:
  double unix_time() override { return unix; }
  int64_t monotonic_ms() override { return mono_ms; }
  int64_t tz_offset_seconds() override { return 0; }
  bool system_dark() override {
    ++dark_reads;
    return dark;
  }
  /// Every draw gives `real` as Env::random_real sees it.
  uint64_t random_u64() override {
    ++draws;
    return static_cast<uint64_t>(std::ldexp(real, 53)) << 11;
  }
  /// Makes random_index(n) give k.
  void pick(int k, int n) { real = (k + 0.5) / n; }

  double unix = 1'700'000'000.75;
  int64_t mono_ms = 0;
  bool dark = false;
  int dark_reads = 0;
  double real = 0.0;
  int draws = 0;
};

}  // namespace tarrowen::testing
