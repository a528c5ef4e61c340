// How long the Ages page's two drawn pieces take at a phone's pixel ratio of 3,
// warm: the journey card's road and the era card's vignette in a late-age game
// (every monument behind raised), each shown in a window of its own. A frame is
// one redraw step of the piece's clock followed by the window's repaint of what
// it asked for; a full redraw paints the whole card, as when it scrolls into view.
// Runs at a device pixel ratio of 3.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "pages/ages/era_card.hpp"
#include "pages/ages/journey_card.hpp"
#include "pages/ages/road_of_ages.hpp"
#include "scenes/era_art.hpp"
#include "support/fake_env.hpp"
#include "support/page_folder.hpp"
#include "support/sim_village.hpp"
#include "ui/ui_theme.hpp"

namespace {

using namespace tarrowen;

constexpr double RATIO = 3.0;

struct Rig {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameManager gm{test::page_folder("bench_ages_pieces")};
  JourneyCard journey{gm};
  EraCard era;

  explicit Rig(int age) {
    UiTheme::install(UiTheme::build(Eras::ERAS[size_t(age)].palette));
    gm.state = testing::late_game_village();
    gm.state.age = age;
    gm.state.prestige_currency = 40;
    for (int a = 0; a < age; ++a) gm.state.monuments.emplace_back(Eras::ERAS[size_t(a)].id);
    era.refresh(gm.state);
    journey.resize(358, journey.sizeHint().height());
    era.resize(358, era.heightForWidth(358));
    journey.show();
    era.show();
    // Past the vignette's opening, with every cache made.
    for (int i = 0; i < 45; ++i) frame();
  }
  void frame() {
    journey.road()->tick(AgesRoad::REDRAW_STEP);
    era.art()->tick(EraArt::STEP);
    QApplication::processEvents();
  }
};

void BM_ages_road_frame(benchmark::State& st) {
  Rig rig(int(st.range(0)));
  for (auto _ : st) {
    rig.journey.road()->tick(AgesRoad::REDRAW_STEP);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ages_road_frame)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_ages_vignette_frame(benchmark::State& st) {
  Rig rig(int(st.range(0)));
  for (auto _ : st) {
    rig.era.art()->tick(EraArt::STEP);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ages_vignette_frame)->Arg(3)->Arg(8)->Arg(9)->Unit(benchmark::kMicrosecond);

// The whole card into a picture at the ratio: every pixel of both pieces drawn.
void BM_ages_full_redraw(benchmark::State& st) {
  Rig rig(int(st.range(0)));
  QWidget& card = st.range(1) == 0 ? static_cast<QWidget&>(rig.journey) : static_cast<QWidget&>(rig.era);
  QImage img(card.size() * RATIO, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(RATIO);
  for (auto _ : st) {
    // The clocks move on; what they ask the window for waits, the render draws it all.
    rig.journey.road()->tick(AgesRoad::REDRAW_STEP);
    rig.era.art()->tick(EraArt::STEP);
    card.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_ages_full_redraw)->ArgsProduct({{3, 8}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
