#pragma once
// Positions that wrap around a width in the village picture. A width of 0 or
// less has nothing to wrap around: the detail placed by it is skipped.

#include <cmath>
#include <optional>

namespace tarrowen {

/// a modulo m, in [0, m); m must be above 0.
inline double wrap(double a, double m) { return a - m * std::floor(a / m); }
/// m when it can be wrapped around (above 0), else nothing.
inline std::optional<double> positive(double m) {
  if (m > 0 && std::isfinite(m)) return m;
  return std::nullopt;
}

}  // namespace tarrowen
