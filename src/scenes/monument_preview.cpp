/*
 * Keeps the chosen age and its standing flag, and draws them from back to front. show_era stores
 * both and schedules a repaint; paintEvent later hands them to paint_scene with the palette live
 * at that moment. paint_scene reads no members, so it can draw on any painter.
 */
#include "scenes/monument_preview.hpp"

#include <QPainter>

#include "scenes/art.hpp"
#include "scenes/layout.hpp"

namespace tarrowen {

MonumentPreview::MonumentPreview(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setMinimumHeight(84);
}

void MonumentPreview::show_era(const std::string& era, bool standing) {
  // A new widget holds an empty era and false, so passing those first counts no redraw.
  if (era == era_ && standing == standing_) return;
  era_ = era;
  standing_ = standing;
  ++redraws_;
  update();
}

void MonumentPreview::paintEvent(QPaintEvent*) {
  if (era_.empty()) return;
  QPainter p(this);
  paint_scene(p, size(), era_, standing_, Art::live_palette());
}

void MonumentPreview::paint_scene(QPainter& p, QSizeF size, const std::string& era, bool standing,
                                  const Art::ScenePalette& palette) {
  const double w = size.width(), h = size.height();
  QColor sky = palette.sky;
  if (!sky.isValid()) sky = palette.panel_light;
  if (!sky.isValid()) sky = QColor("#F6EEE1");
  QColor ground = palette.ground;
  if (!ground.isValid()) ground = QColor("#9FCB7E");
  // Mixed only after the fallbacks, so both colours are valid here.
  const QColor tint = Art::tint(sky, ground);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  Art::sky(p, size, sky);
  p.fillRect(QRectF(0, 0.4 * h, w, 0.6 * h), ground);
  p.fillRect(QRectF(0, h - 8, w, 8), Art::darken(ground, Art::SHADE * 0.6));
  const double mid = 0.5 * w, base = h - 9;
  struct Item {
    const char* role;
    double cx, bottom, bw, bh;
    bool skirt, shrine;
  };
  // Offsets are fixed pixels from the middle: at width 300, house2's box spans 202 to 250; below
  // width 200 it would overrun the right edge.
  const Item items[] = {{"house1", mid - 74, base - 4, 44, 34, true, false},
                        {"house2", mid + 76, base - 4, 48, 36, true, false},
                        {"shrine", mid, base, 72, 58, false, true}};
  for (const Item& it : items) {
    const std::string key = era + "_" + it.role;
    const QSizeF sz = Layout::fit_size(key, it.bw, it.bh);
    // A role with no fitted size is skipped; the others still draw.
    if (sz.width() <= 0) continue;
    const QRectF r(it.cx - sz.width() / 2, it.bottom - sz.height(), sz.width(), sz.height());
    Art::footprint(p, r, ground);
    Art::draw_tinted(p, r, Art::tex(key), it.shrine && !standing ? Art::at_alpha(tint, 0.3) : tint);
    if (it.skirt) Art::skirt(p, r, Art::darken(ground, 0.06));
  }
  QColor panel = palette.panel;
  // Comes last, over everything already painted at the corners.
  Art::round_corners(p, size, panel.isValid() ? panel : QColor(Qt::white), 10);
  p.restore();
}

}  // namespace tarrowen
