// How long the building list's "Max" figures take: it asks max_affordable of
// every building on each refresh, every 0.1 s while it is visible.

#include <benchmark/benchmark.h>

#include "core/defs.hpp"
#include "core/game_state.hpp"
#include "core/simulation/buildings.hpp"
#include "support/sim_village.hpp"

namespace {

using namespace tarrowen;

void run_all(benchmark::State& st, const GameState& s) {
  for (auto _ : st) {
    int64_t total = 0;
    for (const auto& b : Defs::BUILDINGS) total += Simulation::max_affordable(s, b.id);
    benchmark::DoNotOptimize(total);
  }
}

// The late-game village: stores near their caps, every building at level 100.
void BM_max_affordable_all(benchmark::State& st) { run_all(st, testing::late_game_village()); }
BENCHMARK(BM_max_affordable_all);

// The bound itself: stocks so large that every building counts its full 500
// levels (the house stops at its free places).
void BM_max_affordable_all_at_the_bound(benchmark::State& st) {
  GameState s = testing::late_game_village();
  for (auto& r : s.resources) r = 1e300;
  run_all(st, s);
}
BENCHMARK(BM_max_affordable_all_at_the_bound);

}  // namespace
