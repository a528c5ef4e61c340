#pragma once
// Player-action rules only the pages use: the building list's badges, the
// villagers' order, dismissing a villager with the experience it leaves,
// new hiring candidates, and the balance plan.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/simulation/amounts.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/mechanics.hpp"
#include "core/simulation/rates.hpp"

namespace tarrowen {

struct GameState;
struct VillagerRecord;

namespace Rules {

/// The age mechanics, reached through the rules too (the villager sheet reads WISDOM_KEEP here).
namespace Mechanics = ::tarrowen::Mechanics;

inline constexpr int64_t REROLL_GEMS = 2;
inline constexpr int64_t FREE_REROLLS = 1;

/// The prerequisite in the building's own table row ("" for none).
std::string_view requirement(std::string_view building);
/// The building is open to build.
bool unlocked(const GameState& s, std::string_view building);
/// The house while every villager place is built.
bool maxed(const GameState& s, std::string_view building);
/// The building list shows it.
bool listed(const GameState& s, std::string_view building);
/// A "New" chip: a prerequisite or a later first age, unlocked, not yet built.
bool is_new(const GameState& s, std::string_view building);
/// Buildings of the ages reached that are not unlocked yet.
int locked_count(const GameState& s);

/// Swaps villager `index` with `index + step`; false when step is 0 or either is outside the crew.
bool move(GameState& s, int index, int step);
/// More than one villager remains and this one is no automaton.
bool can_dismiss(const GameState& s, int index);
/// The xp per skill the villager would leave under Elder's wisdom (empty otherwise), SKILLS order.
std::vector<std::pair<std::string, double>> legacy_of(const GameState& s, const VillagerRecord& v);
/// Dismisses a villager, keeping its legacy for the next hire and writing a chronicle line.
bool dismiss(GameState& s, int index);
/// Hands the waiting legacy to the newest villager.
void apply_legacy(GameState& s);
/// Hires a traveller on offer as it was shown (name, class, sex, traits, tier)
/// and hands it the legacy a dismissed villager left. False (and no change)
/// where the hire is refused.
bool hire_candidate(GameState& s, const Simulation::HireCandidate& c);

/// 0 for the day's free reroll, then 2 Amber.
int64_t reroll_cost(const GameState& s);
/// Buys three new hiring candidates; false when the Amber is short.
bool reroll(GameState& s);

/// The job moves that reach a goal's cost soonest.
std::vector<Simulation::PlanMove> balance_plan(
    const GameState& s, const Simulation::Amounts& cost,
    const std::optional<Simulation::Amounts>& rates = std::nullopt);

/// The skill xp dismissed villagers left for the next hire (skill id -> xp; empty when none).
Json legacy_xp(const GameState& s);

}  // namespace Rules
}  // namespace tarrowen
