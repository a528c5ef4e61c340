#pragma once
// Number helpers shared by every rule: safe conversion of a real to a whole
// number and the one tolerant comparison of a stock against a computed cost.

#include <cmath>
#include <cstdint>
#include <limits>

namespace tarrowen {

/// Drops the fraction of `x` and clamps it to [lo, hi]. NaN gives lo (or 0 when
/// 0 lies in range); infinities clamp. Never undefined behaviour.
constexpr int64_t to_whole(double x, int64_t lo = std::numeric_limits<int64_t>::min(),
                           int64_t hi = std::numeric_limits<int64_t>::max()) {
  if (x != x) return (lo <= 0 && 0 <= hi) ? 0 : lo;
  // 2^63 as a double: anything at or past it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  int64_t w;
  if (x >= kLimit)
    w = std::numeric_limits<int64_t>::max();
  else if (x <= -kLimit)
    w = std::numeric_limits<int64_t>::min();
  else
    w = static_cast<int64_t>(x);
  return w < lo ? lo : (w > hi ? hi : w);
}

/// A real clamped to [lo, hi], NaN giving `nan_value`.
constexpr double clamp_real(double x, double lo, double hi, double nan_value = 0.0) {
  if (x != x) return nan_value;
  return x < lo ? lo : (x > hi ? hi : x);
}

/// A finite non-negative stock: NaN and negatives give 0, +inf gives `hi`.
constexpr double finite_non_negative(double x, double hi = 1e300) { return clamp_real(x, 0.0, hi, 0.0); }

/// a + b, saturating at the int64 range instead of overflowing (counters read from saves).
constexpr int64_t sat_add(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
  return a + b;
}

/// Relative tolerance for costs computed with pow: 50 * 3.2^2 is
/// 512.0000000000001, and a player holding the 512 shown must be able to pay.
inline constexpr double COST_EPSILON = 1e-9;

/// True when `have` covers `cost`, allowing floating noise of the cost itself.
inline bool covers(double have, double cost) { return have >= cost - std::fabs(cost) * COST_EPSILON - 1e-12; }

/// The least whole number that covers `x`: x rounded up, except that floating
/// noise just above a whole number (400 x 1.1 is 440.00000000000006) stays on it.
inline double whole_cover(double x) {
  return std::isfinite(x) ? std::ceil(x - std::fabs(x) * COST_EPSILON - 1e-12) : x;
}

}  // namespace tarrowen
