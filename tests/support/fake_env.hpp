#pragma once
// An environment whose clocks, zone, dark mode and randomness a test sets.

#include <cmath>
#include <deque>
#include <optional>

#include "core/env.hpp"
#include "core/rng.hpp"

namespace tarrowen::testing {

struct FakeEnv : Env {
  double now = 1'700'000'000.0;
  int64_t mono_ms = 0;
  int64_t tz_offset = 0;
  bool dark = false;
  /// When set, every draw gives this value as Env::random_real sees it.
  std::optional<double> fixed_real;
  /// Values handed out by random_u64 next; after them a fixed-seed generator.
  std::deque<uint64_t> queued;
  Rng rng{42};
  int tz_reads = 0;
  int dark_reads = 0;
  int draws = 0;

  FakeEnv() = default;
  explicit FakeEnv(double unix, std::optional<double> fixed = std::nullopt) : now(unix), fixed_real(fixed) {}

  double unix_time() override { return now; }
  int64_t monotonic_ms() override { return mono_ms; }
  int64_t tz_offset_seconds() override {
    ++tz_reads;
    return tz_offset;
  }
  bool system_dark() override {
    ++dark_reads;
    return dark;
  }
  uint64_t random_u64() override {
    ++draws;
    if (fixed_real) return static_cast<uint64_t>(std::ldexp(*fixed_real, 53)) << 11;
    if (!queued.empty()) {
      uint64_t v = queued.front();
      queued.pop_front();
      return v;
    }
    return (static_cast<uint64_t>(rng.next_u32()) << 32) | rng.next_u32();
  }
  /// Queues a value so that the next random_real() returns about `r`.
  void queue_real(double r) { queued.push_back(static_cast<uint64_t>(std::ldexp(r, 53)) << 11); }
  /// Makes every random_index(n) give k.
  void pick(int k, int n) { fixed_real = (k + 0.5) / n; }
};

}  // namespace tarrowen::testing
