/*
 * Turns an era, building levels and a villager count into one fixed picture of the village, and
 * answers taps against it. plan() works in stages through a shared Ctx: it fits sprites onto the
 * table's spots, then ghosts, then sorts the items and derives roads and paths from them. Props,
 * gardens and nooks come last, because prop_clear() tests them against what those stages left in
 * the Ctx. Heights named `up` count from the bottom edge of the picture, while rectangles have y
 * growing downward, hence the many H - up. There is no randomness, so equal inputs and sprite
 * sizes give equal plans.
 */
#include "scenes/layout.hpp"

#include <algorithm>
#include <cmath>

#include "core/defs.hpp"
#include "core/rng.hpp"

namespace tarrowen::Layout {

namespace {

QSizeF image_size(std::string_view name, const SpriteSizes& sizes) {
  if (sizes) return sizes(name);
  const QImage img = Art::tex(name);
  // A missing sprite gives the default QSizeF, which is -1 by -1 and not zero, so callers test for
  // a width above 0.
  return img.isNull() ? QSizeF() : QSizeF(img.size());
}

// Overlap of positive area; rectangles that only touch do not overlap.
bool overlaps(const QRectF& a, const QRectF& b) {
  // The strict comparison also means that a rectangle of zero width or height overlaps nothing.
  return std::min(a.right(), b.right()) > std::max(a.left(), b.left()) &&
         std::min(a.bottom(), b.bottom()) > std::max(a.top(), b.top());
}

QRectF grown(const QRectF& r, double g) { return r.adjusted(-g, -g, g, g); }

// Half open: the left and top edges belong to the rectangle, the right and bottom ones do not.
bool holds(const QRectF& r, QPointF p) {
  return r.left() <= p.x() && p.x() < r.right() && r.top() <= p.y() && p.y() < r.bottom();
}

// The limits equal ROAD_UP and BACK_ROAD_UP, so a row says which roads a foot stands between: up
// 14 is in front of the front road, 70 between the two, 116 behind the back street.
int row_of(double up) { return up < 44 ? ROW_FRONT : (up < 100 ? ROW_BACK : ROW_FAR); }

struct Item {
  std::string name;
  QRectF rect;
  int row;
};

// What is already standing while a plan is built. prop_clear() believes whatever is in here, so
// roads, paths, items and ghosts must be complete before the first call of fill().
struct Ctx {
  QSizeF area;
  std::vector<Item> items;
  std::vector<QRectF> paths;
  std::vector<QRectF> ghosts;  ///< buildings on sale: nothing is planted in them
  QRectF pond;
  bool wall = false;
  bool back_street = false;
  std::array<std::pair<double, double>, 2> roads;
};

// The road is a wave, so its height is taken at five points across the rectangle. With the margin
// of 3 the front road blocks 10 pixels to either side of its centre line.
bool on_road(const Ctx& c, const QRectF& r) {
  for (int which = 0; which < 2; ++which) {
    const auto [x0, x1] = c.roads[size_t(which)];
    // An absent road has its start at or past its end, as in (1, 0).
    if (x0 >= x1) continue;
    const double band = road_half(which) + 3;
    for (double f : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const double x = r.left() + r.width() * f;
      if (x < x0 - 3 || x > x1 + 3) continue;
      const double y = road_y(which, x, c.area.width(), c.area.height());
      if (r.bottom() > y - band && r.top() < y + band) return true;
    }
  }
  return false;
}

// Whether a small planting may stand at r. Lane, pond, wall and paths must stay 3 away, placed
// items 4 and ghosts 2.
bool prop_clear(const Ctx& c, const QRectF& r) {
  const double w = c.area.width(), h = c.area.height();
  const QRectF g = grown(r, 3);
  if (r.top() < h - HORIZON_UP + HORIZON_GAP) return false;
  if (c.back_street) {
    // lane_rect() reads nothing but the roads of a plan, so a temporary one carrying them is
    // enough.
    LayoutPlan tmp;
    tmp.roads = c.roads;
    if (overlaps(g, lane_rect(tmp, c.area))) return false;
  }
  if (!c.pond.isEmpty() && overlaps(g, c.pond)) return false;
  if (c.wall && overlaps(g, wall_rect(QSizeF(w, h)))) return false;
  if (on_road(c, r)) return false;
  for (const auto& p : c.paths)
    if (overlaps(g, p)) return false;
  for (const auto& it : c.items)
    if (overlaps(r, grown(it.rect, 4))) return false;
  for (const auto& gh : c.ghosts)
    if (overlaps(r, grown(gh, 2))) return false;
  return true;
}

// Takes candidates in order until `want` are placed; kinds cycle through `kinds`.
std::vector<std::pair<std::string, QRectF>> fill(const Ctx& c, const std::vector<QPointF>& spots, QSizeF box,
                                                 const std::vector<std::string>& kinds, int want,
                                                 const std::vector<QRectF>& taken) {
  std::vector<std::pair<std::string, QRectF>> out;
  const double w = c.area.width(), h = c.area.height();
  for (const QPointF& s : spots) {
    if (int(out.size()) >= want) break;
    // A spot is an x fraction and the height of the box's foot above the bottom edge.
    const double cx = at_x(s.x(), w);
    const QRectF r(cx - box.width() / 2, h - s.y() - box.height(), box.width(), box.height());
    if (!prop_clear(c, r)) continue;
    const QRectF g = grown(r, 2);
    bool free = true;
    for (const auto& t : taken) free = free && !overlaps(g, t);
    for (const auto& o : out) free = free && !overlaps(g, o.second);
    if (!free) continue;
    // The kind follows the number placed, not the number tried, so a rejected spot does not use
    // one up: three props of two kinds come out as first, second, first. `kinds` must not be
    // empty.
    out.emplace_back(kinds[out.size() % kinds.size()], r);
  }
  return out;
}

}  // namespace

double at_x(double f, double w) { return MARGIN + (w - 2 * MARGIN) * f; }
double horizon(double h) { return h - HORIZON_UP; }

// Front and back differ in wave height and phase, so they do not run parallel. The front line
// stays within 4 of h - 44 and the back one within 3 of h - 100; w must not be zero.
double road_y(int which, double x, double w, double h) {
  const double up = which == 0 ? ROAD_UP : BACK_ROAD_UP;
  const double wave = which == 0 ? 4 : 3, phase = which == 0 ? 0.4 : 2.2;
  return h - up + wave * std::sin(2 * M_PI * 1.15 * x / w + phase);
}

double road_half(int which) { return which == 0 ? ROAD_HALF : BACK_ROAD_HALF; }

std::vector<double> wall_towers(double w) { return {w * 0.25, w * 0.5, w * 0.75}; }

QRectF wall_rect(QSizeF area) {
  const double h = area.height();
  return QRectF(QPointF(6, h - WALL_UP - 21), QPointF(area.width() - 6, h - WALL_UP));
}

// Runs from centre line to centre line, so both ends lie under the roads it joins. Only the back
// street is checked; plan() gives the front road a stretch about the heart in any case.
QRectF lane_rect(const LayoutPlan& plan, QSizeF area) {
  const auto [x0, x1] = plan.roads[1];
  if (x0 >= x1) return {};
  const double w = area.width(), h = area.height();
  const double lx = at_x(LANE_AT, w);
  const double top = road_y(1, lx, w, h), bottom = road_y(0, lx, w, h);
  return QRectF(QPointF(lx - 9, top), QPointF(lx + 9, bottom));
}

// Villagers alternate between the homes, even indices in the first; a lone villager lives there
// too.
int home_of(int i, int n) { return n <= 1 ? 0 : i % 2; }

QSizeF fit_size(std::string_view name, double max_w, double max_h, const SpriteSizes& sizes) {
  const QSizeF s = image_size(name, sizes);
  if (s.width() <= 0 || s.height() <= 0) return {0, 0};
  // The smaller ratio keeps the proportions: a 20 by 10 sprite in a 40 by 34 box scales by min(2,
  // 3.4) = 2 to 40 by 20.
  const double k = std::min(max_w / s.width(), max_h / s.height());
  return s * k;
}

QSizeF grow(QSizeF box, int64_t level) {
  // Level 4 gives 0.7 + 0.15 = 0.85 of the height. Levels below 1 count as level 1.
  const double f = std::min(1.0, 0.7 + 0.05 * double(std::max<int64_t>(0, level - 1)));
  return QSizeF(box.width(), box.height() * f);
}

std::pair<std::vector<double>, double> lane(const std::vector<double>& widths, double avail) {
  double total = 0;
  for (double w : widths) total += w;
  const double n = double(widths.size());
  // The spare width is shared among the gaps and both ends, within GAP_MIN and GAP_MAX. Two items
  // of 40 in 100 get a gap of 20 / 3 = 6.7 and keep their size.
  const double gap = std::min(std::max((avail - total) / (n + 1), GAP_MIN), GAP_MAX);
  // Items shrink only when they do not fit beside the smallest gaps: two of 60 in 100 get gaps of
  // 5 and k = 95 / 120 = 0.79. The floor of 1 avoids dividing by zero for an empty row.
  const double k = std::min(1.0, (avail - gap * (n - 1)) / std::max(total, 1.0));
  std::vector<double> lefts;
  double x = (avail - total * k - gap * (n - 1)) / 2;
  for (double w : widths) {
    lefts.push_back(x);
    x += w * k + gap;
  }
  return {lefts, k};
}

LayoutPlan plan(std::string_view era, const Art::Levels& levels, int villagers, bool monument, QSizeF area,
                const std::vector<std::string>& sale, const SpriteSizes& sizes) {
  const double W = area.width(), H = area.height();
  const std::string e(era);
  // An id that is not a known building reads as level 0, that is, not built.
  auto level = [&](std::string_view id) {
    const int i = Defs::building_index(id);
    return i < 0 ? int64_t(0) : levels[size_t(i)];
  };
  LayoutPlan out;
  out.era = e;
  out.wall = level("walls") > 0 && image_size(e + "_walls", sizes).width() > 0;
  // Sprites scale with the picture's width but within limits: 1 at 390, no smaller below 312 and
  // no larger above 448.5.
  const double k = std::min(std::max(W / REF_W, 0.8), 1.15);
  const int homes = villagers >= 2 ? 2 : 1;
  Ctx c;
  c.area = area;
  c.wall = out.wall;

  // Stands a sprite on its spot, or gives nothing when the sprite is missing, which leaves the
  // item out of the plan.
  auto place = [&](const std::string& name, const Spot& s, QSizeF box) -> std::optional<QRectF> {
    const QSizeF sz = fit_size(name, box.width() * k, box.height() * k, sizes);
    if (sz.width() <= 0) return std::nullopt;
    double cx = at_x(s.at, W);
    // The upper bound is raised to the lower one because std::clamp needs them in order; a sprite
    // wider than the room between the margins then starts at the left margin.
    cx = std::clamp(cx, MARGIN + sz.width() / 2,
                    std::max(MARGIN + sz.width() / 2, W - MARGIN - sz.width() / 2));
    return QRectF(cx - sz.width() / 2, H - s.up - sz.height(), sz.width(), sz.height());
  };

  for (const Spot& s : SPOTS) {
    std::string name;
    QSizeF box = s.box;
    if (s.id == "monument") {
      if (!monument) continue;
      name = e + "_shrine";
    } else if (s.id == "home1" || s.id == "home2") {
      const bool second = s.id == "home2";
      if (second && homes < 2) continue;
      // The second house becomes big at 4 villagers and the first at 7, so with 5 the second is
      // big and the first still small.
      const bool big = second ? villagers >= 4 : villagers >= 7;
      name = e + (second ? "_house2" : "_house1");
      box = big ? BIG_BOX : HOUSE_BOX;
    } else {
      if (level(s.id) <= 0) continue;
      name = e + "_" + std::string(s.id);
      box = grow(s.box, level(s.id));
    }
    const auto r = place(name, s, box);
    if (!r) continue;
    c.items.push_back({name, *r, row_of(s.up)});
    if (s.id == "dock") {
      // Takes the lower of two lines: 55 % up the dock, or 13 below the road's centre at the
      // dock's left edge, which is its half width of 7 and 6 of bank.
      const double top = std::max(r->bottom() - 0.55 * r->height(), road_y(0, r->left(), W, H) + 7 + 6);
      c.pond = QRectF(QPointF(14, top), QPointF(r->left() + 0.45 * r->width(), H - 9));
    }
  }
  out.pond = c.pond;

  // Ghosts of buildings on sale. Spots of neighbouring rows can overlap once
  // sprites are wide: a ghost that would overlap an earlier one or a placed item
  // shrinks about its foot, and is left out when even 60 % does not clear.
  for (const auto& id : sale) {
    const Spot* spot = nullptr;
    for (const Spot& s : SPOTS)
      if (s.id == id) spot = &s;
    // Houses and the monument are never offered as ghosts, nor is a building that already stands.
    if (!spot || id == "monument" || id == "home1" || id == "home2" || level(id) > 0) continue;
    const std::string name = e + "_" + id;
    const QSizeF full = fit_size(name, spot->box.width() * k * 0.85, spot->box.height() * k * 0.85, sizes);
    if (full.width() <= 0) continue;
    const double x = at_x(spot->at, W);
    // Tries 100, 90, 80, 70 and 60 %. The limit is 0.55 and not 0.6 because repeated subtraction
    // of 0.1 is inexact and could lose the last step.
    for (double f = 1; f > 0.55; f -= 0.1) {
      const QSizeF sz = full * f;
      const double cx = std::clamp(x, MARGIN + sz.width() / 2,
                                   std::max(MARGIN + sz.width() / 2, W - MARGIN - sz.width() / 2));
      // The foot stays at the spot's height whatever the factor, so the ghost shrinks downward
      // onto it.
      const QRectF r(cx - sz.width() / 2, H - spot->up - sz.height(), sz.width(), sz.height());
      bool clear = true;
      for (const auto& g : out.sale) clear = clear && !overlaps(grown(r, 2), g.second);
      for (const auto& it : c.items) clear = clear && !overlaps(grown(r, 2), it.rect);
      if (!clear) continue;
      out.sale.emplace_back(id, r);
      c.ghosts.push_back(r);
      break;
    }
  }

  // Painter order: by bottom edge, furthest back first (stable for equal bottoms).
  std::stable_sort(c.items.begin(), c.items.end(),
                   [](const Item& a, const Item& b) { return a.rect.bottom() < b.rect.bottom(); });
  // Copied after the sort, since names, rects and depth share one index and building_at() relies
  // on the order.
  for (const auto& it : c.items) {
    out.names.push_back(it.name);
    out.rects.push_back(it.rect);
    out.depth.push_back(it.row);
  }

  // Road extents: the front road always covers the heart; items stretch their road.
  double f0 = at_x(HEART_AT, W) - 26, f1 = at_x(HEART_AT, W) + 26;
  // An inverted range: with no item in the far row it stays that way, and the back street is left
  // out.
  double b0 = 1e9, b1 = -1e9;
  for (const auto& it : c.items) {
    const double cx = it.rect.center().x();
    if (it.row == ROW_FAR) {
      b0 = std::min(b0, cx - ROAD_REACH);
      b1 = std::max(b1, cx + ROAD_REACH);
    } else {
      f0 = std::min(f0, cx - ROAD_REACH);
      f1 = std::max(f1, cx + ROAD_REACH);
    }
  }
  c.back_street = b0 < b1;
  if (c.back_street) {
    // The back street must reach the lane, or the lane would start beside its end.
    b0 = std::min(b0, at_x(LANE_AT, W) - 10);
    b1 = std::max(b1, at_x(LANE_AT, W) + 10);
  }
  // Cuts an extent to the picture; one that is inverted or has no length left becomes (1, 0), the
  // mark for absent.
  auto clamp_ext = [&](double a, double b) -> std::pair<double, double> {
    if (a >= b) return {1, 0};
    a = std::clamp(a, 0.0, W);
    b = std::clamp(b, 0.0, W);
    return a < b ? std::pair{a, b} : std::pair{1.0, 0.0};
  };
  // Has to come before any fill(): until then the roads in the Ctx count as absent and plantings
  // could land on them.
  c.roads = {clamp_ext(f0, f1), clamp_ext(b0, b1)};
  out.roads = c.roads;

  // Path strips from every item to its road.
  for (const auto& it : c.items) {
    const double cx = it.rect.center().x();
    // Starts inside the sprite, 30 % of its width above the foot, so that no gap shows between
    // door and path.
    const double from = it.rect.bottom() - 0.3 * it.rect.width();
    double to;
    // Paths end at the near edge of the road: the lower edge for the front row, the upper edge for
    // the rows behind.
    if (it.row == ROW_FRONT)
      to = road_y(0, cx, W, H) + ROAD_HALF;
    else if (it.row == ROW_BACK)
      to = road_y(0, cx, W, H) - ROAD_HALF;
    else
      to = road_y(1, cx, W, H) - BACK_ROAD_HALF;
    // Front row paths lead up and the others down, so the ends are put in order to keep the height
    // positive.
    c.paths.push_back(QRectF(QPointF(cx - 7, std::min(from, to)), QPointF(cx + 7, std::max(from, to))));
  }

  // Props. A quiet village gathers them about its first house first, so that a
  // new village reads as one place rather than things strewn over a field.
  const bool quiet = c.items.size() <= 2;
  std::vector<QPointF> prop_spots;
  if (quiet && !c.items.empty()) {
    // The items are sorted by now, so this is the one whose foot lies furthest back.
    const QRectF& r = c.items.front().rect;
    const double span = W - 2 * MARGIN;
    const auto spot = [&](double x, double bottom) {
      // Undoes at_x() and the flip of y, since fill() applies both again: at W = 390 an x of 195
      // becomes 0.5.
      prop_spots.emplace_back((x - MARGIN) / span, H - bottom);
    };
    spot(r.right() + 14, r.bottom() - 2);  // the hearth by the door
    spot(r.right() + 40, r.bottom() + 9);
    spot(r.left() - 4, r.bottom() + 10);
    spot(r.right() + 90, r.bottom() + 4);
  }
  // Sorting starts behind these hand-set spots, which keep their place at the head of the list.
  const size_t near_house = prop_spots.size();
  for (const auto& [f, up] : PROP_SPOTS) prop_spots.emplace_back(f, up);
  if (quiet && !c.items.empty()) {
    // The usual spots too, nearest the house first, for when a ghost takes one by it.
    const QPointF home = c.items.front().rect.center();
    const auto d = [&](const QPointF& n) {
      return std::hypot(at_x(n.x(), W) - home.x(), H - n.y() - home.y());
    };
    std::stable_sort(prop_spots.begin() + std::ptrdiff_t(near_house), prop_spots.end(),
                     [&](const QPointF& a, const QPointF& b) { return d(a) < d(b); });
  }
  const std::vector<std::string> prop_kinds = {e + "_decor1", e + "_decor2"};
  out.props = fill(c, prop_spots, PROP_BOX, prop_kinds, PROP_COUNT, {});

  // Gardens beside the houses, in painter order.
  std::vector<QRectF> taken;
  for (const auto& p : out.props) taken.push_back(p.second);
  std::vector<std::pair<std::string, QRectF>> gardens;
  for (const auto& it : c.items) {
    // The underscore matters: it matches "_house1" and "_house2" but not "_storehouse".
    if (it.name.find("_house") == std::string::npos) continue;
    // Right side first, then left. Both leave 6 to the house (the garden is 18 wide, hence 24),
    // more than the 4 prop_clear() demands around items; a smaller gap would make the house reject
    // its own garden.
    for (double gx : {it.rect.right() + 6, it.rect.left() - 24}) {
      const QRectF r(gx, it.rect.bottom() - 10, GARDEN.width(), GARDEN.height());
      if (r.left() < 2 || r.right() > W - 2 || !prop_clear(c, r)) continue;
      bool free = true;
      for (const auto& p : out.props) free = free && !overlaps(grown(r, 2), p.second);
      if (!free) continue;
      gardens.emplace_back("garden", r);
      break;
    }
  }
  for (const auto& g : gardens) taken.push_back(g.second);

  // Green nooks.
  std::vector<QPointF> nooks;
  // Thirty candidates. The heights rotate by column, so the first column tries 58, 112, 14 and the
  // next 112, 14, 58.
  for (size_t i = 0; i < NOOK_AT.size(); ++i)
    for (size_t j = 0; j < 3; ++j) nooks.emplace_back(NOOK_AT[i], NOOK_UP[(i + j) % 3]);
  if (quiet && !c.items.empty()) {
    // Nearest the house first, and none far off: its greenery grows about it.
    const QPointF home = c.items.front().rect.center();
    const auto d = [&](const QPointF& n) {
      return std::hypot(at_x(n.x(), W) - home.x(), H - n.y() - home.y());
    };
    std::stable_sort(nooks.begin(), nooks.end(),
                     [&](const QPointF& a, const QPointF& b) { return d(a) < d(b); });
    // The order from the sort survives the removal. Fewer candidates than wanted may remain, and
    // fill() then simply places fewer.
    nooks.erase(std::remove_if(nooks.begin(), nooks.end(), [&](const QPointF& n) { return d(n) > 0.5 * W; }),
                nooks.end());
  }
  std::vector<std::string> kinds;
  if (quiet)
    kinds = {"sapling", "flowers", "sapling", "garden"};
  else if (std::find(LATE_GREEN.begin(), LATE_GREEN.end(), era) != LATE_GREEN.end())
    kinds = {"sapling", "sapling", "flowers"};
  else
    kinds = {"sapling", "flowers"};
  // `taken` now holds props and gardens, so greenery keeps off both; the Ctx knows neither.
  const auto planted = fill(c, nooks, NOOK_BOX, kinds, quiet ? 13 : NOOK_COUNT, taken);
  out.cozy = gardens;
  out.cozy.insert(out.cozy.end(), planted.begin(), planted.end());
  return out;
}

std::vector<QPointF> wall_trees(const LayoutPlan& plan, QSizeF area) {
  std::vector<QPointF> out;
  if (!plan.wall) return out;
  const double h = area.height();
  for (double f : WALL_TREES) {
    const double x = at_x(f, area.width());
    // The space a tree needs, from 26 above the horizon to 4 below it. Only placed items block a
    // tree, not ghosts or plantings.
    const QRectF box(x - 10, h - HORIZON_UP - 26, 20, 30);
    bool free = true;
    for (const auto& r : plan.rects) free = free && !overlaps(box, grown(r, 2));
    if (free) out.emplace_back(x, h - HORIZON_UP + 8);
  }
  return out;
}

int walker_at(const std::vector<WalkerHit>& hits, QPointF p) {
  int best = -1;
  double best_d = 1e18;
  for (const auto& h : hits) {
    if (h.index < 0) continue;
    // A 48 pixel square reaching from 40 above the foot to 8 below it, larger than a point so that
    // a finger can hit it.
    if (!holds(QRectF(h.x - 24, h.y - 40, 48, 48), p)) continue;
    // Where squares overlap the nearest walker wins, measured to a point 12 above the foot; on a
    // tie the earlier slot stays.
    const double d = std::hypot(p.x() - h.x, p.y() - (h.y - 12));
    if (d < best_d) {
      best_d = d;
      best = h.index;
    }
  }
  return best;
}

std::string building_at(const std::vector<std::string>& names, const std::vector<QRectF>& rects, QPointF p) {
  // Runs backwards because the last item is painted on top. The shorter length guards against
  // lists that do not match.
  for (size_t i = std::min(names.size(), rects.size()); i-- > 0;) {
    if (!holds(grown(rects[i], 4), p)) continue;
    const std::string& n = names[i];
    const size_t a = n.find('_');
    if (a == std::string::npos) continue;
    const size_t b = n.find('_', a + 1);
    // The id is the part after the first underscore, up to a second one if there is one:
    // "modern_forge" gives "forge".
    const std::string id = n.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    // A name that is no building does not end the search, so a tap on a house can still reach a
    // building behind it.
    if (Defs::building(id)) return id;
  }
  return "";
}

// Takes list order, not depth: where the grown rectangles of two ghosts overlap, the one offered
// earlier answers.
std::string sale_at(const std::vector<std::pair<std::string, QRectF>>& sale, QPointF p) {
  for (const auto& [id, r] : sale)
    if (holds(grown(r, 4), p)) return id;
  return "";
}

bool is_tap(double moved, double slop) { return moved <= slop; }

}  // namespace tarrowen::Layout
