// The village view's ground works: the two roads with the lane and a path from
// every building, the lawn's tufts, pebbles and rocks, the pond beside the dock and
// the wall on the horizon with its towers and trees. Shapes are built at each
// re-layout; colours are taken at each pass.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "scenes/village_view.hpp"
#include "scenes/village_wrap.hpp"

namespace tarrowen {

namespace {

// The average colour of a sprite over every third row and column, opaque pixels only.
QColor sprite_colour(std::string_view key, const QColor& fallback) {
  const QImage src = Art::tex(key);
  if (src.isNull()) return fallback;
  const QImage img = src.convertToFormat(QImage::Format_ARGB32);
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 0; y < img.height(); y += 3) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); x += 3) {
      if (qAlpha(row[x]) <= 229) continue;  // alpha above 0.9
      r += qRed(row[x]);
      g += qGreen(row[x]);
      b += qBlue(row[x]);
      ++n;
    }
  }
  if (n == 0) return fallback;
  return QColor(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n)));
}

void fill(QPainter& p, const QPolygonF& poly, const QColor& col) {
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawPolygon(poly);
}

QPolygonF box_poly(double x0, double y0, double x1, double y1) {
  QPolygonF q;
  q << QPointF(x0, y0) << QPointF(x1, y0) << QPointF(x1, y1) << QPointF(x0, y1);
  return q;
}

}  // namespace

// ---- shapes, at re-layout ----

void VillageView::build_roads(const Pass& ps) {
  const double w = ps.w, h = ps.h;
  for (auto& e : road_edges_) e.clear();
  road_bands_.clear();
  paths_.clear();
  for (int road = 0; road < 2; ++road) {
    const auto [x0, x1] = plan_.roads[size_t(road)];
    if (!(x0 < x1)) continue;
    const double s = Layout::road_half(road);
    auto& top = road_edges_[size_t(2 * road)];
    auto& bottom = road_edges_[size_t(2 * road + 1)];
    for (int i = 0; i <= 24; ++i) {
      const double x = x0 + (x1 - x0) * i / 24.0;
      const double y = Layout::road_y(road, x, w, h);
      double t = 1;
      // An end inside the picture narrows the road toward it.
      if (x0 > 0.5) t = std::min(t, 0.35 + 0.65 * std::clamp((x - x0) / 10, 0.0, 1.0));
      if (x1 < w - 0.5) t = std::min(t, 0.35 + 0.65 * std::clamp((x1 - x) / 10, 0.0, 1.0));
      top.emplace_back(x, y - s * t);
      bottom.emplace_back(x, y + (s + 0.8 * std::cos(0.9 * i + road)) * t);
    }
    QPolygonF band(top.begin(), top.end());
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) band << *it;
    road_bands_.push_back(band);
  }
  auto six = [](double x, double y0, double m, double y1, double q0, double q1, double q2) {
    QPolygonF poly;
    poly << QPointF(x - q0, y0) << QPointF(x + q0, y0) << QPointF(x + q1, m) << QPointF(x + q2, y1)
         << QPointF(x - q2, y1) << QPointF(x - q1, m);
    return poly;
  };
  if (!road_edges_[2].empty()) {
    const double lx = Layout::at_x(Layout::LANE_AT, w);
    const double a = edge_y(3, lx) - 1.5, b = edge_y(0, lx) + 2;
    paths_.push_back(six(lx, a, (a + b) / 2, b, 4, 5, 9));
  }
  for (size_t i = 0; i < plan_.names.size(); ++i) {
    const QRectF& r = plan_.rects[i];
    const double width = r.width();
    QPointF d(r.center().x(), r.bottom() - 0.12 * width);
    const double q = std::clamp(0.08 * width, 2.0, 3.0);
    double e = 0;
    switch (plan_.depth[i]) {
      case Layout::ROW_FRONT:
        e = edge_y(1, d.x()) - 2;
        d.setY(r.bottom() - 0.3 * width);  // the path leaves the back and climbs to the road
        break;
      case Layout::ROW_BACK:
        e = edge_y(0, d.x()) + 2;
        break;
      default:
        e = edge_y(2, d.x()) + 1.5;
        break;
    }
    if (std::abs(d.y() - e) < 2) continue;
    paths_.push_back(six(d.x(), d.y(), d.y() + 0.7 * (e - d.y()), e, q, q + 1, 6));
  }
}

