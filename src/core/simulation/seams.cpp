#include "core/simulation/seams.hpp"

#include "core/achievements.hpp"
#include "core/daily.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/prestige.hpp"

namespace tarrowen::Simulation::Seams {

double crown_multiplier(const GameState& s) { return Prestige::multiplier(s); }

int64_t achievements_earned(const GameState& s) { return Achievements::done_count(s); }

// The daily record keeps its own day number; a game that never rolled counts as day 0.
int64_t daily_day(const GameState& s) { return Daily::rolled_day(s).value_or(0); }

}  // namespace tarrowen::Simulation::Seams
