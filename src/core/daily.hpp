#pragma once
// Three small requests every local day (make, build, tap), 1 Amber each, and
// a bigger festival goal with no deadline. A day's requests are drawn from a
// generator seeded by the day number, so reopening the game never changes them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"
#include "core/simulation/amounts.hpp"

namespace tarrowen {

struct GameState;

namespace Daily {

inline constexpr int GEMS_EACH = 1;
inline constexpr std::array<std::string_view, 5> RAW = {"wood", "ore", "fish", "herbs", "grain"};
inline constexpr std::array<std::string_view, 3> CRAFTED = {"bars", "potions", "meals"};
inline constexpr int CRAFTED_FROM_AGE = 3;
inline constexpr double CRAFT_SECONDS = 600.0;
inline constexpr int FESTIVAL_GEMS = 5;
inline constexpr double FESTIVAL_SECONDS = 3600.0;
/// How often the time-zone offset is read again (monotonic ms).
inline constexpr int64_t OFFSET_REFRESH_MS = 60'000;

/// One festival of the rotation.
struct FestivalRow {
  std::string_view name;
  std::string_view res;
  int64_t amount;
};
inline constexpr std::array<FestivalRow, 5> FESTIVALS = {{
    {"Woodcarvers' week", "wood", 3000},
    {"Herb market", "herbs", 2000},
    {"Miners' parade", "ore", 2500},
    {"Fishing fair", "fish", 1500},
    {"Harvest festival", "grain", 2000},
}};

/// The local day number of a unix time (the zone offset cached for a minute).
int64_t day_of(double unix);
/// Forgets the cached zone offset (tests).
void forget_offset();
/// True when the stored day is before today.
bool needs_roll(const GameState& s, double unix);
/// Rolls a new day when one is due; `rates` are net rates without supplies.
void ensure(GameState& s, double unix, const Simulation::Amounts& rates = {});
/// The unix time of the next local midnight after the later of today and the stored day.
int64_t next_roll(const GameState& s, double unix);
/// "5 min", "1 h 2 min", "3 h"; a no-break space between each number and its unit.
std::string wait_text(double seconds);
/// "New requests in %s." or "All done. New requests in %s."
std::string refresh_line(const GameState& s, double unix);
/// The request's progress since its roll.
double progress(const GameState& s, int index);
/// The request reached its target.
bool done(const GameState& s, int index);
/// Pays a done, unclaimed request (1 Amber, 2 with Favour); false when refused.
bool claim(GameState& s, int index);
/// "Gather 150 Wood", "Build 3 times", "Tap your villagers 20 times".
std::string text(const GameState& s, int index);
/// The festival's progress since it started (0 without a festival).
double festival_progress(const GameState& s);
/// Pays a finished festival (5 Amber) and removes it; false otherwise.
bool claim_festival(GameState& s);
/// True when the record holds exactly three tasks (the card shows them only then).
bool has_tasks(const GameState& s);

/// The day the record was rolled for, when it was.
std::optional<int64_t> rolled_day(const GameState& s);
/// The day's requests (an array of {kind, n, res}), or nullptr when the record has none.
const Json* tasks(const GameState& s);
/// The requests' claimed flags (an array of bool), or nullptr when the record has none.
const Json* claims(const GameState& s);
/// The day's festival ({name, res, n, base}), or nullptr once it is claimed or before any.
const Json* festival(const GameState& s);

}  // namespace Daily
}  // namespace tarrowen
