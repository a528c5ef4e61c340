#include "core/simulation/seams.hpp"

#include "core/achievements.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/prestige.hpp"

namespace tarrowen::Simulation::Seams {

double crown_multiplier(const GameState& s) { return Prestige::multiplier(s); }

int64_t achievements_earned(const GameState& s) { return Achievements::done_count(s); }

// Fight Amber counts per day of the daily record, whatever the wall clock says.
int64_t daily_day(const GameState& s) { return Js::whole(s.daily, "day", 0); }

}  // namespace tarrowen::Simulation::Seams
