#pragma once
// Traits (small skill-bound factors and a few special effects) and tiers (a
// rarity that makes a villager work faster), with the seeded draws that give
// new villagers theirs.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/defs.hpp"
#include "core/rng.hpp"

namespace tarrowen {

struct GameState;
struct VillagerRecord;

namespace Traits {

/// One trait: its name, description and effects (1 / 0 where it has none).
struct TraitRow {
  std::string_view id;
  std::string_view name;
  std::string_view desc;
  std::span<const Defs::SkillFactor> skills;  // speed factor per skill
  double xp = 1.0;                            // xp factor
  double away = 1.0;                          // speed factor while the player is away
  double taps = 1.0;                          // tap factor
  int lucky = 0;                              // period of the lucky extra, 0 for none
  double mentor = 1.0;                        // xp factor for every other villager
};

namespace detail {
inline constexpr Defs::SkillFactor STRONG_BACK[] = {{"mining", 1.2}, {"woodcutting", 1.2}};
inline constexpr Defs::SkillFactor GREEN_THUMB[] = {{"farming", 1.25}, {"herblore", 1.25}};
inline constexpr Defs::SkillFactor FISH_LOVER[] = {{"fishing", 1.25}, {"cooking", 0.9}};
inline constexpr Defs::SkillFactor TINKERER[] = {{"smithing", 1.2}};
inline constexpr Defs::SkillFactor STEADY_HAND[] = {{"alchemy", 1.2}, {"cooking", 1.2}};
inline constexpr Defs::SkillFactor BRAVE[] = {{"combat", 1.2}, {"fishing", 0.9}};
inline constexpr Defs::SkillFactor HOMEBODY[] = {
    {"smithing", 1.15}, {"alchemy", 1.15}, {"cooking", 1.15}, {"combat", 0.85}};
inline constexpr Defs::SkillFactor WANDERER[] = {{"woodcutting", 1.15}, {"mining", 1.15},  {"fishing", 1.15},
                                                 {"herblore", 1.15},    {"farming", 1.15}, {"smithing", 0.9},
                                                 {"alchemy", 0.9},      {"cooking", 0.9}};
}  // namespace detail

/// The thirteen traits in table order.
// clang-format off
inline constexpr std::array<TraitRow, 13> TRAITS = {{
    {.id = "strong_back", .name = "Strong back", .desc = "+20% mining and woodcutting", .skills = detail::STRONG_BACK},
    {.id = "green_thumb", .name = "Green thumb", .desc = "+25% farming and herblore", .skills = detail::GREEN_THUMB},
    {.id = "fish_lover", .name = "Fish lover", .desc = "+25% fishing, -10% cooking (snacks on the catch)", .skills = detail::FISH_LOVER},
    {.id = "tinkerer", .name = "Tinkerer", .desc = "+20% smithing", .skills = detail::TINKERER},
    {.id = "steady_hand", .name = "Steady hand", .desc = "+20% alchemy and cooking", .skills = detail::STEADY_HAND},
    {.id = "brave", .name = "Brave", .desc = "+20% combat, -10% fishing (too restless)", .skills = detail::BRAVE},
    {.id = "quick_learner", .name = "Quick learner", .desc = "Gains skill xp 50% faster", .skills = {}, .xp = 1.5},
    {.id = "homebody", .name = "Homebody", .desc = "+15% crafting, -15% combat", .skills = detail::HOMEBODY},
    {.id = "night_owl", .name = "Night owl", .desc = "Works 30% faster while you are away", .skills = {}, .away = 1.3},
    {.id = "chatty", .name = "Chatty", .desc = "Your taps on them count double", .skills = {}, .taps = 2.0},
    {.id = "lucky", .name = "Lucky", .desc = "Every 10th job pays out double", .skills = {}, .lucky = 10},
    {.id = "mentor", .name = "Mentor", .desc = "Everyone else learns 10% faster", .skills = {}, .mentor = 1.1},
    {.id = "wanderer", .name = "Wanderer", .desc = "+15% gathering, -10% crafting", .skills = detail::WANDERER},
}};
// clang-format on

inline constexpr int LEGENDARY = 3;
inline constexpr std::array<std::string_view, 4> TIER_NAMES = {"Common", "Rare", "Epic", "Legendary"};
inline constexpr std::array<double, 4> TIER_SPEED = {1.0, 1.1, 1.2, 1.35};
inline constexpr std::array<double, 4> TIER_ODDS = {0.6, 0.28, 0.1, 0.02};
inline constexpr std::array<std::string_view, 4> TIER_COLORS = {"#8A8F98", "#3B82C4", "#9B59C9", "#D9962B"};

/// The row of a trait id, or nullptr.
const TraitRow* find(std::string_view id);

/// A tier from one uniform draw r in [0, 1): the odds are spent in turn.
int tier_for_draw(double r);
/// One tier draw from a seeded generator.
int roll_tier(Rng& rng);
/// The tier a name always gives (seeded by "tier|" + name), raised to at least at_least.
int tier_from_name(std::string_view vname, int at_least = 0);
/// One or two distinct trait ids (two when the first draw is below 0.35).
std::vector<std::string> roll(Rng& rng);

/// The villager's tier clamped to 0..3.
int tier(const VillagerRecord& v);
/// The speed factor of the villager's tier.
double tier_mult(const VillagerRecord& v);
/// "Rare: works 10% faster", or "Common".
std::string tier_text(const VillagerRecord& v);
/// The product of the traits' factors for a skill, and their away factors when away.
double speed_mult(const VillagerRecord& v, std::string_view skill, bool away = false);
/// The product of the traits' xp factors.
double xp_mult(const VillagerRecord& v);
/// The product of the traits' tap factors.
double tap_mult(const VillagerRecord& v);
/// The lucky period of the first trait that has one, else 0.
int lucky_every(const VillagerRecord& v);
/// The product over every villager of its traits' mentor factors.
double mentor_total(const GameState& s);
/// The mentor factor for one villager: everyone's product but its own.
double mentor_from(double total, const VillagerRecord& v);
/// The trait names joined by ", " (an unknown id as itself).
std::string names(const VillagerRecord& v);

}  // namespace Traits
}  // namespace tarrowen