double VillageView::edge_y(int edge, double x) const {
  const auto& pts = road_edges_[size_t(edge)];
  if (pts.empty()) return height();
  if (pts.size() == 1) return pts[0].y();
  if (x < pts[0].x()) {
    const QPointF a = pts[0], b = pts[1];
    return b.x() == a.x() ? a.y() : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
  }
  for (size_t i = 1; i < pts.size(); ++i) {
    if (x > pts[i].x()) continue;
    const QPointF a = pts[i - 1], b = pts[i];
    return b.x() == a.x() ? b.y() : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
  }
  return pts.back().y();
}

void VillageView::build_wall(const Pass& ps) {
  wall_.clear();
  if (!plan_.wall) return;
  wall_style_ = ps.age == 0 ? 0 : (ps.age <= 4 ? 1 : (ps.age <= 6 ? 2 : 3));
  const bool soft = wall_style_ <= 1;
  QColor col = sprite_colour(ps.era + "_walls", QColor("#A89A86"));
  if (soft) col = Art::mix(col, ps.palette_ground, 0.25);
  wall_col_ = col;
  const double hw = soft ? 0.7 * Layout::WALL_H : Layout::WALL_H;
  const double th = soft ? 0.75 * Layout::WALL_TOWER_H : Layout::WALL_TOWER_H;
  const double yb = ps.h - Layout::WALL_UP, x0 = Layout::WALL_END + 8, x1 = ps.w - Layout::WALL_END - 8;
  if (!(x0 < x1)) return;
  const double top = yb - hw;
  auto add = [&](const QPolygonF& poly, Shade s) { wall_.push_back({poly, s}); };
  auto box = [&](double l, double t, double r, double b) {
    add(box_poly(l, t, r, b), Shade::Face);
    add(box_poly(l + 0.62 * (r - l), t, r, b), Shade::Side);
    add(box_poly(l, t, r, t + 1), Shade::Light);
  };
  box(x0 - 4, yb - 0.6 * hw, x0, yb);
  box(x0 - 8, yb - 0.3 * hw, x0 - 4, yb);
  box(x1, yb - 0.6 * hw, x1 + 4, yb);
  box(x1 + 4, yb - 0.3 * hw, x1 + 8, yb);
  box(x0, top, x1, yb);
  switch (wall_style_) {
    case 0:
      for (double x = x0; x < x1; x += 3.6) {
        QPolygonF stake;
        stake << QPointF(x, yb) << QPointF(x + 3.2, yb) << QPointF(x + 3.2, top) << QPointF(x + 1.6, top - 3)
              << QPointF(x, top);
        add(stake, Shade::Face);
        add(box_poly(x + 2.4, top, x + 3.2, yb), Shade::Dark);
      }
      break;
    case 1: {
      add(box_poly(x0, top + hw / 2 - 0.35, x1, top + hw / 2 + 0.35), Shade::Dark);
      int k = 0;
      for (double x = x0 + 3; x < x1; x += 7, ++k) {
        if (k % 2 == 0)
          add(box_poly(x + 3, top + hw / 2, x + 3.7, yb), Shade::Dark);
        else
          add(box_poly(x, top, x + 0.7, top + hw / 2), Shade::Dark);
        add(box_poly(x, top - 3, x + 3.8, top), Shade::Face);
        add(box_poly(x, top - 3, x + 3.8, top - 2.1), Shade::Light);
      }
      break;
    }
    case 2:
      for (double d : {2.0, 4.2, 6.4}) add(box_poly(x0, top + d, x1, top + d + 0.5), Shade::Dark);
      add(box_poly(x0, top - 4, x1, top - 3.2), Shade::Dark);
      for (double x = x0 + 2; x < x1; x += 5) add(box_poly(x, top - 4, x + 0.9, top), Shade::Dark);
      break;
    default:
      for (double x = x0 + 10; x < x1; x += 14) add(box_poly(x, top, x + 0.8, yb), Shade::Dark);
      add(box_poly(x0, top - 3, x1, top - 0.8), Shade::Glow);
      break;
  }
  add(box_poly(x0, top, x1, top + 1.2), Shade::Light);
  for (double tx : Layout::wall_towers(ps.w)) {
    const double l = tx - 4.5, r = tx + 4.5, tt = yb - th;
    box(l, tt, r, yb);
    switch (wall_style_) {
      case 0: {
        QPolygonF roof;
        roof << QPointF(l - 1.5, tt) << QPointF(r + 1.5, tt) << QPointF(tx, tt - 4);
        add(roof, Shade::Dark);
        break;
      }
      case 1:
        for (int m = 0; m < 3; ++m) add(box_poly(l + 3.4 * m, tt - 2.5, l + 3.4 * m + 2.2, tt), Shade::Face);
        add(box_poly(l, tt + 0.45 * th, r, tt + 0.45 * th + 0.7), Shade::Dark);
        break;
      case 2:
        add(box_poly(l - 1, tt - 1.5, r + 1, tt + 0.3), Shade::Light);
        break;
      default:
        add(box_poly(tx - 1.2, tt - 3, tx + 1.2, tt), Shade::Glow);
        break;
    }
  }
}

