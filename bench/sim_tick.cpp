// What one production step costs in a late-game village: the live 0.1 s step
// the game manager runs every frame, and the longest offline step (60 s at the
// 0.85 pace of remote work and the night shift); and the once-a-second look
// for news (achievements, unlocks, full stores) that follows every tenth step.

#include <benchmark/benchmark.h>

#include "core/game_events.hpp"
#include "core/game_state.hpp"
#include "core/simulation/tick.hpp"
#include "support/sim_village.hpp"

namespace {

using namespace tarrowen;

// Runs `dt` steps on the late-game village, starting afresh every `fresh`
// steps (outside the timing) so the stores stay near their caps rather than full.
void run_steps(benchmark::State& st, double dt, int fresh, Simulation::Pace pace) {
  const GameState start = testing::late_game_village();
  GameState s = start;
  int steps = 0;
  for (auto _ : st) {
    if (++steps == fresh) {
      st.PauseTiming();
      s = start;
      steps = 0;
      st.ResumeTiming();
    }
    Simulation::tick(s, dt, pace);
    benchmark::DoNotOptimize(s.resources.data());
  }
}

// One live step: ten villagers over all nine jobs, age 8, every mechanic on.
void BM_tick_late_game(benchmark::State& st) { run_steps(st, 0.1, 1000, Simulation::Pace::Live); }
BENCHMARK(BM_tick_late_game);

// One offline step of the same village, as the catch-up runs it while away.
void BM_tick_offline_step(benchmark::State& st) { run_steps(st, 51.0, 20, Simulation::Pace::Away); }
BENCHMARK(BM_tick_offline_step);

// The once-a-second pass over the same village: nothing new, so nothing told.
void BM_events_pass_late_game(benchmark::State& st) {
  GameState s = testing::late_game_village();
  GameEvents events;
  EventWatch watch;
  watch.prime(s);
  watch.pass(s, 1'700'000'000.0, events);  // the day's roll and the achievements already met
  for (auto _ : st) {
    watch.pass(s, 1'700'000'000.0, events);
    benchmark::DoNotOptimize(events.size());
  }
}
BENCHMARK(BM_events_pass_late_game);

}  // namespace
