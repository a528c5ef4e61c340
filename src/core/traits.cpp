/*
 * Draws tiers and trait ids for villagers and turns the stored values into multipliers and display
 * text. Stored ids are looked up in TRAITS on each call; an unknown id leaves the factors
 * unchanged. Factors multiply, so a villager with no traits gets 1.0.
 */
#include "core/traits.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_state.hpp"

namespace tarrowen::Traits {

const TraitRow* find(std::string_view id) {
  for (const auto& t : TRAITS)
    if (t.id == id) return &t;
  return nullptr;
}

int tier_for_draw(double r) {
  // For r = 0.7, taking off 0.6 leaves 0.1 and taking off 0.28 goes below zero, so the tier is 1.
  // The last odds entry is never read: whatever outlasts three subtractions is LEGENDARY.
  for (int t = 0; t < 3; ++t) {
    r -= TIER_ODDS[t];
    if (r < 0) return t;
  }
  return LEGENDARY;
}

int roll_tier(Rng& rng) { return tier_for_draw(rng.real()); }

int tier_from_name(std::string_view vname, int at_least) {
  std::string key = "tier|";
  key += vname;
  Rng rng(stable_hash(key));
  return std::max(roll_tier(rng), at_least);
}

std::vector<std::string> roll(Rng& rng) {
  size_t count = rng.real() < 0.35 ? 2 : 1;
  std::vector<std::string> out;
  // A repeated id is drawn again, so the number of draws taken from rng varies.
  while (out.size() < count) {
    std::string id(TRAITS[rng.index(static_cast<int>(TRAITS.size()))].id);
    if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
  return out;
}

// The clamp keeps a stored tier valid as an index into the tier tables.
int tier(const VillagerRecord& v) { return std::clamp(v.tier, 0, LEGENDARY); }

double tier_mult(const VillagerRecord& v) { return TIER_SPEED[tier(v)]; }

std::string tier_text(const VillagerRecord& v) {
  int t = tier(v);
  if (t == 0) return std::string(TIER_NAMES[0]);
  // Rounded because 1.2 - 1.0 falls just under 0.2 in binary, and truncation would show 19%.
  auto pct = static_cast<int>(std::lround((TIER_SPEED[t] - 1.0) * 100.0));
  return std::string(TIER_NAMES[t]) + ": works " + std::to_string(pct) + "% faster";
}

double speed_mult(const VillagerRecord& v, std::string_view skill, bool away) {
  double m = 1.0;
  for (const auto& id : v.traits) {
    const TraitRow* t = find(id);
    if (!t) continue;
    for (const auto& f : t->skills)
      if (f.skill == skill) m *= f.factor;
    if (away) m *= t->away;
  }
  return m;
}

double xp_mult(const VillagerRecord& v) {
  double m = 1.0;
  for (const auto& id : v.traits)
    if (const TraitRow* t = find(id)) m *= t->xp;
  return m;
}

double tap_mult(const VillagerRecord& v) {
  double m = 1.0;
  for (const auto& id : v.traits)
    if (const TraitRow* t = find(id)) m *= t->taps;
  return m;
}

int lucky_every(const VillagerRecord& v) {
  for (const auto& id : v.traits)
    if (const TraitRow* t = find(id); t && t->lucky > 0) return t->lucky;
  return 0;
}

namespace {
double own_mentor(const VillagerRecord& v) {
  double m = 1.0;
  for (const auto& id : v.traits)
    if (const TraitRow* t = find(id)) m *= t->mentor;
  return m;
}
}  // namespace

double mentor_total(const GameState& s) {
  double m = 1.0;
  for (const auto& v : s.villagers) m *= own_mentor(v);
  return m;
}

// Dividing the villager's own share out avoids a pass over everyone for each villager. With two
// mentors the total is 1.21: each mentor gets 1.1, the others 1.21. The total must already include
// v.
double mentor_from(double total, const VillagerRecord& v) { return total / own_mentor(v); }

std::string names(const VillagerRecord& v) {
  std::string out;
  for (const auto& id : v.traits) {
    if (!out.empty()) out += ", ";
    const TraitRow* t = find(id);
    out += t ? std::string(t->name) : id;
  }
  return out;
}

}  // namespace tarrowen::Traits
