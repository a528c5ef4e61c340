// The village view's model: feed, clocks, timers, the sale list, the layout and
// its ground works, the press highlight, where walkers, the animal and the
// visitor stand, and the hit tests.

#include "scenes/village_model.hpp"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/rng.hpp"
#include "core/simulation/buildings.hpp"
#include "scenes/village_wrap.hpp"
#include "scenes/vmeta.hpp"

namespace tarrowen {

namespace {

// One default-constructed game, made on first use and kept until the program ends, so state() can
// hand out a reference to it before a real game is fed.
const GameState& fresh_game() {
  static const GameState g;
  return g;
}

// The stable choice of the villager a walker shows on one lap.
int walker_villager(int64_t lap, int n, int count) {
  // No villagers gives -1, which also keeps the modulo below from dividing by zero.
  if (count <= 0) return -1;
  // Lap and walker slot alone seed the draw, so repeated calls within a lap name the same villager
  // while the count stays the same.
  uint64_t st = uint64_t(lap) * 7919u + uint64_t(n) * 31u;
  return int(splitmix64(st) % uint64_t(count));
}

// The average colour of a sprite over every third row and column, opaque pixels only.
QColor sprite_colour(std::string_view key, const QColor& fallback) {
  const QImage src = Art::tex(key);
  if (src.isNull()) return fallback;
  // Plain ARGB32 lets a row be read as QRgb, with colours not multiplied by alpha.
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
  // An image with no opaque sample would divide by zero below.
  if (n == 0) return fallback;
  return QColor(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n)));
}

QPolygonF box_poly(double x0, double y0, double x1, double y1) {
  QPolygonF q;
  q << QPointF(x0, y0) << QPointF(x1, y0) << QPointF(x1, y1) << QPointF(x0, y1);
  return q;
}

// Exact prints of a layout's parts, to tell whether a re-layout changed them.
struct Print {
  std::string out;
  void num(double d) {
    // Hexadecimal floats lose no digits, so a coordinate that moved by the smallest step still
    // changes the print.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a,", d);
    out += buf;
  }
  void pt(QPointF p) {
    num(p.x());
    num(p.y());
  }
  void rect(const QRectF& r) {
    pt(r.topLeft());
    pt(r.bottomRight());
  }
  void poly(const QPolygonF& poly) {
    for (const QPointF& p : poly) pt(p);
    // The separator keeps a point that passes from one polygon to its neighbour from leaving the
    // same text.
    out += ';';
  }
  void named(const std::vector<std::pair<std::string, QRectF>>& list) {
    for (const auto& [name, r] : list) {
      out += name;
      rect(r);
    }
    out += ';';
  }
};

// Covers what the ground layer is painted from: pond, props, greenery, roads, paths and wall.
// Buildings are left out, so a change to them that moves no path or prop leaves ground_changes_
// alone.
std::string ground_print(const LayoutPlan& plan, const VillageGrounds& g) {
  Print k;
  k.out = plan.era + (plan.wall ? "|w|" : "|-|") + std::to_string(g.wall_col.rgba()) + "|" +
          std::to_string(g.wall_style) + "|";
  k.rect(plan.pond);
  k.named(plan.props);
  k.named(plan.cozy);
  for (const auto& edge : g.road_edges)
    for (const QPointF& p : edge) k.pt(p);
  for (const auto& band : g.road_bands) k.poly(band);
  for (const auto& path : g.paths) k.poly(path);
  for (const auto& shape : g.wall) {
    k.poly(shape.poly);
    k.out += char('0' + int(shape.shade));
  }
  for (const QPointF& p : g.wall_trees) k.pt(p);
  return k.out;
}

// The rest of the layout: buildings with their depth row, sale signs and road spans. relayout()
// appends it to the ground print to decide on plan_changes_.
std::string plan_print(const LayoutPlan& plan) {
  Print k;
  for (size_t i = 0; i < plan.names.size(); ++i) {
    k.out += plan.names[i] + char('0' + plan.depth[i]);
    k.rect(plan.rects[i]);
  }
  k.named(plan.sale);
  for (const auto& [a, b] : plan.roads) {
    k.num(a);
    k.num(b);
  }
  return k.out;
}

}  // namespace

