#include "core/simulation/seams.hpp"

#include "core/game_state.hpp"
#include "core/json.hpp"

namespace tarrowen::Simulation::Seams {

// Neutral until crowns are in: no crown raises production or caps yet.
double crown_multiplier(const GameState&) { return 1.0; }

// Neutral until achievements are in: none earned.
int64_t achievements_earned(const GameState&) { return 0; }

// The daily record's own "day"; daily requests will answer this themselves.
int64_t daily_day(const GameState& s) { return Js::whole(s.daily, "day", 0); }

}  // namespace tarrowen::Simulation::Seams
