// How long the Village page's 0.1 s refresh takes in a late game: the goal
// chooser, the picture's feed, the twelve-row building list in Max mode with
// large stocks, and today's requests. The stocks move between refreshes as
// they do in play, so every row's Max count is worked out again each time;
// one refresh in ten also recomputes the net rates.

#include <benchmark/benchmark.h>

#include "core/daily.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/simulation/unlocks.hpp"
#include "pages/village/building_list.hpp"
#include "pages/village/village_page.hpp"
#include "support/fake_env.hpp"
#include "support/page_folder.hpp"
#include "support/recording_hud.hpp"
#include "support/sim_village.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/ui_theme.hpp"

namespace {

using namespace tarrowen;

struct Rig {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameManager gm{test::page_folder("bench_village")};
  test::RecordingHud hud;
  VillagePage page{gm, hud};

  Rig() {
    UiTheme::install(UiTheme::build(Eras::ERAS[8].palette));
    gm.state = testing::late_game_village();
    // Large stocks: every row can afford many levels.
    for (auto& r : gm.state.resources) r *= 1e6;
    // One house place still to open, so all twelve rows are listed.
    gm.state.max_villagers = Simulation::max_slots(gm.state) - 1;
    Daily::ensure(gm.state, fake.now);
    page.resize(412, 2400);
    page.refresh(gm.state);
    page.building_list()->set_mode(0);
    page.refresh(gm.state);
  }
};

void BM_village_page_refresh(benchmark::State& st) {
  Rig rig;
  double k = 0;
  for (auto _ : st) {
    // What a simulation step does between two refreshes: the stocks move.
    for (auto& r : rig.gm.state.resources) r += 1.0;
    rig.fake.mono_ms += 100;
    k += 0.1;
    rig.page.refresh(rig.gm.state);
  }
  benchmark::DoNotOptimize(k);
  int rows = 0;
  double levels = 0;
  const BuildingList& list = *rig.page.building_list();
  for (const auto& b : Defs::BUILDINGS)
    if (const BuildingList::Row* r = list.row(b.id); r && r->panel->isVisibleTo(&rig.page)) {
      ++rows;
      levels += double(r->n);
    }
  st.counters["rows"] = rows;
  st.counters["max_levels"] = levels;
}
BENCHMARK(BM_village_page_refresh)->Unit(benchmark::kMicrosecond);

void BM_village_page_refresh_still(benchmark::State& st) {
  Rig rig;
  for (auto _ : st) {
    rig.fake.mono_ms += 100;
    rig.page.refresh(rig.gm.state);
  }
}
BENCHMARK(BM_village_page_refresh_still)->Unit(benchmark::kMicrosecond);

}  // namespace
