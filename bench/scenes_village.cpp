// How long one draw pass of the village view takes with everything on (twelve
// buildings, two houses, three walkers, night lamps, Christmas lights, snowfall,
// trophies and a drone visitor) at 412 px and a device pixel ratio of 3: a running
// frame (the clock moved on), a pass after a new layout, a cold pass (every cache
// dropped), a warm pass with nothing changed since the last, and on a quiet
// late-age day (walkers, a visitor, no snow) a frame of a level-rise celebration
// and the pass right after a rise that grows a building; then a new game left
// alone, frame after frame.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <utility>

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

// A late-age village on a plain day: walkers and a visitor, every building built.
GameState quiet_village() {
  GameState g;
  g.age = 8;
  for (auto& b : g.buildings) b = 7;
  g.villagers.clear();
  for (int i = 0; i < 3; ++i) g.villagers.push_back(new_villager("Walker", Defs::CLASSES[size_t(i)].id));
  return g;
}

struct Scene {
  GameState game;
  VillageView view;
  QImage img{int(WIDTH * DPR), int(VillageView::HEIGHT* DPR), QImage::Format_ARGB32_Premultiplied};

  explicit Scene(GameState g = busy_village(), bool visitor = true) : game(std::move(g)) {
    UiTheme::build(visitor ? Eras::ERAS[8].dark : Eras::ERAS[0].palette);
    view.resize(WIDTH, VillageView::HEIGHT);
    view.set_state(game, Art::scene_inputs(game));
    view.set_time(41.5);
    if (visitor) view.surprise() = SurpriseVisit{"drone", 30, 1, 15};
    img.setDevicePixelRatio(DPR);
    paint();
  }
  void paint() {
    QPainter p(&img);
    view.paint_frame(p);
  }
  // Shown off screen, so that its clock and timers run.
  void run() {
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
  }
  void feed() { view.set_village(game.buildings, int(game.villagers.size())); }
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

// A frame during a celebration: a building one level higher (past the level
// where it grows), the clock and the timers moved on by a redraw step; the next
// building rises as soon as the last celebration ends.
void BM_village_paint_celebration(benchmark::State& st) {
  Scene s(quiet_village());
  s.run();
  size_t next = 0;
  for (auto _ : st) {
    if (s.view.celebrations() == 0) {
      s.game.buildings[next++ % s.game.buildings.size()] += 1;
      s.feed();
    }
    s.view.advance(VillageView::REDRAW_STEP);
    s.paint();
    benchmark::DoNotOptimize(s.img.constBits());
  }
}
BENCHMARK(BM_village_paint_celebration)->Unit(benchmark::kMillisecond);

// The pass right after a level rise that grows the sawmill (its sprite, footprint
// and path), its celebration and bounce starting; untimed, it is lowered again and
// its timers run out.
void BM_village_paint_rise(benchmark::State& st) {
  Scene s(quiet_village());
  s.run();
  const auto sawmill = size_t(Defs::building_index("sawmill"));
  for (auto _ : st) {
    st.PauseTiming();
    s.game.buildings[sawmill] = 6;
    s.feed();
    s.view.advance(VillageView::CELEBRATE + 0.1);
    s.paint();
    st.ResumeTiming();
    s.game.buildings[sawmill] = 7;
    s.feed();
    s.view.advance(VillageView::REDRAW_STEP);
    s.paint();
    benchmark::DoNotOptimize(s.img.constBits());
  }
}
BENCHMARK(BM_village_paint_rise)->Unit(benchmark::kMillisecond);

// A new game left alone by day: one house with its smoke, one walker, the animal
// on the road and two clouds, the clock moving on by a redraw step a frame and never
// coming back, so smoke puffs and the animal keep meeting new places. The pass
// lands on a single pixel: the screen only copies what changed, not the whole.
void BM_village_paint_new_game(benchmark::State& st) {
  Scene s(GameState(), false);
  QImage dot(1, 1, QImage::Format_ARGB32_Premultiplied);
  dot.setDevicePixelRatio(DPR);
  double t = 10;
  for (auto _ : st) {
    t += VillageView::REDRAW_STEP;
    s.view.set_time(t);
    QPainter p(&dot);
    s.view.paint_frame(p);
    benchmark::DoNotOptimize(dot.constBits());
  }
}
BENCHMARK(BM_village_paint_new_game)->Unit(benchmark::kMicrosecond);

}  // namespace
