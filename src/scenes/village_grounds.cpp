// The village view's ground works: the two roads with the lane and a path from
// every building, the lawn's tufts, pebbles and rocks, the pond beside the dock and
// the wall on the horizon with its towers and trees. Shapes are built at each
// re-layout (in the model); colours are taken at each pass.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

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

QColor road_colour(const QColor& ground, bool winter, bool night) {
  // Sand would vanish on snow: roads there are trodden snow, a cool grey-blue.
  if (winter) return Art::darken(Art::mix(ground, QColor("#8C9CB4"), 0.32), night ? 0.14 : 0);
  // By moonlight a road is a paler track, never sand.
  if (night) return Art::lighten(ground, 0.12);
  return Art::luminance(ground) < 0.3 ? Art::lighten(ground, 0.12) : Art::mix(ground, QColor("#D9C49B"), 0.5);
}

// How far a prop or planting in `box`, and a wall tree at foot t, reach.
QRectF prop_reach(const QRectF& box) {
  // The footprint's worn patch and shadow, the sprite and a sapling's lights.
  const double w = box.width();
  return box.united(QRectF(box.center().x() - 0.7 * w, box.bottom() - 0.5 * w, 1.4 * w, 0.6 * w))
      .adjusted(-2, -5, 2, 2);
}

QRectF tree_reach(QPointF t) { return QRectF(t.x() - 13, t.y() - 32, 26, 35).adjusted(-2, -2, 2, 2); }

}  // namespace

// Hills, ground, lawn, the pond's still water, the wall with its trees, props and
// greenery: everything that only changes with the layout, the palette or the
// season, painted once into a layer and blitted. A new layout that moved only a
// few paths, props or trees (a level rise) is painted again only around them.
void GroundPainter::paint(VillagePass& ps) {
  const std::string key = ps.m->layout_mark() + "|" + key_num(ps.dpr) + "|" + std::to_string(ps.sky.rgba()) +
                          "|" + std::to_string(ps.palette_ground.rgba()) + "|" +
                          std::to_string(int(ps.winter)) + std::to_string(int(ps.xmas)) + "|" +
                          key_num(ps.w) + "x" + key_num(ps.h);
  if (!VillagePaint::layered(*ps.p)) {
    key_.clear();
    draw_under(ps, *ps.p);
    return draw_over(ps, *ps.p, false);
  }
  if (key != key_ || full_.isNull()) {
    key_ = key;
    build(ps);
  } else if (ps.m->ground_changes() != changes_) {
    const auto damage = VillagePaint::ground_damage(plan_, grounds_, ps.m->plan(), ps.m->grounds());
    // Patches land on whole device pixels only at a whole ratio.
    if (damage && ps.dpr == std::round(ps.dpr))
      patch(ps, *damage);
    else
      build(ps);
  }
  const QPointF origin = ps.p->deviceTransform().map(QPointF(0, 0));
  if (!band_.isNull()) VillagePaint::blit_layer(ps, origin + QPointF(0, band_top_), band_);
  if (!ground_.isNull()) VillagePaint::blit_layer(ps, origin + QPointF(0, ground_top_), ground_);
  VillagePaint::paint_pond(ps, true);
}

void GroundPainter::draw_under(VillagePass& ps, QPainter& q) {
  VillagePass lp = ps;
  lp.p = &q;
  const double w = ps.w, g = ps.g;
  const QColor hill =
      ps.night ? Art::lighten(Art::mix(ps.ground, ps.sky, 0.45), 0.06) : Art::mix(ps.ground, ps.sky, 0.7);
  Art::ellipse(q, QPointF(0.25 * w, g + 50), 80, 1, hill);
  Art::ellipse(q, QPointF(0.8 * w, g + 60), 90, 1, hill);
  q.fillRect(QRectF(0, g, w, ps.h - g), ps.ground);
  // A treeline far off along the horizon, fading down into the ground: the
  // field meets the hills without a hard edge.
  QColor leaf = VillagePaint::leaf_colour(ps);
  if (ps.winter) leaf = Art::mix(leaf, ps.ground, 0.6);
  const QColor near = Art::darken(Art::mix(ps.ground, leaf, 0.3), 0.03), far = Art::mix(near, hill, 0.45);
  QLinearGradient fade(0, g, 0, g + 10);
  fade.setColorAt(0, Art::at_alpha(near, 0.7));
  fade.setColorAt(1, Art::at_alpha(near, 0));
  q.fillRect(QRectF(0, g, w, 10), fade);
  for (int row = 0; row < 2; ++row) {
    const QColor& col = row == 0 ? far : near;
    for (double x = -4 + 3 * row; x < w + 8; x += 4.5) {
      // Clumps and gaps, not a hedge.
      const double k = 0.5 + 0.25 * (std::sin(0.21 * x + row) + std::sin(0.067 * x + 1.7 * row));
      const double r = (row == 0 ? 1 + 6 * k * k : 0.6 + 3.6 * k * k);
      if (r < 1.2) continue;
      Art::ellipse(q, QPointF(x, g + 1 + 1.5 * row), r, 0.7, col);
    }
  }
  VillagePaint::paint_roads(lp);
}

