// How long the code-drawn villager art takes: one job strip (8 frames), the walk
// strip, and all static sprites of one age, each drawn uncached.

#include <benchmark/benchmark.h>

#include <QImage>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/rig/strips.hpp"
#include "scenes/sprites/sprites.hpp"

namespace {

using namespace tarrowen;

// One job strip of the middle age, cycling through the classes and jobs.
void BM_job_strip(benchmark::State& st) {
  size_t i = 0;
  for (auto _ : st) {
    const auto& c = Defs::CLASSES[i % Defs::CLASSES.size()];
    const auto& j = Defs::JOBS[(i / Defs::CLASSES.size()) % Defs::JOBS.size()];
    QImage img = Rig::render(int(st.range(0)), c.id, i % 2 == 1, j.id);
    benchmark::DoNotOptimize(img.constBits());
    ++i;
  }
}
BENCHMARK(BM_job_strip)->Arg(0)->Arg(4)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_walk_strip(benchmark::State& st) {
  size_t i = 0;
  for (auto _ : st) {
    QImage img = Rig::render(4, Defs::CLASSES[i++ % Defs::CLASSES.size()].id, false, "walk");
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_walk_strip)->Unit(benchmark::kMillisecond);

// Every static sprite of one age: buildings, houses, decor, shrine and tree.
void BM_static_age(benchmark::State& st) {
  const int e = int(st.range(0));
  for (auto _ : st) {
    for (const auto& b : Defs::BUILDINGS) benchmark::DoNotOptimize(Sprites::building(e, b.id).constBits());
    for (int k : {1, 2}) {
      benchmark::DoNotOptimize(Sprites::house(e, k).constBits());
      benchmark::DoNotOptimize(Sprites::decor(e, k).constBits());
    }
    benchmark::DoNotOptimize(Sprites::shrine(e).constBits());
    benchmark::DoNotOptimize(Sprites::tree(e).constBits());
  }
}
BENCHMARK(BM_static_age)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
