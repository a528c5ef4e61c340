#pragma once
// Specialties: at skill level 5 a villager earns a lasting choice between two
// perks in that skill (work faster, or use fewer inputs / make more).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/defs.hpp"
#include "core/json.hpp"

namespace tarrowen {

struct GameState;
struct VillagerRecord;

namespace Specialties {

/// The skill levels that open a slot; slot m is the position here.
inline constexpr std::array<int, 1> LEVELS = {5};

/// A specialty perk: one factor on speed, inputs or output (1 where it has none).
struct SpecialtyPerk {
  std::string_view id;
  std::string_view name;
  std::string_view icon;  // "" means the icon of the job's first input
  double speed = 1.0;
  double inputs = 1.0;
  double output = 1.0;
};

inline constexpr std::array<SpecialtyPerk, 3> PERKS = {{
    {.id = "nimble", .name = "Nimble", .icon = "boot", .speed = 1.1},
    {.id = "thrifty", .name = "Thrifty", .icon = "", .inputs = 0.85},
    {.id = "keen", .name = "Keen eye", .icon = "eye", .output = 1.15},
}};

/// One open choice: a skill and a slot index.
struct SpecOffer {
  std::string skill;
  int m = 0;
  bool operator==(const SpecOffer&) const = default;
};

/// The perk row of an id, or nullptr.
const SpecialtyPerk* find(std::string_view id);
/// The job that trains a skill ("" for none).
std::string_view job_of(std::string_view skill);
/// The two perk ids offered in slot m: crafting skills ["nimble", "thrifty"], others ["nimble", "keen"].
std::array<std::string_view, 2> options(std::string_view skill, int m);
/// The pick in slot m: a perk id, "" while open, nothing when never opened.
std::optional<std::string> pick(const VillagerRecord& v, std::string_view skill, int m);
/// The product of the villager's picks' factors under "speed", "inputs" or "output".
double mult(const VillagerRecord& v, std::string_view skill, std::string_view key);
/// Opens slot m (pads with ""); false for an automaton or a slot already holding a pick.
bool open(VillagerRecord& v, std::string_view skill, int m);
/// The loader's filter of a stored "spec" map.
std::array<std::vector<std::string>, Defs::SKILL_COUNT> from_save(const Json& raw, bool automaton);
/// The saved form of a villager's picks: skills with picks, in SKILLS order.
Json to_save(const std::array<std::vector<std::string>, Defs::SKILL_COUNT>& spec);
/// "Works 10% faster as a Miner", "Uses 15% less Ore", "Makes 15% more Wood".
std::string desc(const GameState& s, std::string_view id, std::string_view skill);
/// The short label: "Nimble x1.1", "Thrifty -15% Ore", "Keen eye +15% Wood".
std::string chip(const GameState& s, std::string_view id, std::string_view skill);
/// The perk's icon id; for Thrifty the first input resource of the skill's job.
std::string icon(std::string_view id, std::string_view skill);
/// "<name> can choose a specialty. Open Details on the Work tab."
std::string news(const GameState& s);

/// The villager offered the latest specialty choice (lifetime "spec_who"; "A villager" before any).
std::string offered_to(const GameState& s);
/// Specialty choices offered in all time (lifetime "spec_offers").
int64_t offers_made(const GameState& s);

}  // namespace Specialties

namespace Simulation {

using Specialties::SpecOffer;

/// Opens the slots a batch's level-up reached and counts them in lifetime.
void _open_specialties(GameState& s, VillagerRecord& v, std::string_view skill, int old_lvl, int lvl);
/// The open choices of a villager (none for an automaton).
std::vector<SpecOffer> spec_offers(const VillagerRecord& v);
/// Stores a perk in an offered slot; false when not on offer or not an option.
bool choose_specialty(GameState& s, int i, std::string_view skill, int m, std::string_view perk);
/// Opens every earned slot, so a reset that cuts xp keeps the choice.
void keep_spec_offers(VillagerRecord& v);
/// A job's inputs per action for this villager (Thrifty applied).
std::vector<Defs::ResAmount> inputs_of(const VillagerRecord& v, const Defs::JobRow& job);

}  // namespace Simulation
}  // namespace tarrowen
