#pragma once
// The skill-level table: the xp cost of each level and the total xp of each
// level, built once for the process.

#include <array>
#include <cstdint>
#include <utility>

namespace tarrowen {
struct GameState;
struct VillagerRecord;
}  // namespace tarrowen

namespace tarrowen::Simulation {

inline constexpr int MAX_LEVEL = 400;
inline constexpr double XP_FLOOR = 100.0;
inline constexpr double XP_BASE = 2.0;
inline constexpr double XP_POWER = 2.85;
/// (level, cost of that level) points of the later cost curve.
inline constexpr std::array<std::pair<int, double>, 6> XP_ANCHORS = {
    {{10, 1416.0}, {25, 170000.0}, {40, 3200000.0}, {60, 22000000.0}, {80, 40000000.0}, {100, 42000000.0}}};

/// The xp cost of level k.
double level_cost(int k);
/// The level reached with a total xp, 0..400.
int level_for_xp(double xp);
/// The total xp at which a level is reached: 0 at level 0 or below; above 400 counts as 400.
double xp_at(int level);
/// The largest xp of any of the villager's skills (a damaged value counts as 0).
double best_xp(const VillagerRecord& v);
/// The highest skill level of any villager, automatons included, in any skill.
int best_level(const GameState& s);

}  // namespace tarrowen::Simulation
