#pragma once
// Villages for simulation tests and benchmarks: an empty village to place
// villagers in, and a late-game village with every job, every mechanic of its
// age and stores near their caps.

#include <string>
#include <string_view>
#include <vector>

#include "core/codex.hpp"
#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/simulation/tick.hpp"
#include "core/xp.hpp"

namespace tarrowen::testing {

/// A new game without its first villager.
inline GameState empty_village(int age = 0) {
  GameState s;
  s.villagers.clear();
  s.age = age;
  return s;
}

/// Appends a villager and returns its index.
inline int add_villager(GameState& s, std::string_view cls, std::string_view job,
                        std::vector<std::string> traits = {}, int tier = 0) {
  VillagerRecord v = new_villager(std::string("V").append(std::to_string(s.villagers.size() + 1)), cls);
  v.job = std::string(job);
  v.traits = std::move(traits);
  v.tier = tier;
  s.villagers.push_back(std::move(v));
  return static_cast<int>(s.villagers.size()) - 1;
}

/// Age 8 with ten villagers over all nine jobs (one an automaton), every building
/// at level 100, skills near level 100, perks chosen, and every store 95 % full.
inline GameState late_game_village() {
  GameState s = empty_village(8);
  s.settings["helper"] = true;
  for (auto& level : s.buildings) level = 100;
  s.perks = {"gather", "craft", "loot", "scholar", "taps", "busy_helper", "keen_manager", "gather"};
  const char* classes[] = {"ranger", "knight", "ranger",  "mage",  "artisan",
                           "mage",   "ranger", "artisan", "knight"};
  const char* traits[] = {"strong_back", "strong_back", "fish_lover",  "green_thumb", "tinkerer",
                          "steady_hand", "green_thumb", "steady_hand", "brave"};
  for (int j = 0; j < Defs::JOB_COUNT; ++j) {
    int i =
        add_villager(s, classes[j], Defs::JOBS[j].id, {traits[j], j % 3 == 0 ? "lucky" : "mentor"}, j % 4);
    s.villagers[i].xp[Defs::skill_index(Defs::JOBS[j].skill)] = Simulation::xp_at(100) + 5.0 * j;
    s.villagers[i].actions = 1000 + 7 * j;
    s.villagers[i].risen = true;
  }
  int a = add_villager(s, "artisan", "smith");
  s.villagers[a].automaton = true;
  s.villagers[a].name = "Automaton";
  s.max_villagers = 10;
  s.lifetime["unlocked"] = 511;
  for (const auto& r : Defs::RESOURCES) s.lifetime[std::string(r)] = 1e12;
  const Simulation::Amounts c = Simulation::caps(s);
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) s.resources[r] = r == 0 ? 1e9 : 0.95 * c[r];
  // Every codex page of the ages so far is complete, so no discovery is pending.
  for (int age = 0; age <= s.age; ++age)
    for (const auto& r : Defs::RESOURCES) s.codex[Codex::key(Eras::ERAS[age].id, r)] = true;
  return s;
}

}  // namespace tarrowen::testing