// ---- feeding ----

void VillageModel::set_state(const GameState& s, const Art::SceneInputs& inputs) {
  // The game goes in first, because set_village() reads the serial through state().
  set_game(s, inputs);
  set_village(s.buildings, int(s.villagers.size()));
}

void VillageModel::set_game(const GameState& s, const Art::SceneInputs& inputs) {
  // The state is held by address, not copied, so it must outlive its use here. A different address
  // empties built_, which forces the next relayout().
  if (state_ != &s) built_.clear();
  state_ = &s;
  inputs_ = inputs;
}

const GameState& VillageModel::state() const { return state_ ? *state_ : fresh_game(); }

void VillageModel::set_village(const Art::Levels& levels, int villagers) {
  const uint64_t serial = state().serial.value();
  // The serial tells games apart even when a new one occupies the same object, which the address
  // test in set_game() cannot see.
  if (serial != fed_serial_) {
    // Another game took the place of the one fed before: start as at creation.
    fed_serial_ = serial;
    // With no earlier levels to compare, the buildings the new game already has set off no
    // celebration.
    levels_.reset();
    built_.clear();
  }
  if (levels_ && *levels_ == levels && villagers == villagers_) return;
  if (levels_) {
    const bool still = calm();
    for (size_t i = 0; i < levels.size(); ++i) {
      // A level that fell or stayed starts no timer; it still reaches the layout through the
      // cleared mark below.
      if (levels[i] <= (*levels_)[i]) continue;
      const std::string id(Defs::BUILDINGS[i].id);
      celebrate_[id] = CELEBRATE;
      if (!still) bounce_[id] = BOUNCE;
    }
  }
  levels_ = levels;
  villagers_ = villagers;
  // Levels and villager count are not part of mark_for(), so the mark is emptied by hand to make
  // relayout() run.
  built_.clear();
}

// ---- the frame ----

bool VillageModel::advance(double dt, const std::function<bool()>& on_screen) {
  // Returns true when a redraw is due. In calm mode time_ stands still, which freezes the motion
  // derived from it, but the timers, the sale check and the redraw pace go on.
  const bool still = calm();
  if (!still) time_ += dt;
  since_draw_ += dt;
  for (auto* timers : {&bounce_, &celebrate_}) {
    for (auto it = timers->begin(); it != timers->end();) {
      it->second -= dt;
      // erase() returns the following entry, so the loop stays valid while spent timers are
      // dropped.
      it = it->second <= 0 ? timers->erase(it) : std::next(it);
    }
  }
  sale_acc_ += dt;
  if (sale_acc_ >= 1.0) {
    // Reset to zero instead of subtracting, so a long pause leads to one sale check and not a
    // burst.
    sale_acc_ = 0;
    compute_sale();
  }
  const double step = still && !lively() ? CALM_STEP : REDRAW_STEP;
  // The 5 ms allowance accepts a tick that comes slightly early instead of waiting for the next
  // one. on_screen() is asked last; while it says no, since_draw_ keeps growing and the first
  // visible tick draws at once.
  if (since_draw_ >= step - 0.005 && on_screen()) {
    // The remainder carries over to hold the average pace, capped at one step. With a step of 0.1
    // and 0.35 gathered, 0.1 is kept: one catch-up draw follows, not several.
    since_draw_ = std::min(since_draw_ - step, step);
    return true;
  }
  return false;
}

void VillageModel::compute_sale() {
  const GameState& s = state();
  std::vector<std::string> list;
  for (const auto& b : Defs::BUILDINGS)
    if (s.level(b.id) == 0 && Simulation::can_build(s, b.id)) list.emplace_back(b.id);
  // An unchanged list leaves the mark alone, so the check each second costs no re-layout.
  if (list != sale_) {
    sale_ = std::move(list);
    built_.clear();
  }
}

