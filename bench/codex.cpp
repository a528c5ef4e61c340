// What the production step and the theme pay for the codex and palette
// questions they ask on every batch and every 0.1 s.

#include <benchmark/benchmark.h>

#include "core/codex.hpp"
#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/products.hpp"

namespace tarrowen {
namespace {

/// A late village: eight full pages and most of the ninth.
GameState late_codex() {
  GameState s;
  s.age = 9;
  for (int a = 0; a < 9; ++a)
    for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
      if (a < 8 || r < 5) s.codex[Codex::key(Eras::ERAS[a].id, Defs::RESOURCES[r])] = true;
  return s;
}

void BM_BonusCached(benchmark::State& st) {
  GameState s = late_codex();
  for (auto _ : st) benchmark::DoNotOptimize(Codex::bonus(s));
}
BENCHMARK(BM_BonusCached);

void BM_BackfillCached(benchmark::State& st) {
  GameState s = late_codex();
  for (auto _ : st) benchmark::DoNotOptimize(Codex::backfill_open(s));
}
BENCHMARK(BM_BackfillCached);

// The full recount each cache miss pays (a new entry or a new state).
void BM_PagesDoneRecount(benchmark::State& st) {
  GameState s = late_codex();
  for (auto _ : st) benchmark::DoNotOptimize(Codex::pages_done(s));
}
BENCHMARK(BM_PagesDoneRecount);

void BM_PaletteFor(benchmark::State& st) {
  GameState s = late_codex();
  s.settings["theme"] = "auto";
  for (auto _ : st) benchmark::DoNotOptimize(&Products::palette_for(s));
}
BENCHMARK(BM_PaletteFor);

}  // namespace
}  // namespace tarrowen
