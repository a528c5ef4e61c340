#pragma once
// Values the simulation reads from the progression systems above it: the crown
// multiplier, the number of earned achievements and the day of the daily
// record. Every such read goes through here and nowhere else.

#include <cstdint>

namespace tarrowen {
struct GameState;
namespace Simulation::Seams {

/// The crown multiplier of the crowns held (production and caps scale by it).
double crown_multiplier(const GameState& s);
/// How many achievements the village has earned (each adds 1 % production).
int64_t achievements_earned(const GameState& s);
/// The day number of the daily record (0 when it holds none); fight Amber counts per day.
int64_t daily_day(const GameState& s);

}  // namespace Simulation::Seams
}  // namespace tarrowen