// ---- layout ----

std::string VillageModel::mark_for(const GameState& s) const {
  // The era must come first, as era() and press() cut the mark at the first bar. Sizes are cut to
  // whole pixels, so 800.2 and 800.7 wide count as the same layout.
  return std::string(Eras::id(s)) + "|" + std::to_string(int(size_.width())) + "|" +
         std::to_string(int(size_.height())) + "|" + std::to_string(s.monuments.size());
}

std::string VillageModel::era() const {
  // The era of the layout on show, which can lag behind the game's until relayout() runs.
  return built_.empty() ? std::string(Eras::id(state())) : built_.substr(0, built_.find('|'));
}

// Rebuilds plan, wall and roads when the mark differs or was emptied, and returns whether it did.
// The change counters rise only if the result really differs, so painters can keep their layers
// through a re-layout that came out the same.
bool VillageModel::relayout() {
  const GameState& s = state();
  const std::string mark = mark_for(s);
  if (!built_.empty() && mark == built_) return false;
  if (size_.width() < 100) return false;  // too narrow to lay out: keep what there was
  built_ = mark;
  ++layouts_;
  const std::string era(Eras::id(s));
  const Art::Levels levels = levels_ ? *levels_ : Art::Levels{};
  const bool monument = std::find(s.monuments.begin(), s.monuments.end(), era) != s.monuments.end();
  plan_ = Layout::plan(era, levels, villagers_, monument, size_, sale_);
  // The plan must be ready first: the trees, the wall and the roads are derived from it.
  grounds_.wall_trees = Layout::wall_trees(plan_, size_);
  build_wall(Eras::index(s), era);
  build_roads();
  std::string ground = ground_print(plan_, grounds_);
  // Built before ground is moved from below. As it contains the ground print, a ground change also
  // counts as a plan change.
  std::string all = ground + plan_print(plan_);
  if (ground != ground_print_) {
    ground_print_ = std::move(ground);
    ++ground_changes_;
  }
  if (all != plan_print_) {
    plan_print_ = std::move(all);
    ++plan_changes_;
  }
  return true;
}

// Fills the four edges, two per road: 2 * road is the upper one, 2 * road + 1 the lower. Road 1
// lies behind road 0, so from the back the edges run 2, 3, 0, 1. The paths come last because they
// are fitted to the finished edges.
void VillageModel::build_roads() {
  const double w = size_.width(), h = size_.height();
  auto& road_edges_ = grounds_.road_edges;
  auto& road_bands_ = grounds_.road_bands;
  auto& paths_ = grounds_.paths;
  for (auto& e : road_edges_) e.clear();
  road_bands_.clear();
  paths_.clear();
  const auto edge_y = [&](int edge, double x) { return grounds_.edge_y(edge, x, h); };
  for (int road = 0; road < 2; ++road) {
    const auto [x0, x1] = plan_.roads[size_t(road)];
    // A road without length leaves its edges empty, and edge_y() then answers with the bottom of
    // the view.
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
      // At an inner end the road has 35% of its width, 5 pixels further in 67.5%, and from 10
      // pixels on the full width.
      if (x1 < w - 0.5) t = std::min(t, 0.35 + 0.65 * std::clamp((x1 - x) / 10, 0.0, 1.0));
      top.emplace_back(x, y - s * t);
      // The cosine makes the near edge waver by up to 0.8 pixels, so the road does not look ruled.
      bottom.emplace_back(x, y + (s + 0.8 * std::cos(0.9 * i + road)) * t);
    }
    QPolygonF band(top.begin(), top.end());
    // Back along the lower edge from right to left, which closes the outline without crossing
    // itself.
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) band << *it;
    road_bands_.push_back(band);
  }
  // A path about the vertical line x, with half-widths q0 at y0, q1 at m and q2 at y1; the flare
  // toward y1 is its mouth on the road.
  auto six = [](double x, double y0, double m, double y1, double q0, double q1, double q2) {
    QPolygonF poly;
    poly << QPointF(x - q0, y0) << QPointF(x + q0, y0) << QPointF(x + q1, m) << QPointF(x + q2, y1)
         << QPointF(x - q2, y1) << QPointF(x - q1, m);
    return poly;
  };
  if (!road_edges_[2].empty()) {
    const double lx = Layout::at_x(Layout::LANE_AT, w);
    // From the back road's lower edge to the front road's upper edge, reaching 1.5 and 2 pixels
    // into them so that no gap shows at the joints.
    const double a = edge_y(3, lx) - 1.5, b = edge_y(0, lx) + 2;
    paths_.push_back(six(lx, a, (a + b) / 2, b, 4, 5, 9));
  }
  for (size_t i = 0; i < plan_.names.size(); ++i) {
    const QRectF& r = plan_.rects[i];
    const double width = r.width();
    QPointF d(r.center().x(), r.bottom() - 0.12 * width);
    // A building 30 wide gets 2.4; below 25 the lower limit holds, above 37.5 the upper.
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
    // Too short to be seen as a path.
    if (std::abs(d.y() - e) < 2) continue;
    // The waist lies 70% of the way to the road. The difference is signed, so the same formula
    // serves paths leading up and down.
    paths_.push_back(six(d.x(), d.y(), d.y() + 0.7 * (e - d.y()), e, q, q + 1, 6));
  }
}

