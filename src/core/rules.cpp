/*
 * Applies player actions to the crew and the hiring offers, and leaves the building, hiring and
 * planning rules to Simulation. Dismissing and hiring are linked through "legacy_xp" in the
 * lifetime record: dismiss merges the experience a villager leaves into it, and hire_candidate
 * hands it to the newcomer and clears it.
 */
#include "core/rules.hpp"

#include <algorithm>

#include "core/chronicle.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/rng.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/mechanics.hpp"
#include "core/simulation/unlocks.hpp"

namespace tarrowen::Rules {

std::string_view requirement(std::string_view building) {
  const Defs::BuildingRow* b = Defs::building(building);
  return b ? b->requires_id : "";
}

bool unlocked(const GameState& s, std::string_view building) { return Simulation::unlocked(s, building); }

bool maxed(const GameState& s, std::string_view building) {
  return building == "tavern" && Simulation::slots_full(s);
}

bool listed(const GameState& s, std::string_view building) { return Simulation::can_build(s, building); }

bool is_new(const GameState& s, std::string_view building) {
  const Defs::BuildingRow* b = Defs::building(building);
  if (!b) return false;
  // A building of age 0 without a prerequisite is never marked new, even while unbuilt.
  return (!b->requires_id.empty() || b->age > 0) && unlocked(s, building) && s.level(building) == 0;
}

int locked_count(const GameState& s) {
  int n = 0;
  for (const auto& b : Defs::BUILDINGS)
    if (b.age <= s.age && !unlocked(s, b.id)) ++n;
  return n;
}

bool move(GameState& s, int index, int step) {
  const int n = static_cast<int>(s.villagers.size());
  const int other = index + step;
  if (step == 0 || index < 0 || index >= n || other < 0 || other >= n) return false;
  // The two villagers trade places and those between stay put: index 0 with step 2 swaps the first
  // and third.
  std::swap(s.villagers[static_cast<size_t>(index)], s.villagers[static_cast<size_t>(other)]);
  s.roster.bump();
  return true;
}

bool can_dismiss(const GameState& s, int index) {
  // The size test keeps the last villager from being dismissed, so the crew cannot be emptied this
  // way.
  return index >= 0 && index < static_cast<int>(s.villagers.size()) && s.villagers.size() > 1 &&
         !s.villagers[static_cast<size_t>(index)].automaton;
}

std::vector<std::pair<std::string, double>> legacy_of(const GameState& s, const VillagerRecord& v) {
  std::vector<std::pair<std::string, double>> out;
  if (!Mechanics::has(s, Mechanics::WISDOM)) return out;
  for (int k = 0; k < Defs::SKILL_COUNT; ++k) {
    double keep = v.xp[k] * Mechanics::WISDOM_KEEP;
    if (keep > 0) out.emplace_back(std::string(Defs::SKILLS[k]), keep);
  }
  return out;
}

bool dismiss(GameState& s, int index) {
  if (!can_dismiss(s, index)) return false;
  // This has to be a copy: the erase below destroys or overwrites the element, while the chronicle
  // entry still needs the name and class.
  const VillagerRecord v = s.villagers[static_cast<size_t>(index)];

  Json legacy = legacy_xp(s);
  // Legacies merge by the larger value, not the sum: if 40 xp in a skill is already waiting and
  // this villager leaves 60, the next hire gets 60.
  for (const auto& [skill, xp] : legacy_of(s, v)) legacy[skill] = std::max(Js::num(legacy, skill, 0.0), xp);
  if (!legacy.empty()) Js::slot(s.lifetime, "legacy_xp") = legacy;

  s.villagers.erase(s.villagers.begin() + index);

  // A fixed line with no short form, so it is never a welcome-back moment.
  Json entry = Chronicle::make_entry(s, "dismiss",
                                     (v.name.empty() ? std::string("?") : v.name) + " the " +
                                         Eras::label(s, "classes", v.cls) +
                                         " packed a bag, said warm goodbyes and set off down the road.");
  entry["who"] = Chronicle::who(v);
  Chronicle::append(s, std::move(entry));

  s.roster.bump();
  return true;
}

// Run this right after a successful hire, as the xp goes to the last villager in the list. It is
// added to what that villager has; negative or non-numeric values add nothing, and unknown skills
// are skipped.
void apply_legacy(GameState& s) {
  const Json* legacy = Js::find(s.lifetime, "legacy_xp");
  if (legacy && legacy->is_object() && !s.villagers.empty()) {
    VillagerRecord& v = s.villagers.back();
    for (auto it = legacy->begin(); it != legacy->end(); ++it)
      if (double* xp = v.xp_ptr(it.key())) *xp += std::max(0.0, Js::as_num(it.value(), 0.0));
  }
  // Erased only after the loop, because legacy points into this same record. Removing it keeps a
  // later hire from receiving the xp again.
  if (s.lifetime.is_object()) s.lifetime.erase("legacy_xp");
}

bool hire_candidate(GameState& s, const Simulation::HireCandidate& c) {
  // A refused hire must return before apply_legacy, which would otherwise give the waiting xp to
  // an existing villager and erase it.
  if (!Simulation::hire(s, c.cls, c.name, c.traits, c.sex, c.tier)) return false;
  apply_legacy(s);
  return true;
}

int64_t reroll_cost(const GameState& s) {
  return Js::whole(s.daily, "rerolls", 0) < FREE_REROLLS ? 0 : REROLL_GEMS;
}

bool reroll(GameState& s) {
  // The cost is taken before the daily count goes up; counting first would charge 2 for the free
  // reroll.
  const int64_t cost = reroll_cost(s);
  if (s.gems < cost) return false;
  s.gems -= cost;
  Js::count_up(s.daily, "rerolls");
  // The lifetime count goes into the hashed text with the old seed, so the text differs between
  // rerolls even if a seed repeats. With no seed set, 0 stands in.
  const int64_t n = Js::count_up(s.lifetime, "rerolls");
  const int64_t old_seed = Simulation::candidate_seed(s).value_or(0);
  // The seed is a 32-bit hash, so it survives a save as an exact whole number.
  Simulation::set_candidate_seed(
      s, static_cast<int64_t>(stable_hash(std::to_string(old_seed) + "|reroll|" + std::to_string(n))));
  return true;
}

std::vector<Simulation::PlanMove> balance_plan(const GameState& s, const Simulation::Amounts& cost,
                                               const std::optional<Simulation::Amounts>& rates) {
  return Simulation::best_plan(s, cost, rates);
}

Json legacy_xp(const GameState& s) { return Js::object(s.lifetime, "legacy_xp"); }

}  // namespace tarrowen::Rules
