/*
 * Both kinds of tap only add seconds to a villager's `progress`; the tick later turns them into
 * whole actions, so nothing is produced or paid here. A bad index or a resting villager is refused
 * before anything changes or is counted.
 */
#include "core/simulation/taps.hpp"

#include <algorithm>

#include "core/defs.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/perks.hpp"
#include "core/traits.hpp"

namespace tarrowen::Simulation {

namespace {

// The villager a tap lands on: one that exists and works, else nullptr.
VillagerRecord* working(GameState& s, int i) {
  if (i < 0 || i >= static_cast<int>(s.villagers.size())) return nullptr;
  VillagerRecord& v = s.villagers[i];
  return v.job.empty() ? nullptr : &v;
}

void count(GameState& s, std::string_view key) { Js::count_up(s.lifetime, key); }

}  // namespace

bool tap(GameState& s, int i, bool by_player) {
  VillagerRecord* v = working(s, i);
  if (v == nullptr) return false;
  // The factors multiply: 0.5 s with the perk and a trait factor of 1 gives 1 s.
  const double perk = Perks::has(s, "taps") ? 2.0 : 1.0;
  v->progress += Defs::TAP_SECONDS * perk * Traits::tap_mult(*v);
  if (by_player) count(s, "taps");
  return true;
}

bool perfect_tap(GameState& s, int i, double seconds) {
  VillagerRecord* v = working(s, i);
  // Written so that NaN is refused too.
  if (v == nullptr || !(seconds > 0.0)) return false;
  // The cap holds whatever the caller passes: 3.0 or infinity adds 1 s.
  v->progress += std::min(seconds, Combo::BUCKET);
  count(s, "perfect_taps");
  return true;
}

int64_t lifetime_taps(const GameState& s) { return Js::whole(s.lifetime, "taps", 0); }

}  // namespace tarrowen::Simulation