// Height of an edge at x by straight lines between its points, which must run from left to right.
// Left of the first point the first segment is prolonged; right of the last its height is kept.
double VillageGrounds::edge_y(int edge, double x, double bottom) const {
  const auto& pts = road_edges[size_t(edge)];
  if (pts.empty()) return bottom;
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

// Collects the wall as flat shapes in painting order: paint_wall() fills them in sequence, so
// later ones cover earlier ones. The body comes first, then the details of the style, then the
// towers.
void VillageModel::build_wall(int age, const std::string& era) {
  auto& wall_ = grounds_.wall;
  int& wall_style_ = grounds_.wall_style;
  wall_.clear();
  if (!plan_.wall) return;
  wall_style_ = age == 0 ? 0 : (age <= 4 ? 1 : (age <= 6 ? 2 : 3));
  const bool soft = wall_style_ <= 1;
  QColor col = sprite_colour(era + "_walls", QColor("#A89A86"));
  const QColor ground = inputs_.palette.ground.isValid() ? inputs_.palette.ground : QColor("#9FCB7E");
  // The two early styles take on a quarter of the ground colour and, below, stand lower.
  if (soft) col = Art::mix(col, ground, 0.25);
  grounds_.wall_col = col;
  const double hw = soft ? 0.7 * Layout::WALL_H : Layout::WALL_H;
  const double th = soft ? 0.75 * Layout::WALL_TOWER_H : Layout::WALL_TOWER_H;
  const double yb = size_.height() - Layout::WALL_UP, x0 = Layout::WALL_END + 8,
               x1 = size_.width() - Layout::WALL_END - 8;
  if (!(x0 < x1)) return;
  const double top = yb - hw;
  auto add = [&](const QPolygonF& poly, WallShade s) { wall_.push_back({poly, s}); };
  // A block lit from the left: the right 38% is shaded and a one-pixel light line runs along the
  // top, over both.
  auto box = [&](double l, double t, double r, double b) {
    add(box_poly(l, t, r, b), WallShade::Face);
    add(box_poly(l + 0.62 * (r - l), t, r, b), WallShade::Side);
    add(box_poly(l, t, r, t + 1), WallShade::Light);
  };
  // Two steps at either end, 60% and 30% of the wall's height, let it run out into the ground.
  box(x0 - 4, yb - 0.6 * hw, x0, yb);
  box(x0 - 8, yb - 0.3 * hw, x0 - 4, yb);
  box(x1, yb - 0.6 * hw, x1 + 4, yb);
  box(x1 + 4, yb - 0.3 * hw, x1 + 8, yb);
  box(x0, top, x1, yb);
  switch (wall_style_) {
    case 0:
      // Stakes 3.2 wide at a pitch of 3.6; the body drawn before shows through the gaps.
      for (double x = x0; x < x1; x += 3.6) {
        QPolygonF stake;
        stake << QPointF(x, yb) << QPointF(x + 3.2, yb) << QPointF(x + 3.2, top) << QPointF(x + 1.6, top - 3)
              << QPointF(x, top);
        add(stake, WallShade::Face);
        add(box_poly(x + 2.4, top, x + 3.2, yb), WallShade::Dark);
      }
      break;
    case 1: {
      add(box_poly(x0, top + hw / 2 - 0.35, x1, top + hw / 2 + 0.35), WallShade::Dark);
      int k = 0;
      // Joints alternate between the lower and upper half, as in laid blocks, while a battlement
      // tooth 3.8 wide stands over each 7-pixel step.
      for (double x = x0 + 3; x < x1; x += 7, ++k) {
        if (k % 2 == 0)
          add(box_poly(x + 3, top + hw / 2, x + 3.7, yb), WallShade::Dark);
        else
          add(box_poly(x, top, x + 0.7, top + hw / 2), WallShade::Dark);
        add(box_poly(x, top - 3, x + 3.8, top), WallShade::Face);
        add(box_poly(x, top - 3, x + 3.8, top - 2.1), WallShade::Light);
      }
      break;
    }
    case 2:
      for (double d : {2.0, 4.2, 6.4}) add(box_poly(x0, top + d, x1, top + d + 0.5), WallShade::Dark);
      add(box_poly(x0, top - 4, x1, top - 3.2), WallShade::Dark);
      for (double x = x0 + 2; x < x1; x += 5) add(box_poly(x, top - 4, x + 0.9, top), WallShade::Dark);
      break;
    default:
      for (double x = x0 + 10; x < x1; x += 14) add(box_poly(x, top, x + 0.8, yb), WallShade::Dark);
      add(box_poly(x0, top - 3, x1, top - 0.8), WallShade::Glow);
      break;
  }
  // Added after the details so that the joints and stakes do not cut through the lit top.
  add(box_poly(x0, top, x1, top + 1.2), WallShade::Light);
  for (double tx : Layout::wall_towers(size_.width())) {
    const double l = tx - 4.5, r = tx + 4.5, tt = yb - th;
    box(l, tt, r, yb);
    switch (wall_style_) {
      case 0: {
        QPolygonF roof;
        roof << QPointF(l - 1.5, tt) << QPointF(r + 1.5, tt) << QPointF(tx, tt - 4);
        add(roof, WallShade::Dark);
        break;
      }
      case 1:
        for (int m = 0; m < 3; ++m)
          add(box_poly(l + 3.4 * m, tt - 2.5, l + 3.4 * m + 2.2, tt), WallShade::Face);
        add(box_poly(l, tt + 0.45 * th, r, tt + 0.45 * th + 0.7), WallShade::Dark);
        break;
      case 2:
        add(box_poly(l - 1, tt - 1.5, r + 1, tt + 0.3), WallShade::Light);
        break;
      default:
        add(box_poly(tx - 1.2, tt - 3, tx + 1.2, tt), WallShade::Glow);
        break;
    }
  }
}

// ---- press and hit tests ----

void VillageModel::press(QPointF p) {
  pressed_.clear();
  // A negative x stands for a release: the highlight stays cleared.
  if (p.x() >= 0) {
    const VillageTarget t = target_at(p);
    if (!t.building.empty()) {
      const std::string era = built_.substr(0, built_.find('|'));
      pressed_ = (era.empty() ? std::string(Eras::id(state())) : era) + "_" + t.building;
    }
  }
  // Counts a full second as passed since the last draw, so the highlight need not wait out a fresh
  // step.
  since_draw_ = 1;
}

VillageTarget VillageModel::target_at(QPointF p) const {
  VillageTarget out;
  // Walkers are tried first, since they can pass in front of buildings. The test uses the places
  // stored by the last place_walkers().
  const int walker = Layout::walker_at(hits_, p);
  if (walker >= 0) {
    out.walker = walker;
    return out;
  }
  out.building = Layout::building_at(plan_.names, plan_.rects, p);
  if (out.building.empty()) out.building = Layout::sale_at(plan_.sale, p);
  return out;
}

QPointF VillageModel::surprise_point() const {
  if (!surprise) return QPointF(-1, -1);
  const double w = size_.width(), h = size_.height();
  const SurpriseVisit& v = *surprise;
  const double stand = Layout::at_x(v.side > 0 ? 0.66 : 0.3, w);
  const double off = v.side > 0 ? w + 30 : -30;
  const double gone = v.life - v.left;
  // Share of the way walked from outside the view to the standing place: it rises over the first
  // SURPRISE_WALK of the visit and falls over the last. In calm mode the visitor simply stands
  // there.
  const double k = calm() ? 1
                          : std::min(std::clamp(gone / SURPRISE_WALK, 0.0, 1.0),
                                     std::clamp(v.left / SURPRISE_WALK, 0.0, 1.0));
  const double x = off + (stand - off) * k;
  const double y = Layout::road_y(0, std::clamp(x, 0.0, std::max(w, 0.0)), std::max(w, 1.0), h) + 2;
  return QPointF(x, y);
}

bool VillageModel::surprise_at(QPointF p) const {
  const QPointF f = surprise_point();
  // A negative x means no visitor, or one still beyond the left edge.
  if (f.x() < 0 || !surprise) return false;
  // The box is 52 pixels square. A drone's sits 20 higher, from 64 to 12 above the foot; others
  // reach from 44 above to 8 below.
  const double top = f.y() - (surprise->kind == "drone" ? 64 : 44);
  return p.x() >= f.x() - 26 && p.x() < f.x() + 26 && p.y() >= top && p.y() < top + 52;
}

double VillageModel::celebrating(const std::string& id) const {
  const auto it = celebrate_.find(id);
  return it == celebrate_.end() ? 0 : it->second;
}

double VillageModel::bouncing(const std::string& id) const {
  const auto it = bounce_.find(id);
  return it == bounce_.end() ? 0 : it->second;
}

// ---- walkers and the animal ----

namespace {

// A walker that turns behind a building shows only its head over the roof and
// seems to stand on it: its turning points move out from behind whatever stands
// in front of its road. Kept as they were when that leaves too short a walk.
std::pair<double, double> clear_turns(const LayoutPlan& plan, int road, double lo, double hi, double w,
                                      double h) {
  // The foot offset must match the one walker() uses, or the test looks at a different height than
  // the walker stands on.
  const double foot_up = road == 0 ? 3 : 1, half = 8;
  const auto behind = [&](double x) -> const QRectF* {
    const double foot = Layout::road_y(road, x, w, h) + foot_up;
    for (const QRectF& r : plan.rects)
      if (r.bottom() > foot && r.top() < foot && r.left() < x + half && r.right() > x - half) return &r;
    return nullptr;
  };
  double a = lo, b = hi;
  // Clearing one building may land behind the next, hence the repetition; the limit bounds it, and
  // the check below catches an end that is still hidden.
  for (int k = 0; k < 16; ++k) {
    const QRectF* r = behind(b);
    if (!r) break;
    b = r->left() - half;
  }
  for (int k = 0; k < 16; ++k) {
    const QRectF* r = behind(a);
    if (!r) break;
    a = r->right() + half;
  }
  if (b - a < 30 || behind(a) || behind(b)) return {lo, hi};
  return {a, b};
}

}  // namespace

std::optional<QPointF> VillageModel::animal_foot(double t) const {
  if (calm()) return std::nullopt;
  const double w = size_.width(), span = w + 40;
  const int64_t cycle = int64_t(std::floor(t / ANIMAL_EVERY));
  // Distance covered in this round. Once it exceeds the span the animal is gone until the next
  // round starts.
  const double d = wrap(t, ANIMAL_EVERY) * ANIMAL_SPEED;
  if (d > span) return std::nullopt;
  // Rounds alternate in direction. In a view 600 wide the span is 640, so after 100 pixels the
  // animal is at 80 on an even round and at 520 on an odd one.
  const double x = cycle % 2 == 0 ? -20 + d : -20 + span - d;
  return QPointF(x,
                 Layout::road_y(0, std::clamp(x, 0.0, std::max(w, 0.0)), std::max(w, 1.0), size_.height()) -
                     Layout::ROAD_HALF - 5);
}

std::optional<WalkerPlace> VillageModel::walker(int n) const {
  const int road = n < 2 ? 0 : 1;
  const auto [x0, x1] = plan_.roads[size_t(road)];
  const GameState& s = state();
  const int count = int(s.villagers.size());
  // Slot n needs at least n + 1 villagers, so a small village shows fewer walkers.
  if (count < n + 1 || x1 - x0 < 30) return std::nullopt;
  const double w = size_.width();
  // On a road across the whole view walkers leave the picture before turning; otherwise they turn
  // 6 pixels inside its ends, in sight, which is why clear_turns() is applied there.
  const double off = x0 < 0.5 && x1 > w - 0.5 ? WALK_OFF : -6;
  double lo = x0 - off, hi = x1 + off;
  if (off < 0) std::tie(lo, hi) = clear_turns(plan_, road, lo, hi, w, size_.height());
  const double span = hi - lo;
  if (span <= 0) return std::nullopt;
  const double speed = WALK_SPEED * (1 - 0.18 * n);
  // The slots start 0.45, 0.82 and 1.19 spans along, so they do not walk in a bunch. In calm mode
  // they stand there: slot 2 is on lap 1 + 2 = 3, hence facing left, 0.19 of the span from the
  // right end.
  const double run = (calm() ? 0 : time_ * speed) + span * (0.45 + 0.37 * n);
  const int64_t lap = int64_t(std::floor(run / span)) + n;
  WalkerPlace out;
  out.road = road;
  out.going_left = lap % 2 != 0;
  const double d = wrap(run, span);
  const double x = lo + (out.going_left ? span - d : d);
  // The lap number steps at the turning points, so the person is exchanged there and not in
  // mid-road.
  out.villager = walker_villager(lap, n, count);
  const VillagerRecord& v = s.villagers[size_t(out.villager)];
  const std::string strip_era = era();
  // Without a walk strip for this era and class the slot stays empty.
  if (!VMeta::has("v_" + strip_era + "_" + v.cls + "_walk")) return std::nullopt;
  out.sheet = Art::strip(strip_era, v.cls, v.sex.value_or(""), "walk");
  if (Art::tex(out.sheet).isNull() || VMeta::row(out.sheet).frames <= 0) return std::nullopt;
  out.foot = QPointF(x, Layout::road_y(road, x, w, size_.height()) + (road == 0 ? 3 : 1));
  out.scale = road == 0 ? WALK_SCALE : WALK_SCALE * 0.85;
  return out;
}

// Refreshes places and hit spots together, so a press finds the walker where it was last placed.
// An empty slot gets a default hit, clearing the old one.
void VillageModel::place_walkers() {
  for (int n = 0; n < 3; ++n) {
    walkers_[size_t(n)] = walker(n);
    const auto& at = walkers_[size_t(n)];
    hits_[size_t(n)] = at ? WalkerHit{at->foot.x(), at->foot.y(), at->villager} : WalkerHit{};
  }
}

}  // namespace tarrowen
