// How long a job strip takes to paint at a phone card's size (360 x 104 at a
// device pixel ratio of 3), with warm caches: one busy scene (background and
// foreground during a blow), the background pass alone, and ten busy scenes.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "scenes/art.hpp"
#include "scenes/job_scene/job_paint.hpp"
#include "support/job_stage.hpp"

namespace {

using namespace tarrowen;

constexpr double W = 360, H = 104, DPR = 3;

struct Busy {
  test::Stage st;
  JobLook look;
  JobBackdrop bg;
  JobFigureCache fig;
  QImage img{int(W * DPR), int(H * DPR), QImage::Format_ARGB32_Premultiplied};
  explicit Busy(const char* job, const char* era) : st(job, era) {
    look.tier = 3;
    look.traits = {"lucky", "brave"};
    img.setDevicePixelRatio(DPR);
    st.go("hit");
  }
  void background() {
    QPainter p(&img);
    bg = JobPaint::background(p, QSizeF(W, H), *st.clock, look, DPR);
  }
  void foreground() {
    QPainter p(&img);
    st.clock->set_marks(JobPaint::foreground(p, QSizeF(W, H), *st.clock, look, bg, fig));
  }
};

void warm(Busy& b) {
  b.background();
  b.foreground();
}

void BM_job_scene_busy(benchmark::State& state) {
  Busy b("miner", "cyber");
  warm(b);
  for (auto _ : state) {
    b.background();
    b.foreground();
    benchmark::DoNotOptimize(b.img.constBits());
  }
}
BENCHMARK(BM_job_scene_busy)->Unit(benchmark::kMillisecond);

void BM_job_scene_background(benchmark::State& state) {
  Busy b("woodcutter", "medieval");
  warm(b);
  for (auto _ : state) {
    b.background();
    benchmark::DoNotOptimize(b.img.constBits());
  }
}
BENCHMARK(BM_job_scene_background)->Unit(benchmark::kMillisecond);

void BM_job_scene_foreground(benchmark::State& state) {
  Busy b("smith", "stellar");
  warm(b);
  for (auto _ : state) {
    b.foreground();
    benchmark::DoNotOptimize(b.img.constBits());
  }
}
BENCHMARK(BM_job_scene_foreground)->Unit(benchmark::kMillisecond);

void BM_job_scene_ten(benchmark::State& state) {
  const char* jobs[] = {"woodcutter", "miner", "fisher", "herbalist", "smith",
                        "alchemist",  "farmer", "cook",  "fighter",   "miner"};
  std::vector<std::unique_ptr<Busy>> scenes;
  for (const char* j : jobs) {
    scenes.push_back(std::make_unique<Busy>(j, "stellar"));
    warm(*scenes.back());
  }
  for (auto _ : state) {
    for (auto& s : scenes) {
      s->background();
      s->foreground();
      benchmark::DoNotOptimize(s->img.constBits());
    }
  }
}
BENCHMARK(BM_job_scene_ten)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  tarrowen::Art::set_live_palette([](std::string_view k) {
    if (k == "sky") return QColor("#CFE3F2");
    if (k == "ground") return QColor("#9FCB7E");
    if (k == "panel") return QColor("#FFFFFF");
    if (k == "accent") return QColor("#E0569B");
    return QColor();
  });
  if (qEnvironmentVariableIsSet("ONE_THREAD")) QThreadPool::globalInstance()->setMaxThreadCount(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
