/*
 * Converts between xp totals and levels through one cumulative table, summed from level_cost on
 * first use. Both directions read that table, so they agree on every threshold.
 */
#include "core/xp.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_state.hpp"
#include "core/numeric.hpp"

namespace tarrowen::Simulation {

namespace {
// Entry k - 1 is the total xp to reach level k. Built on first use; a
// function-local static is initialised once and thread-safely.
const std::array<double, MAX_LEVEL>& xp_need() {
  static const std::array<double, MAX_LEVEL> table = [] {
    std::array<double, MAX_LEVEL> t{};
    double total = 0.0;
    for (int k = 1; k <= MAX_LEVEL; ++k) {
      total += level_cost(k);
      t[k - 1] = total;
    }
    return t;
  }();
  return table;
}
}  // namespace

double level_cost(int k) {
  if (k <= 10) return std::max(XP_FLOOR, XP_BASE * std::pow(static_cast<double>(k), XP_POWER));
  // Finds the anchor pair around k; past the last anchor, the final pair is extrapolated.
  size_t i = 1;
  while (i < XP_ANCHORS.size() - 1 && k > XP_ANCHORS[i].first) ++i;
  const auto& a = XP_ANCHORS[i - 1];
  const auto& b = XP_ANCHORS[i];
  double t = static_cast<double>(k - a.first) / static_cast<double>(b.first - a.first);
  // Interpolates by ratio, not difference: halfway between costs of 100 and 400 gives 200.
  return a.second * std::pow(b.second / a.second, t);
}

int level_for_xp(double xp) {
  if (!(xp >= 0.0)) return 0;  // NaN and negatives
  const auto& t = xp_need();
  // Counts the thresholds at or below xp, so hitting one exactly earns its level and the result
  // stops at MAX_LEVEL.
  return static_cast<int>(std::upper_bound(t.begin(), t.end(), xp) - t.begin());
}

double xp_at(int level) {
  if (level <= 0) return 0.0;
  return xp_need()[std::min(level, MAX_LEVEL) - 1];
}

double best_xp(const VillagerRecord& v) {
  double best = 0.0;
  // Takes the highest single entry, not the sum.
  for (double x : v.xp) best = std::max(best, finite_non_negative(x));
  return best;
}

int best_level(const GameState& s) {
  double best = 0.0;
  for (const VillagerRecord& v : s.villagers) best = std::max(best, best_xp(v));
  return level_for_xp(best);
}

}  // namespace tarrowen::Simulation
