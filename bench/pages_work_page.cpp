// The Work page with ten villagers at work: its 0.1 s refresh (every card's
// texts, bar and job-scene state, the crew card and the hire button) and one
// full frame of the page (every scene ticked, the whole page painted) at a
// device pixel ratio of 3, offscreen.
// Runs at a device pixel ratio of 3.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <filesystem>

#include "busy_village.hpp"
#include "core/game_manager.hpp"
#include "pages/work/work_page.hpp"
#include "support/fake_env.hpp"
#include "support/recording_hud.hpp"
#include "ui/ui_theme.hpp"

namespace {

using namespace tarrowen;

constexpr double DPR = 3.0;
constexpr int WIDTH = 390;

struct Village {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameManager gm;
  test::RecordingHud hud;
  WorkPage page{gm, hud};

  Village() : gm(folder()) {
    UiTheme::install(UiTheme::build(Eras::ERAS[0].palette));
    gm.start();
    GameState& s = gm.state;
    bench::ten_at_work(s);
    page.resize(WIDTH, 1000);
    page.show();
    page.refresh(s);
    QCoreApplication::processEvents();
    page.resize(WIDTH, page.sizeHint().height());
    QCoreApplication::processEvents();
  }
  static std::filesystem::path folder() {
    auto p = std::filesystem::temp_directory_path() / "tarrowen_bench_work_page";
    std::filesystem::remove_all(p);
    return p;
  }
  // The work goes on: every villager's progress moves as the simulation moves it.
  void work(double dt) {
    for (VillagerRecord& v : gm.state.villagers) v.progress = std::fmod(v.progress + dt, 2.5);
    fake.mono_ms += int64_t(dt * 1000);
  }
  // One frame at 60 frames a second; the refresh runs every sixth.
  void frame() {
    if (++frames % 6 == 0) {
      work(0.1);
      page.refresh(gm.state);
    }
    page.frame(1.0 / 60.0);
  }
  int frames = 0;
};

// The page's scroller as the main screen sets it up: no frame, no sideways bar.
void phone_scroller(QScrollArea& sa) {
  sa.setWidgetResizable(true);
  sa.setFrameShape(QFrame::NoFrame);
  sa.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void BM_work_page_refresh(benchmark::State& st) {
  Village v;
  for (auto _ : st) {
    v.work(0.1);
    v.page.refresh(v.gm.state);
  }
}
BENCHMARK(BM_work_page_refresh)->Unit(benchmark::kMicrosecond);

// One frame as the phone shows it: the page in its 390 x 844 scroller, ten
// busy cards ticked (the ones scrolled out of view keep time without drawing),
// and the visible screen painted.
void BM_work_page_frame(benchmark::State& st) {
  Village v;
  QScrollArea sa;
  phone_scroller(sa);
  sa.resize(WIDTH, 844);
  sa.setWidget(&v.page);
  sa.show();
  QCoreApplication::processEvents();
  sa.verticalScrollBar()->setValue(st.range(0));
  QCoreApplication::processEvents();
  for (auto _ : st) {
    v.frame();
    // The whole screen, as when it scrolls: every visible widget painted into the window's store.
    sa.viewport()->repaint();
  }
  sa.takeWidget();
}
BENCHMARK(BM_work_page_frame)->Arg(0)->Arg(1200)->Unit(benchmark::kMillisecond);

// One frame as the phone really draws it: the scroller shows the first three cards,
// every scene is ticked, and the window's store repaints only what the frame marked
// changed (the offscreen window is an image at the device pixel ratio of 3).
void BM_work_page_frame_three_cards(benchmark::State& st) {
  Village v;
  QScrollArea sa;
  phone_scroller(sa);
  sa.setWidget(&v.page);
  sa.resize(WIDTH, 844);
  sa.show();
  QCoreApplication::processEvents();
  QWidget* third = v.page.card_panel(2);
  const int bottom = third ? third->mapTo(&v.page, QPoint(0, third->height())).y() : 844;
  sa.resize(WIDTH, std::min(bottom + 8, v.page.height()));
  QCoreApplication::processEvents();
  for (auto _ : st) {
    v.frame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
  st.counters["dpr"] = sa.devicePixelRatioF();
  sa.takeWidget();
}
BENCHMARK(BM_work_page_frame_three_cards)->Unit(benchmark::kMillisecond);

// Every card painted at once: the whole page in a window as tall as itself, all ten scenes drawn.
void BM_work_page_frame_all_cards(benchmark::State& st) {
  Village v;
  for (auto _ : st) {
    v.frame();
    v.page.repaint();
  }
}
BENCHMARK(BM_work_page_frame_all_cards)->Unit(benchmark::kMillisecond);

}  // namespace
