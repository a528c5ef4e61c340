#pragma once
// Prices and purchases of building levels. Each level costs the row's base
// amounts times 1.15 to the power of the level, rounded up; the house also
// costs food from the second age on. Short materials can be bought for gold at
// a market price that grows with the age. The same cost feeds the storage caps,
// the unlock test and the manager.

#include <cstdint>
#include <string_view>

#include "core/simulation/amounts.hpp"

namespace tarrowen {
struct GameState;

namespace Simulation {

/// Gold per unit of a raw material in the first age.
inline constexpr double MARKET_RAW = 4.0;
/// Gold per unit of a crafted material in the first age.
inline constexpr double MARKET_CRAFTED = 12.0;
/// The most levels `max_affordable` counts by default.
inline constexpr int64_t MAX_AFFORDABLE_MOST = 500;

/// The cost of the next level of a building standing at `level`: each base
/// amount x 1.15^level, rounded up. Empty for an unknown id. Without a state no
/// house food is added.
Amounts building_cost(std::string_view id, int64_t level);
/// The same, with the house's food of the state's age added.
Amounts building_cost(std::string_view id, int64_t level, const GameState& s);
/// The house's food: nothing in the first age, else 10 x 3^(age - 1) fish and grain, rounded up.
Amounts house_food(const GameState& s);
/// Gold per unit of a material: 12 (crafted) or 4 (raw) x (1 + age), x 0.7 with "fair_traders".
double market_price(const GameState& s, std::string_view resource);
/// Gold that buys what `cost` lacks beyond the stocks (gold itself left out),
/// each missing amount rounded up to whole units.
double market_gold(const GameState& s, const Amounts& cost);
/// The summed cost of `count` consecutive levels from `level`; empty for a count of 0.
Amounts bulk_cost(std::string_view id, int64_t level, int64_t count);
/// The same with the house's food.
Amounts bulk_cost(std::string_view id, int64_t level, int64_t count, const GameState& s);
/// How many levels in a row the stocks pay for, paid one after another from a
/// copy; 0 when locked; for the house at most the free places; at most `most`.
int64_t max_affordable(const GameState& s, std::string_view id, int64_t most = MAX_AFFORDABLE_MOST);
/// The building list shows it: unlocked, and not the house while every place is built.
bool can_build(const GameState& s, std::string_view id);
/// The stock covers every amount of the cost (tolerant of the noise of pow).
bool has_all(const Amounts& stock, const Amounts& cost);
/// Buys one level: pays, levels up, opens places and jobs; a player's purchase
/// also counts in lifetime "builds" and writes a chronicle line. False (and no
/// change) when the building is unknown, cannot be built or is not affordable.
bool buy_building(GameState& s, std::string_view id, bool by_player = true);
/// Buys up to `count` levels one at a time, stopping at the first refusal; the number bought.
int64_t buy_many(GameState& s, std::string_view id, int64_t count);
/// Buys `count` levels, first buying the missing materials for gold; the
/// number of levels bought, 0 when refused (then nothing changes).
int64_t buy_with_market(GameState& s, std::string_view id, int64_t count);

/// Building levels the player bought in all time (lifetime "builds").
int64_t lifetime_builds(const GameState& s);

}  // namespace Simulation
}  // namespace tarrowen
