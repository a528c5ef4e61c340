// How long a job strip takes to paint at a phone card's size (360 x 104 at a
// device pixel ratio of 3), with warm caches. A busy frame is what the widget
// does on every frame of a blow: it copies its kept background and paints the
// foreground; the background pass itself runs at most twice a second. Also a
// frame late in a swing with its trail, the background pass alone, a frame
// that repaints both, and ten busy scenes.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "scenes/art.hpp"
#include "scenes/job_scene/job_paint.hpp"
#include "scenes/job_scene/layers.hpp"
#include "stage/job_stage.hpp"

namespace {

using namespace tarrowen;

constexpr double W = 360, H = 104, DPR = 3;

struct Busy;
void kept_background(Busy& b);

struct Busy {
  test::Stage st;
  JobLook look;
  JobBackdrop bg;
  JobFigureCache fig;
  QImage img{int(W * DPR), int(H* DPR), QImage::Format_ARGB32_Premultiplied};
  QImage kept{int(W * DPR), int(H* DPR), QImage::Format_ARGB32_Premultiplied};
  explicit Busy(const char* job, const char* era, const char* phase = "hit") : st(job, era) {
    look.tier = 3;
    look.traits = {"lucky", "brave"};
    look.scene.palette.sky = QColor("#CFE3F2");
    look.scene.palette.ground = QColor("#9FCB7E");
    look.scene.palette.panel = QColor("#FFFFFF");
    look.scene.palette.accent = QColor("#E0569B");
    img.setDevicePixelRatio(DPR);
    kept.setDevicePixelRatio(DPR);
    st.go(phase);
  }
  // The widget's frame: the kept background, then the foreground over it.
  void frame() {
    QPainter p(&img);
    p.drawImage(QPointF(0, 0), kept);
    st.clock->set_marks(JobPaint::foreground(p, QSizeF(W, H), *st.clock, look, bg, fig));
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
  kept_background(b);
  b.frame();
}

void kept_background(Busy& b) {
  b.kept.fill(Qt::transparent);
  QPainter p(&b.kept);
  b.bg = JobPaint::background(p, QSizeF(W, H), *b.st.clock, b.look, DPR);
}

void BM_job_scene_busy(benchmark::State& state) {
  Busy b("miner", "cyber");
  warm(b);
  for (auto _ : state) {
    b.frame();
    benchmark::DoNotOptimize(b.img.constBits());
  }
}
BENCHMARK(BM_job_scene_busy)->Unit(benchmark::kMillisecond);

// A frame late in a swing, its trail at its fullest.
void BM_job_scene_swing(benchmark::State& state) {
  Busy b("woodcutter", "medieval", "swing");
  warm(b);
  for (auto _ : state) {
    b.frame();
    benchmark::DoNotOptimize(b.img.constBits());
  }
}
BENCHMARK(BM_job_scene_swing)->Unit(benchmark::kMillisecond);

void BM_job_scene_busy_both_passes(benchmark::State& state) {
  Busy b("miner", "cyber");
  warm(b);
  for (auto _ : state) {
    b.background();
    b.foreground();
    benchmark::DoNotOptimize(b.img.constBits());
  }
}
BENCHMARK(BM_job_scene_busy_both_passes)->Unit(benchmark::kMillisecond);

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

// Ten busy scenes as the widget draws them: each foreground pass into its kept
// layer, then only the parts it changed copied out over the background.
void BM_job_scene_ten(benchmark::State& state) {
  const char* jobs[] = {"woodcutter", "miner",  "fisher", "herbalist", "smith",
                        "alchemist",  "farmer", "cook",   "fighter",   "miner"};
  struct Scene {
    std::unique_ptr<Busy> busy;
    JobLayers layers;
  };
  std::vector<Scene> scenes;
  for (const char* j : jobs) {
    Scene s{std::make_unique<Busy>(j, "stellar"), {}};
    s.layers.resize(QSizeF(W, H), DPR);
    s.layers.background(*s.busy->st.clock, s.busy->look, s.busy->bg);
    s.layers.foreground(*s.busy->st.clock, s.busy->look, s.busy->bg, s.busy->fig);
    scenes.push_back(std::move(s));
  }
  for (auto _ : state) {
    for (auto& s : scenes) {
      Busy& b = *s.busy;
      b.st.hand.add(1 / 60.0);
      b.st.clock->advance(1 / 60.0, true, true);
      s.layers.foreground(*b.st.clock, b.look, b.bg, b.fig);
      QPainter p(&b.img);
      for (const QRect& r : s.layers.parts()) s.layers.draw(p, r);
      benchmark::DoNotOptimize(b.img.constBits());
    }
  }
}
BENCHMARK(BM_job_scene_ten)->Unit(benchmark::kMillisecond);

// The same ten scenes drawn the way the widget used to: the whole kept background
// and a whole foreground painted over it on every frame.
void BM_job_scene_ten_whole(benchmark::State& state) {
  const char* jobs[] = {"woodcutter", "miner",  "fisher", "herbalist", "smith",
                        "alchemist",  "farmer", "cook",   "fighter",   "miner"};
  std::vector<std::unique_ptr<Busy>> scenes;
  for (const char* j : jobs) {
    scenes.push_back(std::make_unique<Busy>(j, "stellar"));
    warm(*scenes.back());
  }
  for (auto _ : state) {
    for (auto& s : scenes) {
      s->st.hand.add(1 / 60.0);
      s->st.clock->advance(1 / 60.0, true, true);
      s->frame();
      benchmark::DoNotOptimize(s->img.constBits());
    }
  }
}
BENCHMARK(BM_job_scene_ten_whole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