void GroundPainter::draw_over(VillagePass& ps, QPainter& q, bool kept_edges) {
  VillagePass lp = ps;
  lp.p = &q;
  // The road edges are long strokes, the dearest shapes of the layer: stroked once.
  if (kept_edges && !edges_.isNull())
    VillagePaint::paint_lawn(lp, &edges_, q.deviceTransform().map(QPointF(0, 0)) + QPointF(0, edges_top_));
  else
    VillagePaint::paint_lawn(lp);
  VillagePaint::paint_pond(lp, false);
  VillagePaint::paint_wall(lp);
  VillagePaint::paint_props(lp);
}

void GroundPainter::keep_layout(const VillagePass& ps) {
  changes_ = ps.m->ground_changes();
  plan_ = ps.m->plan();
  grounds_ = ps.m->grounds();
}

void GroundPainter::build(VillagePass& ps) {
  keep_layout(ps);
  full_ = VillagePaint::layer_image(ps.w, ps.h, ps.dpr, false);
  edges_ = QImage();
  double top = 1e9, bottom = -1e9;
  for (const auto& edge : ps.m->grounds().road_edges)
    for (const QPointF& pt : edge) top = std::min(top, pt.y()), bottom = std::max(bottom, pt.y());
  if (top <= bottom) {
    // Stroked on a layer of their own the size of the whole, then cut to their rows.
    QImage all = VillagePaint::layer_image(ps.w, ps.h, ps.dpr, false);
    {
      QPainter q(&all);
      q.setRenderHint(QPainter::Antialiasing, true);
      VillagePass lp = ps;
      lp.p = &q;
      VillagePaint::paint_road_edges(lp);
    }
    edges_top_ = std::clamp(int(std::floor((top - 3) * ps.dpr)), 0, all.height());
    const int end = std::clamp(int(std::ceil((bottom + 3) * ps.dpr)), edges_top_, all.height());
    edges_ = all.copy(0, edges_top_, all.width(), end - edges_top_);
    edges_.setDevicePixelRatio(1);
  }
  {
    QPainter q(&full_);
    q.setRenderHint(QPainter::Antialiasing, true);
    draw_under(ps, q);
    q.end();
    under_ = full_.copy();
    q.begin(&full_);
    q.setRenderHint(QPainter::Antialiasing, true);
    draw_over(ps, q, true);
  }
  // Split at the horizon: the band above it keeps its alpha (the sky shows
  // between the hills), the part below is opaque and blits as a plain copy.
  const int rows = full_.height();
  ground_top_ = std::min(rows, VillagePaint::ground_row(ps.g, ps.dpr));
  band_top_ = std::clamp(int(std::floor((ps.g - 32) * ps.dpr)), 0, ground_top_);
  band_ = full_.copy(0, band_top_, full_.width(), ground_top_ - band_top_);
  ground_ = full_.copy(0, ground_top_, full_.width(), rows - ground_top_);
  if (VillagePaint::whole_width(ps.w, ps.dpr)) ground_ = ground_.convertToFormat(QImage::Format_RGB32);
  band_.setDevicePixelRatio(1);  // blitted pixel for pixel
  ground_.setDevicePixelRatio(1);
}

