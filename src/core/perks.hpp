#pragma once
// Crown perks: lasting bonuses picked one tier at a time out of two options.
// Tiers are earned by crown totals, by every age reached and by every colony;
// a pick is for good and survives every reset. The reading rules ask `has`,
// `mult` and `skill_mult`; this module only keeps the list and the tiers.

#include <array>
#include <cstdint>
#include <string_view>

namespace tarrowen {

struct GameState;

/// One of the two choices of a crown-perk tier, as its card shows it.
/// (A villager's specialty perk is a different thing: SpecialtyPerk.)
struct PerkOption {
  std::string_view id;
  std::string_view name;
  std::string_view desc;

  bool operator==(const PerkOption&) const = default;
};

/// The two options of one tier (option 0 and option 1).
using PerkPair = std::array<PerkOption, 2>;

namespace Perks {

/// Crown totals that each earn one tier.
inline constexpr std::array<int64_t, 24> PERK_CROWNS = {5,    10,   15,   20,   25,   40,    60,    100,
                                                        150,  220,  320,  450,  600,  780,   1000,  1350,
                                                        1750, 2300, 3000, 4500, 7000, 11000, 17000, 25000};
/// Number of tiers with their own pair; later tiers alternate the REPEAT pairs.
inline constexpr int TIER_COUNT = 33;

/// The 33 tiers earned by the crown totals and the nine advances.
extern const std::array<PerkPair, TIER_COUNT> TIERS;
/// The two pairs that alternate for ever after the 33rd tier (one per colony).
extern const std::array<PerkPair, 2> REPEAT;

/// Skills sped up by the "gather" perk, and by the "craft" perk. Combat is in neither.
inline constexpr std::array<std::string_view, 5> GATHER_SKILLS = {"woodcutting", "mining", "fishing",
                                                                  "herblore", "farming"};
inline constexpr std::array<std::string_view, 3> CRAFT_SKILLS = {"smithing", "alchemy", "cooking"};

/// How many tiers the village has earned: crown thresholds reached, plus the age, plus colonies.
int earned_tiers(const GameState& s);
/// The tier waiting for a choice (the number already chosen), or -1 when none waits.
int pending_tier(const GameState& s);
/// The two options of a tier; negative tiers read as tier 0.
const PerkPair& options(int tier);
/// Records option 0 or 1 of the waiting tier; refuses (false, no change) anything else.
bool choose(GameState& s, int tier, int option);
/// The next crown threshold above the crowns held, or -1 past the last.
int64_t next_crowns(const GameState& s);
/// The perk was chosen at least once.
bool has(const GameState& s, std::string_view id);
/// The stacking factor of a perk: 1 unchosen, else first * more^(picks - 1).
double mult(const GameState& s, std::string_view id, double first, double more);
/// The perk factor on a skill's work speed ("gather" or "craft"; 1 for combat).
double skill_mult(const GameState& s, std::string_view skill);

}  // namespace Perks
}  // namespace tarrowen
