#pragma once
// Rank titles of skill levels, and the order in which villagers try a skill.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace tarrowen {

struct GameState;

namespace Ranks {

/// (level, title) rows in ascending order.
inline constexpr std::array<std::pair<int, std::string_view>, 7> RANKS = {{{0, "Novice"},
                                                                           {10, "Apprentice"},
                                                                           {25, "Journeyman"},
                                                                           {40, "Expert"},
                                                                           {60, "Master"},
                                                                           {80, "Grandmaster"},
                                                                           {100, "Legend"}}};

/// The position of the last row reached (0 below level 10, negatives included).
int index(int level);
/// The title of that row.
std::string_view title(int level);
/// The level of the next row; -1 from level 100 on.
int next_at(int level);
/// True when a new rank starts exactly at this level (above 0).
bool is_new(int level);
/// The first job whose skill it is; "" for none.
std::string_view job_for(std::string_view skill);
/// Villagers not in the skill's job: resting first, then least xp in it, then lower index.
std::vector<int> try_order(const GameState& s, std::string_view skill);

}  // namespace Ranks
}  // namespace tarrowen
