#pragma once
// Per-resource figures of the simulation (stocks, caps, rates, costs) as one
// fixed array in RESOURCES order, so hot loops index instead of looking up ids.

#include <array>
#include <limits>
#include <string_view>

#include "core/defs.hpp"

namespace tarrowen::Simulation {

/// One real per resource, in RESOURCES order. A cost holds 0 for a resource it
/// does not ask for; a rate holds 0 where nothing moves.
using Amounts = std::array<double, Defs::RESOURCE_COUNT>;

/// The cap of a store that has no limit (gold), and the time of a goal never reached.
inline constexpr double INF = std::numeric_limits<double>::infinity();

/// The amount of a resource by id (0 for an unknown id).
inline double amount_of(const Amounts& a, std::string_view res) {
  int i = Defs::resource_index(res);
  return i < 0 ? 0.0 : a[i];
}

}  // namespace tarrowen::Simulation
