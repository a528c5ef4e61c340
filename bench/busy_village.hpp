#pragma once
// The village the page benchmarks time: ten villagers of every class and tier,
// each at a job (every job open), each with some xp, every stock at 200.

#include <string>

#include "core/defs.hpp"
#include "core/game_state.hpp"
#include "core/simulation/unlocks.hpp"

namespace tarrowen::bench {

inline void ten_at_work(GameState& s) {
  s.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;
  const char* jobs[] = {"woodcutter", "miner",  "fisher", "herbalist", "smith",
                        "alchemist",  "farmer", "cook",   "fighter",   "smith"};
  const char* classes[] = {"knight", "ranger", "mage", "artisan", "bard"};
  s.villagers.clear();
  for (int i = 0; i < 10; ++i) {
    VillagerRecord v = new_villager("Villager " + std::to_string(i), classes[i % 5]);
    v.job = jobs[i];
    v.tier = i % 4;
    v.traits = {"lucky"};
    v.xp[size_t(i % Defs::SKILL_COUNT)] = 500.0 * i;
    s.villagers.push_back(v);
  }
  s.max_villagers = 10;
  for (double& r : s.resources) r = 200;
}

}  // namespace tarrowen::bench
