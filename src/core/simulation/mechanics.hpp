#pragma once
// The age mechanics: one lasting mechanic per age from the second on, and two
// early ones (the village helper and Elder's wisdom). `Mechanics` is the table
// and the test of whether one is active; the timed ones (helper, caravans,
// manager), the foreman's fetching and the gold milestones are operations of
// Simulation that the production step runs.

#include <array>
#include <string_view>

namespace tarrowen {
struct GameState;
struct VillagerRecord;
namespace Defs {
struct JobRow;
}

namespace Mechanics {

/// One mechanic: its id, the age id from which it is active, and its player texts.
struct MechanicRow {
  std::string_view id;
  std::string_view era;
  std::string_view name;
  std::string_view desc;
  /// An empty row (the first age has no mechanic, the last no next one).
  bool empty() const { return id.empty(); }
};

/// An early mechanic's player texts.
struct EarlyRow {
  std::string_view id;
  std::string_view name;
  std::string_view desc;
};

inline constexpr std::string_view FOREMAN = "foreman";
inline constexpr std::string_view CARAVANS = "caravans";
inline constexpr std::string_view GUILDS = "guilds";
inline constexpr std::string_view PRESS = "press";
inline constexpr std::string_view MACHINES = "machines";
inline constexpr std::string_view MANAGER = "manager";
inline constexpr std::string_view REMOTE = "remote";
inline constexpr std::string_view DRONES = "drones";
inline constexpr std::string_view COLONY = "colony";
inline constexpr std::string_view HELPER = "helper";
inline constexpr std::string_view WISDOM = "wisdom";

/// The nine lasting mechanics, one per age from the second on, in age order.
inline constexpr std::array<MechanicRow, 9> LIST = {{
    {.id = FOREMAN,
     .era = "bronze",
     .name = "Foreman",
     .desc = "Stalled crafters fetch their own missing supplies, slowly, instead of waiting forever."},
    {.id = CARAVANS,
     .era = "classical",
     .name = "Trade caravans",
     .desc = "Every minute, caravans sell a tenth of any stockpile above 50 for gold."},
    {.id = GUILDS,
     .era = "medieval",
     .name = "Guild charters",
     .desc = "Every 25th action of each villager yields a bonus batch."},
    {.id = PRESS,
     .era = "renaissance",
     .name = "Printing press",
     .desc = "Skills are learned twice as fast."},
    {.id = MACHINES,
     .era = "industrial",
     .name = "Machines",
     .desc = "A free automaton joins the village and works any job you give it."},
    {.id = MANAGER,
     .era = "modern",
     .name = "Manager",
     .desc = "Buys the cheapest affordable building every 10 seconds. Switch it off in Settings."},
    {.id = REMOTE,
     .era = "digital",
     .name = "Remote work",
     .desc = "Villagers work offline at 75% pace instead of 50%."},
    {.id = DRONES,
     .era = "cyber",
     .name = "Drone assist",
     .desc = "Every 10th action of each villager produces double."},
    {.id = COLONY,
     .era = "stellar",
     .name = "Colony",
     .desc = "Crowns count 50% more: your best run is worth half as many crowns again."},
}};

/// The early mechanics, which arrive before the first advance.
inline constexpr std::array<EarlyRow, 2> EARLY = {{
    {.id = HELPER,
     .name = "Village helper",
     .desc = "A helper taps the slowest villager for you every 5 seconds."},
    {.id = WISDOM,
     .name = "Elder's wisdom",
     .desc = "From now on villagers keep 10% of their skills through every reset."},
}};

/// Seconds between helper taps (halved with the busy_helper perk).
inline constexpr double HELPER_SECONDS = 5.0;
/// Share of xp kept through a reset under Elder's wisdom.
inline constexpr double WISDOM_KEEP = 0.1;
/// Every 25th action of a villager yields one extra unit batch.
inline constexpr int GUILD_EVERY = 25;
/// Every 10th action yields one extra.
inline constexpr int DRONE_EVERY = 10;
/// Seconds between caravans.
inline constexpr double CARAVAN_SECONDS = 60.0;
/// Stock of each resource that caravans leave alone.
inline constexpr double CARAVAN_KEEP = 50.0;
/// Share of the stock above the kept amount that one caravan sells.
inline constexpr double CARAVAN_SHARE = 0.1;
/// Gold per unit sold.
inline constexpr double CARAVAN_PRICE = 0.5;
/// Seconds between manager purchases (halved with the keen_manager perk).
inline constexpr double MANAGER_SECONDS = 10.0;
/// A fetched unit takes this many times its gathering job's time per unit.
inline constexpr double FOREMAN_SLOWNESS = 2.0;

/// True while the mechanic is active in this village.
bool has(const GameState& s, std::string_view id);
/// The mechanic that arrives with an age id; an empty row when none.
MechanicRow for_era(std::string_view era_id);
/// The mechanic of the current age; empty in the first age.
MechanicRow for_current(const GameState& s);
/// The mechanic of the next age; empty in the last age.
MechanicRow next(const GameState& s);
/// The early mechanic's texts by id, or nullptr.
const EarlyRow* early(std::string_view id);

}  // namespace Mechanics

namespace Simulation {

/// The timed systems of one step, in order: helper taps, caravans, manager purchases.
void _age_systems(GameState& s, double dt);
/// One helper tap on the working villager with the least progress.
void _helper_tap(GameState& s);
/// One caravan: sells a tenth of every stock above 50 (gold aside) for half a gold each.
void _caravan(GameState& s);
/// One manager purchase: the affordable building with the smallest total cost.
void _manager_buy(GameState& s);
/// The foreman's fetch for a stalled crafter: its first missing input, one unit
/// per twice the gathering time of that input.
void _foreman(GameState& s, VillagerRecord& v, const Defs::JobRow& job, double dt);
/// Gold milestones passed between two lifetime gold totals: a chronicle line and 1 Amber each.
void _check_milestone(GameState& s, double before, double after);

}  // namespace Simulation
}  // namespace tarrowen
