/*
 * Keeps the perk tiers and the list of picks made from them. A tier's number is also its position
 * in s.perks, so the length of that list tells which tier is next: pending_tier compares it with
 * earned_tiers, options supplies the pair, and choose appends the picked id. Bonuses are read back
 * by id, and repeated ids stack into a stronger factor.
 */
#include "core/perks.hpp"

#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"

namespace tarrowen::Perks {
namespace {

// Shares its id with the "gather" option of the first pair, so mult counts both as steps of one
// stack. The three builders below do the same with their own ids.
constexpr PerkOption GATHER_MORE(std::string_view name) {
  return {"gather", name, "Gathering jobs work another 4% faster."};
}
constexpr PerkOption CRAFT_MORE(std::string_view name) {
  return {"craft", name, "Crafting jobs work another 4% faster."};
}
constexpr PerkOption LOOT_MORE(std::string_view name) {
  return {"loot", name, "Fights earn another 5% more gold."};
}
constexpr PerkOption SCHOLAR_MORE(std::string_view name) {
  return {"scholar", name, "Skills are learned another 5% faster."};
}

}  // namespace

// The row position is the tier number. Picks are recorded by id alone, so moving a row changes
// what a later choice offers but not what was already picked, while renaming an id breaks the
// match with recorded picks.
constinit const std::array<PerkPair, TIER_COUNT> TIERS = {{
    {{{"gather", "Strong hands", "Gathering jobs work 15% faster."},
      {"craft", "Steady hands", "Crafting jobs work 15% faster."}}},
    {{{"loot", "Bounty", "Fights earn 20% more gold."}, {"taps", "Cheerleader", "Your taps count double."}}},
    {{{"long_rest", "Long rest", "Villagers keep working offline 4 hours longer."},
      {"night_shift", "Night shift", "Offline pace up 10 points (50% becomes 60%)."}}},
    {{{"recruiter", "Recruiter", "Hiring costs 30% less."},
      {"favour", "Village favour", "Daily requests give 1 extra Amber."}}},
    {{{"scholar", "Scholar", "Skills are learned 25% faster."},
      {"busy_helper", "Busy helper", "The village helper taps twice as often."}}},
    {{GATHER_MORE("Better boots"), CRAFT_MORE("Better tools")}},
    {{{"fair_traders", "Fair traders", "Market prices are 30% lower."}, GATHER_MORE("Hardy folk")}},
    {{LOOT_MORE("War chest"), SCHOLAR_MORE("Night school")}},
    {{GATHER_MORE("Seasoned crew"), CRAFT_MORE("Master's eye")}},
    {{{"festive", "Festive spirit", "Festivals ask for half as much."}, LOOT_MORE("Bounty hunters")}},
    {{LOOT_MORE("Trophy hall"), SCHOLAR_MORE("Library")}},
    {{GATHER_MORE("Swift feet"), CRAFT_MORE("Fine workshops")}},
    {{{"homecoming", "Homecoming", "The welcome-back boost starts after 1 day away instead of 3."},
      CRAFT_MORE("Clever hands")}},
    {{LOOT_MORE("Champion's purse"), SCHOLAR_MORE("Old masters")}},
    {{GATHER_MORE("Born gatherers"), CRAFT_MORE("Guild craft")}},
    {{{"feast", "Feast days", "The welcome-back boost lasts an hour instead of 30 minutes."},
      SCHOLAR_MORE("Wise elders")}},
    {{LOOT_MORE("Golden spoils"), SCHOLAR_MORE("Great library")}},
    {{GATHER_MORE("Tireless hands"), CRAFT_MORE("Perfect craft")}},
    {{{"archivist", "Archivist", "Completed codex pages give double Amber."}, GATHER_MORE("Many hands")}},
    {{LOOT_MORE("Hall of heroes"), SCHOLAR_MORE("Ancient lore")}},
    {{GATHER_MORE("Legendary crew"), CRAFT_MORE("Legendary craft")}},
    {{{"keen_manager", "Keen manager",
       "The manager buys every 5 seconds instead of 10 (from the Modern Age)."},
      CRAFT_MORE("Master builders")}},
    {{LOOT_MORE("Treasure vault"), SCHOLAR_MORE("Sage's tower")}},
    {{GATHER_MORE("Endless harvest"), CRAFT_MORE("Endless forge")}},
    {{LOOT_MORE("Crown jewels"), SCHOLAR_MORE("Hall of records")}},
    {{GATHER_MORE("Sure footing"), CRAFT_MORE("Sharp chisels")}},
    {{LOOT_MORE("Royal guard"), GATHER_MORE("Golden fields")}},
    {{SCHOLAR_MORE("Star charts"), CRAFT_MORE("Fine instruments")}},
    {{GATHER_MORE("Deep roots"), LOOT_MORE("Victory banners")}},
    {{CRAFT_MORE("Grand workshops"), SCHOLAR_MORE("Wise council")}},
    {{GATHER_MORE("Wide horizons"), CRAFT_MORE("Bright forges")}},
    {{LOOT_MORE("Legend's purse"), SCHOLAR_MORE("Living memory")}},
    {{GATHER_MORE("Starfarers"), CRAFT_MORE("Starforged")}},
}};

constinit const std::array<PerkPair, 2> REPEAT = {{
    {{GATHER_MORE("Colony crews"), CRAFT_MORE("Colony works")}},
    {{LOOT_MORE("Colony guard"), SCHOLAR_MORE("Colony school")}},
}};

// With 45 crowns, an era index of 2 and no colonies, the thresholds 5, 10, 15, 20, 25 and 40 give
// 6 tiers, and the total is 8.
int earned_tiers(const GameState& s) {
  int n = 0;
  for (int64_t t : PERK_CROWNS)
    if (s.prestige_currency >= t) ++n;
  n += Eras::index(s);
  // Clamped before the narrowing cast: a negative count would take tiers away, and a huge one
  // might not fit an int.
  n += static_cast<int>(std::clamp<int64_t>(s.colonies, 0, MAX_COLONIES));
  return n;
}

// Tiers count from 0, so after 3 picks tier 3 is next, and it waits once at least 4 are earned.
// Several earned at once come up one after another.
int pending_tier(const GameState& s) {
  const int64_t chosen = static_cast<int64_t>(s.perks.size());
  return chosen < earned_tiers(s) ? static_cast<int>(chosen) : -1;
}

const PerkPair& options(int tier) {
  if (tier < TIER_COUNT) return TIERS[static_cast<size_t>(std::max(tier, 0))];
  // Tier 33 gets the first pair, tier 34 the second, tier 35 the first again.
  return REPEAT[static_cast<size_t>((tier - TIER_COUNT) % 2)];
}

bool choose(GameState& s, int tier, int option) {
  if (option != 0 && option != 1) return false;
  const int waiting = pending_tier(s);
  // A pick lengthens the list and moves the waiting tier on, so repeating a call with the same
  // tier number is refused.
  if (waiting < 0 || tier != waiting) return false;
  s.perks.emplace_back(options(tier)[static_cast<size_t>(option)].id);
  return true;
}

int64_t next_crowns(const GameState& s) {
  // Relies on PERK_CROWNS ascending. Holding exactly 5 gives 10, since earned_tiers already counts
  // the 5 as reached.
  for (int64_t t : PERK_CROWNS)
    if (t > s.prestige_currency) return t;
  return -1;
}

bool has(const GameState& s, std::string_view id) {
  return std::find(s.perks.begin(), s.perks.end(), id) != s.perks.end();
}

double mult(const GameState& s, std::string_view id, double first, double more) {
  const auto n = std::count(s.perks.begin(), s.perks.end(), id);
  // Without this case the power would be more^-1, and an unchosen perk would still pay: 1.15 /
  // 1.04 is about 1.106.
  if (n == 0) return 1.0;
  return first * std::pow(more, static_cast<double>(n - 1));
}

// The factors mirror the card texts (15%, then 4%), so change them together. Three gather picks
// give 1.15 * 1.04^2, about 1.244.
double skill_mult(const GameState& s, std::string_view skill) {
  if (std::find(GATHER_SKILLS.begin(), GATHER_SKILLS.end(), skill) != GATHER_SKILLS.end())
    return mult(s, "gather", 1.15, 1.04);
  if (std::find(CRAFT_SKILLS.begin(), CRAFT_SKILLS.end(), skill) != CRAFT_SKILLS.end())
    return mult(s, "craft", 1.15, 1.04);
  return 1.0;
}

}  // namespace tarrowen::Perks
