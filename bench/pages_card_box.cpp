// A Work card's box (rounded border, fill and soft shadow) painted at a phone's
// pixel ratio of 3, warm: shape by shape as it used to be, copied from its kept
// picture whole, and copied only where a label inside it or its foot asked to repaint; and
// cold, at a size never seen before.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "core/eras.hpp"
#include "ui/style_box.hpp"
#include "ui/ui_theme.hpp"

namespace {

using namespace tarrowen;

constexpr double DPR = 3.0;

StyleBox card() {
  UiTheme::install(UiTheme::build(Eras::ERAS[0].palette));
  const ThemeVariation* v = UiTheme::current().variation(QStringLiteral("Card"));
  return v ? v->box : UiTheme::current().panel;
}

template <typename Paint>
void run(benchmark::State& state, Paint paint, QRect clip = {}) {
  const StyleBox box = card();
  QImage img(int(400 * DPR), int(200 * DPR), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(DPR);
  img.fill(Qt::white);
  const QRectF r = QRectF(0, 0, 400, 200).marginsRemoved(shadow_pad(box).toMarginsF());
  for (auto _ : state) {
    QPainter p(&img);
    if (!clip.isNull()) p.setClipRect(clip);
    paint(p, r, box);
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
}

void BM_CardBoxShapes(benchmark::State& state) { run(state, paint_box_shapes); }
void BM_CardBoxKept(benchmark::State& state) { run(state, paint_box); }
void BM_CardBoxShapesLabelPart(benchmark::State& state) {
  run(state, paint_box_shapes, QRect(40, 60, 120, 24));
}
void BM_CardBoxKeptLabelPart(benchmark::State& state) { run(state, paint_box, QRect(40, 60, 120, 24)); }
// The card's foot across its whole width: its row of buttons, or the band a toast
// fading over it uncovers in every frame.
void BM_CardBoxKeptFoot(benchmark::State& state) { run(state, paint_box, QRect(0, 150, 400, 50)); }

// A box of a size not seen before (a toast with a longer text, a sheet growing):
// its shadow and its kept picture are made, then it is copied once.
void BM_CardBoxNewSize(benchmark::State& state) {
  const StyleBox box = card();
  QImage img(int(400 * DPR), int(400 * DPR), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(DPR);
  int h = 100;
  for (auto _ : state) {
    h = h >= 380 ? 100 : h + 1;  // more sizes than the caches hold
    QPainter p(&img);
    paint_box(p, QRectF(8, 8, 358, h), box);
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
}

BENCHMARK(BM_CardBoxShapes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardBoxNewSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardBoxKept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardBoxShapesLabelPart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardBoxKeptLabelPart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardBoxKeptFoot)->Unit(benchmark::kMicrosecond);

}  // namespace
