// The two screens that follow a busy village ten times a second: the villager
// sheet's refresh (work bar, status, jobs done, every skill row) and the skills
// view's refresh (its order and every card), in a village of ten at work.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>
#include <filesystem>

#include "busy_village.hpp"
#include "core/game_manager.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "pages/work/skills_view.hpp"
#include "support/fake_env.hpp"
#include "support/recording_hud.hpp"
#include "ui/ui_theme.hpp"

namespace {

using namespace tarrowen;

struct Village {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameManager gm;
  test::RecordingHud hud;

  Village() : gm(folder()) {
    UiTheme::install(UiTheme::build(Eras::ERAS[0].palette));
    gm.start();
    bench::ten_at_work(gm.state);
    // The villager whose sheet is timed has tried every skill.
    for (int k = 0; k < Defs::SKILL_COUNT; ++k) gm.state.villagers[4].xp[size_t(k)] = 300.0 * (k + 1);
  }
  static std::filesystem::path folder() {
    auto p = std::filesystem::temp_directory_path() / "tarrowen_bench_villager_sheet";
    std::filesystem::remove_all(p);
    return p;
  }
  // Work goes on without a level gained: progress and a little xp.
  void work(double dt) {
    for (VillagerRecord& v : gm.state.villagers) {
      v.progress = std::fmod(v.progress + dt, 2.5);
      v.xp[0] += 1e-3;
    }
    fake.mono_ms += int64_t(dt * 1000);
  }
};

void BM_villager_sheet_refresh(benchmark::State& st) {
  Village v;
  VillagerInfo sheet(v.gm, v.hud, 4);
  sheet.resize(358, 1800);
  sheet.show();
  QCoreApplication::processEvents();
  for (auto _ : st) {
    v.work(0.1);
    sheet.refresh(v.gm.state);
  }
}
BENCHMARK(BM_villager_sheet_refresh)->Unit(benchmark::kMicrosecond);

void BM_skills_view_refresh(benchmark::State& st) {
  Village v;
  SkillsView view(v.gm);
  view.resize(358, 2200);
  view.show();
  view.refresh(v.gm.state);
  QCoreApplication::processEvents();
  for (auto _ : st) {
    v.work(0.1);
    view.refresh(v.gm.state);
  }
}
BENCHMARK(BM_skills_view_refresh)->Unit(benchmark::kMicrosecond);

}  // namespace