// ---- painting, at each pass ----

void VillageView::paint_lawn(Pass& ps) {
  QPainter& p = *ps.p;
  const QColor ground = ps.ground;
  const QColor road =
      Art::luminance(ground) < 0.3 ? Art::lighten(ground, 0.12) : Art::mix(ground, QColor("#D9C49B"), 0.5);
  for (const auto& band : road_bands_) fill(p, band, road);
  for (const auto& path : paths_) fill(p, path, road);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Art::darken(road, 0.12), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const auto& edge : road_edges_)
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

void VillageView::paint_pond(Pass& ps, bool moving_part) {
  const QRectF& pond = plan_.pond;
  if (pond.width() <= 0 || pond.height() <= 0) return;
  QPainter& p = *ps.p;
  const double pw = pond.width(), ph = pond.height();
  const QPointF o = pond.topLeft();
  if (moving_part) {
    // Two glints drifting against each other.
    const double s = ps.calm ? 0 : 2 * std::sin(0.8 * ps.t);
    const QPointF c = o + QPointF(0.42 * pw, 0.5 * ph);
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

void VillageView::paint_wall(Pass& ps) {
  if (wall_.empty()) return;
  QPainter& p = *ps.p;
  const QColor base = Art::times(wall_col_, ps.tint);
  const QColor glow = Art::at_alpha(QColor(ps.night ? "#9FF0FF" : "#7FE8FF"), 0.75);
  for (const auto& s : wall_) {
    switch (s.shade) {
      case Shade::Face:
        fill(p, s.poly, base);
        break;
      case Shade::Light:
        fill(p, s.poly, Art::lighten(base, 0.12));
        break;
      case Shade::Dark:
        fill(p, s.poly, Art::darken(base, 1.6 * Art::SHADE));
        break;
      case Shade::Side:
        fill(p, s.poly, Art::darken(base, Art::SHADE));
        break;
      case Shade::Glow:
        fill(p, s.poly, glow);
        break;
    }
  }
  for (const QPointF& t : wall_trees_) {
    Art::footprint(p, QRectF(t.x() - 9, t.y() - 26, 18, 26), ps.ground);
    const std::string key = ps.era + "_tree";
    const QImage img = Art::tex(key);
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) continue;
    const double k = std::min(18.0 / img.width(), 28.0 / img.height());
    const QRectF r(t.x() - img.width() * k / 2, t.y() - img.height() * k, img.width() * k, img.height() * k);
    sprites_.draw(p, key, r, ps.tint);
    if (ps.xmas) paint_tree_lights(ps, r);
  }
}

}  // namespace tarrowen
