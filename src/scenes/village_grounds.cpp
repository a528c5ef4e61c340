// The village view's ground works: the two roads with the lane and a path from
// every building, the lawn's tufts, pebbles and rocks, the pond beside the dock and
// the wall on the horizon with its towers and trees. Shapes are built at each
// re-layout (in the model); colours are taken at each pass.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "scenes/village_painters.hpp"
#include "scenes/village_wrap.hpp"

namespace tarrowen {

namespace {

void fill(QPainter& p, const QPolygonF& poly, const QColor& col) {
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawPolygon(poly);
}

}  // namespace

// Hills, ground, lawn, the pond's still water, the wall with its trees, props and
// greenery: everything that only changes with the layout, the palette or the
// season, painted once into a layer and blitted.
void GroundPainter::paint(VillagePass& ps) {
  const std::string key = ps.m->layout_mark() + "|" + std::to_string(ps.m->ground_changes()) + "|" +
                          std::to_string(ps.dpr) + "|" + std::to_string(ps.sky.rgba()) + "|" +
                          std::to_string(ps.palette_ground.rgba()) + "|" + std::to_string(int(ps.winter)) +
                          std::to_string(int(ps.xmas)) + "|" + std::to_string(ps.w) + "x" +
                          std::to_string(ps.h);
  const bool keep = VillagePaint::layered(*ps.p);
  if (!keep || key != key_ || band_.isNull()) {
    key_ = keep ? key : std::string();
    if (keep) band_ = VillagePaint::layer_image(ps.w, ps.h, ps.dpr, false);
    std::optional<QPainter> layer;
    if (keep) {
      layer.emplace(&band_);
      layer->setRenderHint(QPainter::Antialiasing, true);
    }
    QPainter& q = keep ? *layer : *ps.p;
    VillagePass lp = ps;
    lp.p = &q;
    const double w = ps.w, g = ps.g;
    const QColor hill =
        ps.night ? Art::lighten(Art::mix(ps.ground, ps.sky, 0.45), 0.06) : Art::mix(ps.ground, ps.sky, 0.7);
    Art::ellipse(q, QPointF(0.25 * w, g + 50), 80, 1, hill);
    Art::ellipse(q, QPointF(0.8 * w, g + 60), 90, 1, hill);
    q.fillRect(QRectF(0, g, w, ps.h - g), ps.ground);
    VillagePaint::paint_lawn(lp);
    VillagePaint::paint_pond(lp, false);
    VillagePaint::paint_wall(lp);
    VillagePaint::paint_props(lp);
    if (!keep) return;
    layer.reset();
    // Split at the horizon: the band above it keeps its alpha (the sky shows
    // between the hills), the part below is opaque and blits as a plain copy.
    const QImage full = band_;
    const int rows = full.height();
    ground_top_ = std::min(rows, VillagePaint::ground_row(g, ps.dpr));
    band_top_ = std::clamp(int(std::floor((g - 32) * ps.dpr)), 0, ground_top_);
    band_ = full.copy(0, band_top_, full.width(), ground_top_ - band_top_);
    ground_ = full.copy(0, ground_top_, full.width(), rows - ground_top_);
    if (VillagePaint::whole_width(w, ps.dpr)) ground_ = ground_.convertToFormat(QImage::Format_RGB32);
    band_.setDevicePixelRatio(1);  // blitted pixel for pixel
    ground_.setDevicePixelRatio(1);
  }
  const QPointF origin = ps.p->deviceTransform().map(QPointF(0, 0));
  if (!band_.isNull()) VillagePaint::blit_layer(ps, origin + QPointF(0, band_top_), band_);
  if (!ground_.isNull()) VillagePaint::blit_layer(ps, origin + QPointF(0, ground_top_), ground_);
  VillagePaint::paint_pond(ps, true);
}

namespace VillagePaint {

void paint_lawn(VillagePass& ps) {
  QPainter& p = *ps.p;
  const QColor ground = ps.ground;
  const QColor road =
      Art::luminance(ground) < 0.3 ? Art::lighten(ground, 0.12) : Art::mix(ground, QColor("#D9C49B"), 0.5);
  for (const auto& band : ps.m->grounds().road_bands) fill(p, band, road);
  for (const auto& path : ps.m->grounds().paths) fill(p, path, road);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Art::darken(road, 0.12), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const auto& edge : ps.m->grounds().road_edges)
    if (edge.size() >= 2) p.drawPolyline(edge.data(), int(edge.size()));
  const double w = ps.w, h = ps.h, g2 = ps.g + 4;
  const auto across = positive(w - 16), down = positive(h - g2 - 12);
  if (across && down) {
    for (int k = 0; k < 16; ++k) {
      const double x = wrap(97.3 * k + 21, *across) + 8, y = g2 + 6 + wrap(37.7 * k, *down);
      if (std::abs(y - (h - 44)) <= 9 || std::abs(y - (h - 100)) <= 7) continue;
      if (k % 4 == 3) {
        Art::ellipse(p, QPointF(x, y), 2.2, 1, Art::darken(ground, 0.2));
        Art::ellipse(p, QPointF(x - 0.6, y - 0.6), 1.3, 1, Art::lighten(ground, 0.15));
      } else {
        Art::tuft(p, QPointF(x, y), 6 + 1.5 * (k % 3), ground);
      }
    }
  }
  const QColor stone = Art::times(Art::mix(QColor("#A7A39B"), ground, 0.25), ps.tint);
  const struct {
    double r, x, y;
  } rocks[3] = {{5, 0.08 * w, h - 7}, {3, 0.08 * w + 8, h - 5}, {4, 0.93 * w, h - 8}};
  for (const auto& rk : rocks) {
    const QPointF at(rk.x, rk.y);
    const double r = rk.r;
    Art::ground_shadow(p, at + QPointF(1, 0.5), 1.1 * r);
    QPolygonF body, facet;
    body << at + QPointF(-r, 0) << at + QPointF(-0.8 * r, -0.7 * r) << at + QPointF(-0.1 * r, -1.05 * r)
         << at + QPointF(0.7 * r, -0.8 * r) << at + QPointF(r, 0);
    facet << at + QPointF(-0.8 * r, -0.7 * r) << at + QPointF(-0.1 * r, -1.05 * r)
          << at + QPointF(0.7 * r, -0.8 * r) << at + QPointF(0.1 * r, -0.45 * r);
    fill(p, body, Art::darken(stone, 0.12));
    fill(p, facet, Art::lighten(stone, 0.1));
  }
}

void paint_pond(VillagePass& ps, bool moving_part) {
  const QRectF& pond = ps.m->plan().pond;
  if (pond.width() <= 0 || pond.height() <= 0) return;
  QPainter& p = *ps.p;
  const double pw = pond.width(), ph = pond.height();
  const QPointF o = pond.topLeft();
  if (moving_part) {
    // Two glints drifting against each other.
    const double s = ps.calm ? 0 : 2 * std::sin(0.8 * ps.t);
    const QPointF c = o + QPointF(0.42 * pw, 0.5 * ph);
    if (!moved(ps, QRectF(c.x() - 12, c.y() - 4, 24, 8))) return;
    p.setPen(QPen(Art::at_alpha(Qt::white, ps.night ? 0.35 : 0.6), 1));
    p.drawLine(c + QPointF(-8 + s, -2), c + QPointF(-1 + s, -2));
    p.drawLine(c + QPointF(4 - s, 2.5), c + QPointF(9 - s, 2.5));
    return;
  }
  const bool stellar = ps.age >= 9;
  QColor water = ps.night ? Art::mix(Art::lighten(ps.sky, 0.12), QColor("#3E6A8A"), 0.5)
                          : Art::mix(Art::mix(QColor("#5E9EC4"), ps.sky, 0.2), ps.ground, 0.1);
  QColor rim = Art::lighten(ps.ground, 0.14);
  if (stellar) {
    water = QColor("#8E6BE0");
    rim = Art::times(QColor("#C9B8FF"), ps.tint);
  } else if (ps.age >= 5) {
    rim = Art::times(QColor("#C9CCD2"), ps.tint);
  } else if (ps.age >= 3) {
    rim = Art::times(QColor("#B8B2A6"), ps.tint);
  }
  const struct {
    QPointF c;
    double r, squash;
  } lobes[2] = {{o + QPointF(0.4 * pw, 0.55 * ph), 0.4 * pw, 0.62},
                {o + QPointF(0.68 * pw, 0.48 * ph), 0.3 * pw, 0.7}};
  for (const auto& l : lobes) Art::ellipse(p, l.c, l.r + 2, l.squash, rim);
  for (const auto& l : lobes) Art::ellipse(p, l.c, l.r, l.squash, water);
  const QColor patch = Art::lighten(water, stellar ? 0.18 : 0.1);
  for (const auto& l : lobes) Art::ellipse(p, l.c + QPointF(-0.12, -0.1) * l.r, 0.7 * l.r, l.squash, patch);
  if (stellar) Art::ellipse(p, pond.center(), pw / 2, 0.5, Art::at_alpha(QColor("#C9A8FF"), 0.12));
  if (ps.age <= 4) {
    p.setPen(QPen(Art::darken(ps.ground, 0.25), 1.1, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 4; ++k) {
      const QPointF from = o + QPointF(0.06 * pw, 0.62 * ph) + QPointF(2.2 * k, 1.5 * (k % 2));
      p.drawLine(from, from + QPointF(-0.6 + 0.4 * k, -7 - 2 * (k % 2)));
    }
    Art::ellipse(p, o + QPointF(0.06 * pw + 2, 0.62 * ph - 8.5), 0.9, 1,
                 Art::times(QColor("#7A5232"), ps.tint));
    for (int k = 0; k < 2; ++k)
      Art::ellipse(p, o + QPointF((0.3 + 0.2 * k) * pw, (0.62 - 0.2 * k) * ph), 2.4, 0.5,
                   Art::times(QColor("#6BAA5A"), ps.tint));
  }
}

void paint_wall(VillagePass& ps) {
  if (ps.m->grounds().wall.empty()) return;
  QPainter& p = *ps.p;
  const QColor base = Art::times(ps.m->grounds().wall_col, ps.tint);
  const QColor glow = Art::at_alpha(QColor(ps.night ? "#9FF0FF" : "#7FE8FF"), 0.75);
  for (const auto& s : ps.m->grounds().wall) {
    switch (s.shade) {
      case WallShade::Face:
        fill(p, s.poly, base);
        break;
      case WallShade::Light:
        fill(p, s.poly, Art::lighten(base, 0.12));
        break;
      case WallShade::Dark:
        fill(p, s.poly, Art::darken(base, 1.6 * Art::SHADE));
        break;
      case WallShade::Side:
        fill(p, s.poly, Art::darken(base, Art::SHADE));
        break;
      case WallShade::Glow:
        fill(p, s.poly, glow);
        break;
    }
  }
  for (const QPointF& t : ps.m->grounds().wall_trees) {
    Art::footprint(p, QRectF(t.x() - 9, t.y() - 26, 18, 26), ps.ground);
    const std::string key = ps.era + "_tree";
    const QImage img = Art::tex(key);
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) continue;
    const double k = std::min(18.0 / img.width(), 28.0 / img.height());
    const QRectF r(t.x() - img.width() * k / 2, t.y() - img.height() * k, img.width() * k, img.height() * k);
    ps.sprites->draw(p, key, r, ps.tint);
    if (ps.xmas) paint_tree_lights(ps, r);
  }
}

void paint_props(VillagePass& ps) {
  QPainter& p = *ps.p;
  auto stand = [&](const std::string& key, const QRectF& box) {
    const QImage img = Art::tex(key);
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) return QRectF();
    const double k = std::min(box.width() / img.width(), box.height() / img.height());
    const QRectF r(box.center().x() - img.width() * k / 2, box.bottom() - img.height() * k, img.width() * k,
                   img.height() * k);
    Art::footprint(p, r, ps.ground);
    ps.sprites->draw(p, key, r, ps.tint);
    return r;
  };
  for (const auto& [key, box] : ps.m->plan().props) stand(key, box);
  for (const auto& [kind, box] : ps.m->plan().cozy) {
    const std::string key = kind == "garden"    ? "cozy_garden"
                            : kind == "flowers" ? (ps.era == "stellar" ? "stellar_bush" : "cozy_flowers")
                                                : ps.era + "_tree";
    const QRectF r = stand(key, box);
    if (ps.xmas && kind == "sapling" && !r.isEmpty()) paint_tree_lights(ps, r);
  }
}

}  // namespace VillagePaint
}  // namespace tarrowen