void GroundPainter::patch(VillagePass& ps, const std::vector<QRectF>& damage) {
  keep_layout(ps);
  const int k = int(ps.dpr);
  // In view pixels, each a whole number of device pixels, none overlapping.
  std::vector<QRect> rough;
  for (const QRectF& r : damage) rough.push_back(r.toAlignedRect());
  const std::vector<QRect> parts =
      VillagePaint::coarse(rough, QRect(0, 0, full_.width() / k, full_.height() / k));
  const auto dev = [k](const QRect& r) { return QRect(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  // What lies under the paths is kept as it was; the rest is painted over it again.
  for (const QRect& r : parts) {
    const QRect d = dev(r);
    for (int y = d.top(); y <= d.bottom(); ++y)
      std::memcpy(full_.scanLine(y) + size_t(d.x()) * 4, under_.constScanLine(y) + size_t(d.x()) * 4,
                  size_t(d.width()) * 4);
  }
  {
    QPainter q(&full_);
    q.setRenderHint(QPainter::Antialiasing, true);
    for (const QRect& r : parts) {
      q.setClipRect(r);
      draw_over(ps, q, true);
    }
  }
  // The same pixels into the two halves (opaque pixels read the same in both formats).
  for (const QRect& r : parts) {
    const QRect d = dev(r);
    for (int y = d.top(); y <= d.bottom(); ++y) {
      QImage& half = y < ground_top_ ? band_ : ground_;
      const int row = y - (y < ground_top_ ? band_top_ : ground_top_);
      if (row < 0 || row >= half.height()) continue;
      std::memcpy(half.scanLine(row) + size_t(d.x()) * 4, full_.constScanLine(y) + size_t(d.x()) * 4,
                  size_t(d.width()) * 4);
    }
  }
}

namespace VillagePaint {

std::optional<std::vector<QRectF>> ground_damage(const LayoutPlan& was, const VillageGrounds& had,
                                                 const LayoutPlan& now, const VillageGrounds& has) {
  const auto same_wall = [&] {
    if (had.wall.size() != has.wall.size()) return false;
    for (size_t i = 0; i < had.wall.size(); ++i)
      if (had.wall[i].shade != has.wall[i].shade || had.wall[i].poly != has.wall[i].poly) return false;
    return true;
  };
  if (was.era != now.era || was.wall != now.wall || was.pond != now.pond ||
      had.road_edges != has.road_edges || had.road_bands != has.road_bands || had.wall_col != has.wall_col ||
      had.wall_style != has.wall_style || had.paths.size() != has.paths.size() ||
      was.props.size() != now.props.size() || was.cozy.size() != now.cozy.size() ||
      had.wall_trees.size() != has.wall_trees.size() || !same_wall())
    return std::nullopt;
  std::vector<QRectF> out;
  for (size_t i = 0; i < had.paths.size(); ++i)
    if (had.paths[i] != has.paths[i])
      for (const QPolygonF* path : {&had.paths[i], &has.paths[i]})
        out.push_back(path->boundingRect().adjusted(-2, -2, 2, 2));
  for (const auto* list : {&std::as_const(was.props), &std::as_const(was.cozy)}) {
    const auto& other = list == &was.props ? now.props : now.cozy;
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i] != other[i]) {
        out.push_back(prop_reach((*list)[i].second));
        out.push_back(prop_reach(other[i].second));
      }
  }
  for (size_t i = 0; i < had.wall_trees.size(); ++i)
    if (had.wall_trees[i] != has.wall_trees[i]) {
      out.push_back(tree_reach(had.wall_trees[i]));
      out.push_back(tree_reach(has.wall_trees[i]));
    }
  return out;
}

void paint_roads(VillagePass& ps) {
  const QColor road = road_colour(ps.ground, ps.winter, ps.night);
  for (const auto& band : ps.m->grounds().road_bands) fill(*ps.p, band, road);
}

void paint_road_edges(VillagePass& ps) {
  QPainter& p = *ps.p;
  p.setBrush(Qt::NoBrush);
  // Trodden snow has soft edges.
  const QColor line = Art::darken(road_colour(ps.ground, ps.winter, ps.night), 0.12);
  p.setPen(QPen(ps.winter ? Art::at_alpha(line, 0.55) : line, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const auto& edge : ps.m->grounds().road_edges)
    if (edge.size() >= 2) p.drawPolyline(edge.data(), int(edge.size()));
}

void paint_lawn(VillagePass& ps, const QImage* edges, QPointF edges_at) {
  QPainter& p = *ps.p;
  const QColor ground = ps.ground;
  const QColor road = road_colour(ground, ps.winter, ps.night);
  for (const auto& path : ps.m->grounds().paths) fill(p, path, road);
  if (edges) {
    // The same pixels as stroking them here: each lands once, over what lies below.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Art::darken(road, 0.12), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    VillageSprites::blit(p, edges_at, *edges);
  } else {
    paint_road_edges(ps);
  }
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
  // On snow the light bank would melt into the ground: a trodden one.
  QColor rim = ps.winter ? road_colour(ps.ground, true, ps.night) : Art::lighten(ps.ground, 0.14);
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
