// The longest catch-up: Long shift and Long rest (100,800 s in 60 s steps) of a
// late-game village with every job, every mechanic and stores near their caps.
#include <benchmark/benchmark.h>

#include "core/env.hpp"
#include "core/simulation/offline.hpp"
#include "support/fake_env.hpp"
#include "support/sim_village.hpp"

namespace {

void BM_offline_catch_up_worst(benchmark::State& st) {
  using namespace tarrowen;
  testing::FakeEnv fake;
  ScopedEnv scope(fake);
  GameState base = testing::late_game_village();
  base.entitlements["long_offline"] = "gems";
  base.perks.push_back("long_rest");
  const int64_t t0 = 1'700'000'000;
  base.last_saved_unix = t0;
  int64_t seconds = 0;
  for (auto _ : st) {
    st.PauseTiming();
    GameState s = base;
    st.ResumeTiming();
    AwaySummary a = Simulation::apply_offline(s, t0 + Simulation::offline_cap(s));
    seconds = a.seconds;
    benchmark::DoNotOptimize(s.resources);
  }
  st.counters["simulated_s"] = static_cast<double>(seconds);
}
BENCHMARK(BM_offline_catch_up_worst)->Unit(benchmark::kMillisecond);

}  // namespace
