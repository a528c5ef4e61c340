// How long one draw pass of the village view takes with everything on (twelve
// buildings, two houses, three walkers, night lamps, Christmas lights, snowfall,
// trophies and a drone visitor) at 412 px and a device pixel ratio of 3: a running
// frame (the clock moved on), a pass after a new layout, a cold pass (every cache
// dropped), and a warm pass with nothing changed since the last.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/products.hpp"
#include "scenes/village_view.hpp"
#include "ui/ui_theme.hpp"

namespace {

using namespace tarrowen;

constexpr int WIDTH = 412;
constexpr double DPR = 3;

GameState busy_village() {
  GameState g;
  g.age = 8;
  for (auto& b : g.buildings) b = 7;
  g.villagers.clear();
  for (int i = 0; i < 5; ++i) {
    VillagerRecord v = new_villager("Walker", Defs::CLASSES[size_t(i)].id);
    v.tier = i % 4;
    g.villagers.push_back(v);
  }
  g.entitlements[std::string(Products::XMAS)] = "gems";
  g.settings["scenery"] = "christmas";
  for (const char* a : {"full_house", "architect", "age_9"}) g.achievements[a] = 1;
  return g;
}

struct Scene {
  GameState game = busy_village();
  VillageView view;
  QImage img{int(WIDTH * DPR), int(VillageView::HEIGHT* DPR), QImage::Format_ARGB32_Premultiplied};

  Scene() {
    UiTheme::build(Eras::ERAS[8].dark);
    view.resize(WIDTH, VillageView::HEIGHT);
    view.set_state(game, Art::scene_inputs(game));
    view.set_time(41.5);
    view.surprise() = SurpriseVisit{"drone", 30, 1, 15};
    img.setDevicePixelRatio(DPR);
    paint();
  }
  void paint() {
    QPainter p(&img);
    view.paint_frame(p);
  }
};

// A frame of the running picture: the clock moved on by one redraw step since the
// last pass, so everything that moves is drawn anew.
void BM_village_paint_full(benchmark::State& st) {
  Scene s;
  double t = 41.5;
  for (auto _ : st) {
    t += VillageView::REDRAW_STEP;
    s.view.set_time(t);
    s.paint();
    benchmark::DoNotOptimize(s.img.constBits());
  }
}
BENCHMARK(BM_village_paint_full)->Unit(benchmark::kMillisecond);

// The pass after a feed that changed something (here the villager count, which
// leaves the same houses): the village is laid out again and its ground layers
// repainted, while the sprite copies and stamps are kept.
void BM_village_paint_relayout(benchmark::State& st) {
  Scene s;
  int villagers = 5;
  for (auto _ : st) {
    villagers = villagers == 5 ? 6 : 5;
    s.view.set_village(s.game.buildings, villagers);
    s.paint();
    benchmark::DoNotOptimize(s.img.constBits());
  }
}
BENCHMARK(BM_village_paint_relayout)->Unit(benchmark::kMillisecond);

// The first pass after every cache of the view was dropped (layout, shapes, layers,
// sprite copies and stamps made again).
void BM_village_paint_cold(benchmark::State& st) {
  Scene s;
  for (auto _ : st) {
    s.view.drop_caches();
    s.paint();
    benchmark::DoNotOptimize(s.img.constBits());
  }
}
BENCHMARK(BM_village_paint_cold)->Unit(benchmark::kMillisecond);

void BM_village_paint_warm(benchmark::State& st) {
  Scene s;
  for (auto _ : st) {
    s.paint();
    benchmark::DoNotOptimize(s.img.constBits());
  }
}
BENCHMARK(BM_village_paint_warm)->Unit(benchmark::kMillisecond);

}  // namespace
