// The parts of the village picture that follow the time of day, the season, the
// trophies and chance: street lamps, window glows, snow and Christmas lights, the
// snowman, trophies, the animal crossing the front road and the visitor.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/achievements.hpp"
#include "core/game_state.hpp"
#include "scenes/village_painters.hpp"
#include "scenes/village_wrap.hpp"
#include "scenes/vmeta.hpp"

namespace tarrowen {

namespace {

// The age, clamped to 0 to 9, indexes both tables, so each needs exactly ten entries. The strings
// are matched by name further down: a lamp kind that no branch names is painted as the orb, and an
// animal that no branch names as the rover, so a new word here needs its own branches there.
constexpr const char* LAMPS[10] = {"fire", "torch",  "brazier", "torch", "lantern",
                                   "gas",  "street", "street",  "neon",  "orb"};
constexpr const char* ANIMALS[10] = {"rabbit", "sheep", "sheep", "chicken", "dog",
                                     "cat",    "dog",   "cat",   "robodog", "rover"};
const QColor BULBS[4] = {QColor("#FF5A5A"), QColor("#FFD54A"), QColor("#5AD27A"), QColor("#5AA8FF")};
const QColor STAR_GOLD("#FFD54A");

void disc(QPainter& p, QPointF c, double r, const QColor& col) { Art::ellipse(p, c, r, 1, col); }

// Switches the pen off first, because line() leaves its pen set on the painter and the shape would
// otherwise get an outline.
void poly(QPainter& p, std::initializer_list<QPointF> pts, const QColor& col) {
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawPolygon(QPolygonF(QList<QPointF>(pts)));
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& col, double width) {
  p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
}

}  // namespace

void AirPainter::paint(VillagePass& ps) {
  using namespace VillagePaint;
  // A visitor on the road stands among the buildings; a drone flies over them.
  if (ps.m->surprise && ps.m->surprise->kind == "drone") paint_visitor(ps);
  // From here on each call paints over the one before, so smoke drifts across a drone and snow
  // falls in front of everything else. paint_visitor reads the visit without testing for one,
  // which is why the check above comes first.
  paint_smoke(ps);
  if (ps.xmas) paint_snowman(ps);
  paint_trophies(ps);
  if (ps.winter) paint_snowfall(ps);
}

namespace VillagePaint {

// Both the crossing animal and an "animal" visitor ask here, so at Christmas the two are reindeer
// whatever the age.
std::string animal_kind(const VillagePass& ps) {
  return ps.xmas ? "reindeer" : ANIMALS[std::clamp(ps.age, 0, 9)];
}

// ---- night lights ----

std::vector<QPointF> lamp_feet(const LayoutPlan& plan, double w, double h) {
  // Only houses of the back row count. Fewer than two of them leave no gap, and the list comes
  // back empty.
  std::vector<QRectF> row;
  for (size_t i = 0; i < plan.names.size(); ++i)
    if (plan.depth[i] == Layout::ROW_BACK) row.push_back(plan.rects[i]);
  // The gaps are taken between neighbours, so the row must run from left to right, whatever order
  // the plan holds.
  std::sort(row.begin(), row.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
  std::vector<QPointF> out;
  // Every second gap gets a lamp: with five houses, gap takes 1 and 3, which puts lamps between
  // the first and second house and between the third and fourth.
  for (size_t gap = 1; gap < row.size(); gap += 2) {
    const double x = (row[gap - 1].right() + row[gap].left()) / 2;
    out.emplace_back(x, Layout::road_y(0, x, w, h) - Layout::ROAD_HALF - 1);
  }
  return out;
}

namespace {

// The age's light, or in the neon age pink and cyan lamps by turns.
QColor lamp_colour(const VillagePass& ps, const std::string& kind, size_t n) {
  // The whole "neon and odd" test decides the choice. n is the index into lamp_feet, and lamps and
  // pools both pass it, so a cyan lamp stands in a cyan pool.
  return kind == "neon" && n % 2 == 1 ? QColor("#5FE6FF") : ps.light;
}

// A visitor faces the way it walks: in from its side, and out again in its last seconds.
bool faces_right(const SurpriseVisit& v) {
  // A visitor from the left (side below 0) faces right until the time left drops to SURPRISE_WALK,
  // then turns to go back; one from the right does the reverse. While it stands between the two
  // walks it keeps the facing it came in with.
  return (v.side < 0 && v.left > VillageModel::SURPRISE_WALK) ||
         (v.side > 0 && v.left <= VillageModel::SURPRISE_WALK);
}

}  // namespace

// A negative `only` paints all the lamps, any other value just the lamp with that index; an index
// past the last lamp paints nothing.
void paint_lamps(VillagePass& ps, int only) {
  const std::string kind = LAMPS[std::clamp(ps.age, 0, 9)];
  const bool flame = kind == "fire" || kind == "torch" || kind == "brazier";
  const std::vector<QPointF> feet = lamp_feet(ps.m->plan(), ps.w, ps.h);
  for (size_t n = 0; n < feet.size(); ++n) {
    if (only >= 0 && size_t(only) != n) continue;
    const QPointF foot = feet[n];
    // The position shifts the phase of the flicker, so lamps in different places do not pulse
    // together. The flicker runs from 0.70 to 1, which rounds to 45/64 up to 64/64: at most twenty
    // stamps for one kind and pair of colours.
    const double x = foot.x();
    // The flicker in steps of 1/64, so each lamp comes from a few stamps.
    const double f = flame && !ps.calm ? std::round(64 * (0.85 + 0.15 * std::sin(9 * ps.t + x))) / 64 : 1;
    // The same extents are given to stamp() below, so change the two together. They leave room for
    // the widest parts: the street lamp's halo, for one, ends 14 to the right of the foot and 29.5
    // above it.
    const QRectF box(foot.x() - 18, foot.y() - 34, 36, 42);
    // The condition is "flame or orb" as a whole: those kinds change with time and go through
    // moved(), the still ones through seen().
    if (flame || kind == "orb" ? !moved(ps, box) : !seen(ps, box)) continue;
    const QColor col = lamp_colour(ps, kind, n);
    if (kind == "orb") {  // it bobs: drawn afresh
      paint_lamp(ps, kind, foot, col, f);
      continue;
    }
    // The key names all that changes the look of the lamp: kind, light, ink and flicker. The place
    // is left out because paint_lamp sets every mark relative to the foot.
    const std::string key = "lamp|" + kind + "|" + std::to_string(col.rgba()) + "|" +
                            std::to_string(ps.ink.rgba()) + "|" + key_num(f);
    // paint_lamp and its helpers draw through the pass, not through a bare painter. A copy lets
    // its painter point at the stamp while the caller's pass keeps its own.
    VillagePass lp = ps;
    ps.sprites->stamp(*ps.p, key, QRectF(foot.x() - 18, foot.y() - 34, 36, 42), [&](QPainter& q) {
      lp.p = &q;
      paint_lamp(lp, kind, foot, col, f);
    });
  }
}

void paint_lamp_pools(VillagePass& ps) {
  const std::string kind = LAMPS[std::clamp(ps.age, 0, 9)];
  const std::vector<QPointF> feet = lamp_feet(ps.m->plan(), ps.w, ps.h);
  for (size_t n = 0; n < feet.size(); ++n) {
    // The pool has a fixed strength and does not follow the flicker, so seen() is enough here. For
    // a street lamp it moves 4 to the right, below the arm.
    const QColor col = lamp_colour(ps, kind, n);
    // The light on the ground, wide and flat, under the street and its walkers.
    const QPointF c = feet[n] + QPointF(kind == "street" ? 4 : 0, 2);
    if (seen(ps, QRectF(c.x() - 30, c.y() - 14, 60, 28))) glow(ps, c, 30, 0.2, col);
  }
}

// Each branch draws one kind and leaves `head` where its light sits; the two halos at the end are
// centred there. f scales the flames and halos: at 0.7 the outer flame of a fire is 5.6 high
// instead of 8.
void paint_lamp(VillagePass& ps, const std::string& kind, QPointF foot, const QColor& col, double f) {
  QPainter& p = *ps.p;
  const QColor ink = ps.ink;
  QPointF head = foot - QPointF(0, 15);
  if (kind == "fire") {
    glow(ps, foot, 16, 0.3 * f, col);
    line(p, foot + QPointF(-5, 0), foot + QPointF(5, -2), QColor("#6B4A2E"), 2);
    line(p, foot + QPointF(-5, -2), foot + QPointF(5, 0), QColor("#5A3D25"), 2);
    poly(p, {foot + QPointF(-3.5, -1), foot + QPointF(3.5, -1), foot + QPointF(0, -1 - 8 * f)},
         QColor("#FF8A3C"));
    poly(p, {foot + QPointF(-1.8, -1), foot + QPointF(1.8, -1), foot + QPointF(0, -1 - 5 * f)},
         QColor("#FFE08A"));
    head = foot - QPointF(0, 4);
  } else if (kind == "torch" || kind == "brazier") {
    glow(ps, foot, 11, 0.22 * f, col);
    line(p, foot, head + QPointF(0, 2), ink, 1.5);
    if (kind == "brazier")
      poly(p,
           {head + QPointF(-3.5, 0), head + QPointF(3.5, 0), head + QPointF(1.8, 2.5),
            head + QPointF(-1.8, 2.5)},
           ink);
    dot(ps, head, 2.2 * f, QColor("#FF9A3C"));
    dot(ps, head + QPointF(0, 0.6), 1.2, QColor("#FFE7A3"));
  } else if (kind == "lantern" || kind == "gas") {
    if (kind == "gas") head = foot - QPointF(0, 19);
    glow(ps, foot, 11, 0.22, col);
    line(p, foot, head, ink, 1.5);
    if (kind == "gas") line(p, head + QPointF(-3, 4), head + QPointF(3, 4), ink, 1);
    p.fillRect(QRectF(head.x() - 1.8, head.y() - 2.4, 3.6, 4.8), col);
    p.fillRect(QRectF(head.x() - 2.4, head.y() - 3.4, 4.8, 1), ink);
  } else if (kind == "street") {
    glow(ps, foot + QPointF(4, 0), 13, 0.24, col);
    const QPointF top = foot - QPointF(0, 22), arm = top + QPointF(5, 0);
    line(p, foot, top, ink, 1.5);
    line(p, top, arm, ink, 1.5);
    p.fillRect(QRectF(arm.x() - 2.2, arm.y() + 0.7, 4.4, 1.6), col);
    head = arm + QPointF(0, 1.5);
  } else if (kind == "neon") {
    glow(ps, foot, 12, 0.24, col);
    line(p, foot - QPointF(0, 2), foot - QPointF(0, 16), Art::at_alpha(col, 0.35), 4);
    line(p, foot - QPointF(0, 2), foot - QPointF(0, 16), col, 1.5);
    head = foot - QPointF(0, 9);
  } else {  // "orb"
    glow(ps, foot, 10, 0.2, col);
    // The orb floats 11.5 to 14.5 above the foot. That height depends on time and place, neither
    // of which is in the lamp key, so a stamped orb would hang still.
    head = foot - QPointF(0, 13 - 1.5 * std::sin(1.6 * ps.t + foot.x()));
    dot(ps, head, 2.4, col);
    dot(ps, head + QPointF(-0.8, -0.8), 1, Qt::white);
  }
  dot(ps, head, 9 * f, Art::at_alpha(col, 0.12));
  dot(ps, head, 5 * f, Art::at_alpha(col, 0.2));
}

void paint_window_glows(VillagePass& ps) {
  for (size_t i = 0; i < ps.m->plan().names.size(); ++i) {
    // Houses 1, 4, 7 and so on stay dark, which leaves about two in three lit.
    if (i % 3 == 1) continue;
    const QRectF& r = ps.m->plan().rects[i];
    if (!seen(ps,
              QRectF(r.left() - 0.1 * r.width(), r.bottom() - 0.3 * r.width(), r.width(), 0.4 * r.width())))
      continue;
    // Everything scales with the width of the house: one 100 wide glows with radius 30, centred 30
    // in from its left and 10 above its bottom. The strength is 0.1 for even indices and 0.18 for
    // odd ones.
    glow(ps, QPointF(r.left() + 0.3 * r.width(), r.bottom() - 0.1 * r.width()), 0.3 * r.width(),
         0.1 + 0.08 * double(i % 2), ps.light);
  }
}

// ---- winter and Christmas ----

void paint_festive(VillagePass& ps, const QRectF& r) {
  QPainter& p = *ps.p;
  const QPointF a(r.left() + 0.1 * r.width(), r.top() + 0.42 * r.height());
  // The wire ends lower on the right than on the left, by 12% of the width, and sags up to 3 more
  // in between.
  const QPointF b(r.right() - 0.1 * r.width(), a.y() + 0.12 * r.width());
  // One bulb about every 5 px, plus one at the start. A house 60 wide gives a wire 48.5 long, so 9
  // steps and 10 bulbs. The minimum of 3 also keeps the division by n below from meeting zero on a
  // tiny house.
  const int n = std::max(3, int(std::floor(std::hypot(b.x() - a.x(), b.y() - a.y()) / 5)));
  QPolygonF wire;
  for (int k = 0; k <= n; ++k) {
    const double f = double(k) / n;
    wire << a + (b - a) * f + QPointF(0, 3 * std::sin(M_PI * f));
  }
  const QRectF span = wire.boundingRect().adjusted(-2, -2, 2, 2);
  // The wire's box already has 2 to spare; the 3 added here make room for the night halos, which
  // reach 3.2 from a bulb.
  if (!moved(ps, span.adjusted(-3, -3, 3, 3))) return;  // the bulbs blink
  // Only the wire is stamped. The bulbs change with time, which the key does not hold, so they are
  // drawn afresh on top.
  ps.sprites->stamp(p, "wire|" + key_num(r.width()) + "x" + key_num(r.height()), span, [&](QPainter& q) {
    q.setBrush(Qt::NoBrush);
    q.setPen(QPen(QColor::fromRgbF(0.2, 0.2, 0.2, 0.5), 1));
    q.drawPolyline(wire);
  });
  for (int k = 0; k <= n; ++k) {
    // Brightness runs from 0.3 to 1, and the 1.7 per bulb puts neighbours out of step.
    const double on = ps.calm ? 1 : 0.65 + 0.35 * std::sin(3 * ps.t + 1.7 * k);
    const QColor& col = BULBS[k % 4];
    if (ps.night) dot(ps, wire[k], 3.2, Art::at_alpha(col, 0.18 * on));
    dot(ps, wire[k], 1.2, Art::at_alpha(col, on));
  }
}

void paint_tree_lights(VillagePass& ps, const QRectF& r) {
  // Heights go from 30% to 74% of the tree in steps of 11%. Nothing here depends on time, so these
  // lights do not blink.
  for (int k = 0; k < 5; ++k) {
    const double fx = 0.3 + 0.4 * wrap(0.37 * k, 1);
    dot(ps, QPointF(r.left() + fx * r.width(), r.top() + (0.3 + 0.11 * k) * r.height()), 1.4,
        Art::times(BULBS[k % 4], ps.tint));
  }
  star(ps, QPointF(r.center().x(), r.top() + 1), 3.2, STAR_GOLD);
}

void paint_snowfall(VillagePass& ps) {
  // The flakes are wrapped across the width, which needs a width above zero.
  const auto across = positive(ps.w);
  if (!across) return;
  // In calm mode the flakes are still drawn but hang in place, since both the fall and the
  // sideways drift use this t.
  const double t = ps.calm ? 0 : ps.t;
  moved(ps, QRectF(0, 0, ps.w, ps.h));  // flakes everywhere
  // No flake is stored: place, speed and size all follow from its index and the time, so the same
  // t gives the same snow.
  for (int i = 0; i < 22; ++i) {
    const double sd = 37.7 * i;
    // The 8 added to the height and the 4 taken off let a flake start just above the picture and
    // leave just below it, so the jump back to the top is out of sight.
    const double y = wrap(t * (7 + wrap(sd, 5)) + 3 * sd, ps.h + 8) - 4;
    const double x = wrap(5.3 * sd, *across) + 4 * std::sin(0.8 * t + sd);
    dot(ps, QPointF(x, y), 1.2 + wrap(sd, 1), Art::at_alpha(Qt::white, 0.85));
  }
}

void paint_snowman(VillagePass& ps) {
  QPainter& p = *ps.p;
  const QPointF f(22, ps.h - 4);
  dot(ps, f, 6, Art::SHADOW, 0.28);
  const QColor snow = Art::times(QColor("#FBFCFF"), ps.tint);
  dot(ps, f + QPointF(0, -4.5), 4.8, snow);
  dot(ps, f + QPointF(0, -11.5), 3.4, snow);
  for (double ex : {-1.1, 1.1}) dot(ps, f + QPointF(ex, -12.2), 0.5, Art::INK);
  poly(p, {f + QPointF(0, -11.6), f + QPointF(3.4, -11), f + QPointF(0, -10.6)}, QColor("#F0903A"));
  // Painted after both balls to cover their joint: the head ends 8.1 above the foot and the body
  // rises to 9.3, while this strip spans 9.2 to 7.8.
  p.fillRect(QRectF(f.x() - 3.4, f.y() - 9.2, 6.8, 1.4), Art::times(QColor("#D8343A"), ps.tint));
}

// ---- trophies ----

void paint_pole_cloth(VillagePass& ps, QPointF foot, double height, const QColor& col, bool banner) {
  const QPointF top = foot - QPointF(0, height);
  // The cloth flies towards the middle of the picture, so a pole near either edge keeps its cloth
  // in view.
  const double s = foot.x() < ps.w / 2 ? 1 : -1;
  // The sway in steps of 1/16 px, so the cloth comes from a few stamps.
  const double sway = ps.calm ? 0 : std::round(16 * 1.5 * std::sin(1.7 * ps.t + foot.x())) / 16;
  // The key holds every value the drawing below uses except the foot, because all points are
  // offsets from it. A new input to the drawing must be added here, or an old stamp would be shown
  // for it.
  const std::string key = std::string(banner ? "banner|" : "flag|") + key_num(s) + "|" + key_num(height) +
                          "|" + key_num(sway) + "|" + std::to_string(col.rgba()) + "|" +
                          std::to_string(ps.ink.rgba());
  // 20 to each side is enough for the longest cloth, the flag at 16 plus a sway of 1.5.
  if (!moved(ps, QRectF(foot.x() - 20, top.y() - 3, 40, height + 5))) return;
  ps.sprites->stamp(*ps.p, key, QRectF(foot.x() - 20, top.y() - 3, 40, height + 5), [&](QPainter& q) {
    line(q, foot, top, ps.ink, 2);
    disc(q, top, 1.8, ps.ink);
    QPolygonF cloth;
    if (banner)
      cloth << top + QPointF(0, 3) << top + QPointF(14 * s, 3) << top + QPointF(s * (14 + sway), 22)
            << top + QPointF(s * (7 + sway / 2), 18) << top + QPointF(0, 22);
    else
      cloth << top + QPointF(0, 2) << top + QPointF(s * (16 + sway), 7) << top + QPointF(0, 12);
    q.setBrush(col);
    q.setPen(QPen(Art::at_alpha(ps.ink, 0.6), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    q.drawPolygon(cloth);
  });
}

void paint_trophies(VillagePass& ps) {
  const GameState& s = *ps.s;
  if (Achievements::trophy_on(s, "banner")) {
    QColor accent = ps.pal->accent;
    // A palette may come without a valid accent; the banner then takes this colour.
    if (!accent.isValid()) accent = QColor("#C8553D");
    paint_pole_cloth(ps, QPointF(10, ps.h - 6), 48, accent, true);
  }
  if (Achievements::trophy_on(s, "builder_flag"))
    paint_pole_cloth(ps, QPointF(ps.w - 12, ps.h - 6), 40, QColor("#F2C14E"), false);
  // By day, or without this trophy, the function ends here, so a trophy that shows at all hours
  // must be painted above this line.
  if (!ps.night || !Achievements::trophy_on(s, "star_lanterns")) return;
  QPainter& p = *ps.p;
  const double y0 = ps.g - 14;
  if (!moved(ps, QRectF(0, y0 - 12, ps.w, 36))) return;  // the lanterns breathe
  QPolygonF string;
  // 25 points make two equal arcs, each sagging 10 at its lowest. The string is back at y0 for k =
  // 0, 12 and 24, where it seems to be held up.
  for (int k = 0; k <= 24; ++k) {
    const double u = k / 24.0;
    string << QPointF(6 + (ps.w - 12) * u, y0 + 10 * std::sin(M_PI * wrap(2 * u, 1)));
  }
  const std::string key = "string|" + key_num(ps.w) + "|" + key_num(y0) + "|" + std::to_string(ps.ink.rgba());
  ps.sprites->stamp(p, key, QRectF(4, y0 - 2, ps.w - 8, 14), [&](QPainter& q) {
    q.setBrush(Qt::NoBrush);
    q.setPen(QPen(Art::at_alpha(ps.ink, 0.5), 1));
    q.drawPolyline(string);
  });
  // Eight lanterns, at k = 2, 5, 8 and on to 23. None of these is a multiple of three, so no
  // lantern lands on the ends or the middle where the arcs meet.
  for (int k = 2; k <= 23; k += 3) {
    const double b = ps.calm ? 1 : 0.8 + 0.2 * std::sin(3 * ps.t + k);
    const QPointF at = string[k] + QPointF(0, 3);
    glow(ps, at, 9, 0.22 * b, QColor("#FFD27A"));
    dot(ps, at, 2.2, Art::at_alpha(QColor("#FFE3A0"), b));
  }
}

// ---- animals and the visitor ----

void paint_animal(VillagePass& ps) {
  if (ps.calm) return;
  const auto foot = ps.m->animal_foot(ps.t);
  if (!foot) return;
  // The direction changes with each ANIMAL_EVERY period, rightwards in even ones. It is worked out
  // here from the same clock that animal_foot gets, so the two have to agree or the animal would
  // walk backwards.
  const bool right = int64_t(std::floor(ps.t / VillageModel::ANIMAL_EVERY)) % 2 == 0;
  paint_critter(ps, animal_kind(ps), *foot, right,
                wrap(ps.t, VillageModel::ANIMAL_EVERY) * VillageModel::ANIMAL_SPEED, 1);
}

namespace {

// What an animal covers around its foot facing right, in its own units (before
// its scale): legs, ears, tail, antlers and the rabbit's highest hop, with the
// shadow and a little to spare for the smoothed edges.
QRectF critter_reach(const std::string& kind) {
  // These numbers follow the shapes in critter_body and bound the stamp, so a longer ear or leg
  // there needs a wider box here. The rabbit's ears end at about -12.7, and its hop of 2 takes
  // them to -14.7, within the -15.2 allowed.
  if (kind == "rabbit") return QRectF(QPointF(-5.6, -15.2), QPointF(5.9, 1.8));
  if (kind == "sheep") return QRectF(QPointF(-7.2, -10.7), QPointF(8.9, 1.8));
  if (kind == "chicken") return QRectF(QPointF(-6.6, -12.8), QPointF(7.2, 1.8));
  if (kind == "dog" || kind == "robodog") return QRectF(QPointF(-8.3, -13.3), QPointF(9.0, 1.8));
  if (kind == "cat") return QRectF(QPointF(-7.8, -12.6), QPointF(7.6, 1.8));
  if (kind == "reindeer") return QRectF(QPointF(-5.8, -21.9), QPointF(9.7, 1.8));
  return QRectF(QPointF(-6.9, -14.3), QPointF(6.9, 1.8));  // "rover"
}

// The animal's body with its foot at the origin, facing right: `step` swings
// its legs (and the dog's tail), `spin` turns the rover's wheels.
void critter_body(QPainter& p, const std::string& kind, const QColor& tint, double step, double spin) {
  // Only colours passed through here follow the light of the scene. The robodog's eye, the
  // reindeer's nose and the rover's lamp skip it and keep their full colour at night.
  auto tinted = [&](const char* hex) { return Art::times(QColor(hex), tint); };
  auto legs = [&](double x_back, double x_front, double body_y, const QColor& col, bool four) {
    // Front and back legs swing in opposite phase.
    line(p, QPointF(x_back, body_y), QPointF(x_back - step, 0), col, 1.2);
    line(p, QPointF(x_front, body_y), QPointF(x_front + step, 0), col, 1.2);
    if (four) {
      // The second pair swings against the leg beside it, so diagonally opposite legs move
      // together, as in a trot.
      line(p, QPointF(x_back + 1.5, body_y), QPointF(x_back + 1.5 + step, 0), col, 1.2);
      line(p, QPointF(x_front - 1.5, body_y), QPointF(x_front - 1.5 - step, 0), col, 1.2);
    }
  };
  if (kind == "rabbit") {
    const QColor fur = tinted("#C9A27A");
    // The tail comes before the body, which hides its inner half. The rabbit has no legs to swing;
    // its gait is the hop added by paint_critter.
    disc(p, QPointF(-3.6, -3.6), 1.4, tinted("#F4EEE4"));
    disc(p, QPointF(0, -3.6), 3.6, fur);
    disc(p, QPointF(3, -6.5), 2.3, fur);
    line(p, QPointF(2.4, -8), QPointF(1.6, -12), fur, 1.3);
    line(p, QPointF(3.6, -8), QPointF(3.8, -12), fur, 1.3);
  } else if (kind == "sheep") {
    const QColor wool = tinted("#F4F1EA"), face = tinted("#3B3440");
    legs(-2.5, 2.5, -3, face, false);
    for (double x : {-3.0, -1.0, 1.0, 3.0}) disc(p, QPointF(x, -5.5 - (std::abs(x) < 2 ? 1 : 0)), 3.6, wool);
    disc(p, QPointF(6, -6.5), 2.3, face);
  } else if (kind == "chicken") {
    const QColor white = tinted("#FBF7EF"), leg = tinted("#F0A040");
    legs(-1, 1, -2.5, leg, false);
    poly(p, {QPointF(-3, -5), QPointF(-6, -9), QPointF(-2, -7)}, white);
    disc(p, QPointF(0, -5), 3.5, white);
    disc(p, QPointF(3, -9), 2.0, white);
    disc(p, QPointF(3, -11.2), 1.0, tinted("#E04B3A"));
    poly(p, {QPointF(4.8, -9.4), QPointF(6.6, -8.8), QPointF(4.8, -8.2)}, leg);
  } else if (kind == "dog" || kind == "robodog") {
    const QColor coat = tinted(kind == "dog" ? "#B07A4A" : "#9AA3AD"), dark = Art::darken(coat, 0.3);
    legs(-3.5, 3.5, -4, dark, true);
    // legs() has just left a pen set, which would outline the body.
    p.setPen(Qt::NoPen);
    p.setBrush(coat);
    p.drawRoundedRect(QRectF(-5, -8.5, 10, 4.5), 2.2, 2.2);
    line(p, QPointF(-4.6, -7.6), QPointF(-7, -11 + step), coat, 1.4);
    disc(p, QPointF(5.6, -9.6), 2.8, coat);
    poly(p, {QPointF(4.4, -11.6), QPointF(6, -12.2), QPointF(4.8, -8.8)}, dark);
    if (kind == "robodog") disc(p, QPointF(6.8, -10.2), 0.7, QColor("#5FE6FF"));
  } else if (kind == "cat") {
    const QColor fur = tinted("#E0A060"), dark = Art::darken(fur, 0.2);
    legs(-2.5, 2.5, -3.5, dark, false);
    p.setPen(Qt::NoPen);
    p.setBrush(fur);
    p.drawRoundedRect(QRectF(-4, -7, 8, 3.5), 1.7, 1.7);
    QPainterPath tail;
    tail.moveTo(-3.6, -6);
    tail.quadTo(-7, -7, -6.4, -11);
    p.strokePath(tail, QPen(fur, 1.3, Qt::SolidLine, Qt::RoundCap));
    disc(p, QPointF(4.6, -8.2), 2.4, fur);
    poly(p, {QPointF(3.2, -9.6), QPointF(3.8, -12), QPointF(4.8, -10.2)}, fur);
    poly(p, {QPointF(5, -10.2), QPointF(6.2, -12), QPointF(6.4, -9.4)}, fur);
  } else if (kind == "reindeer") {
    const QColor coat = tinted("#9A6A44"), dark = Art::darken(coat, 0.35);
    legs(-3.5, 3.5, -5, dark, true);
    p.setPen(Qt::NoPen);
    p.setBrush(coat);
    p.drawRoundedRect(QRectF(-5, -10, 10, 5), 2.4, 2.4);
    line(p, QPointF(3.8, -9), QPointF(5.6, -13), coat, 2.2);
    disc(p, QPointF(6, -13.6), 2.4, coat);
    line(p, QPointF(5.4, -15.6), QPointF(4.2, -20.5), dark, 0.9);
    line(p, QPointF(6.4, -15.6), QPointF(7.6, -20.8), dark, 0.9);
    line(p, QPointF(4.6, -18.6), QPointF(3, -19.6), dark, 0.9);
    disc(p, QPointF(8.2, -13.2), 0.9, QColor("#E8323A"));
  } else {  // "rover"
    const QColor hull = tinted("#D8DCE2"), metal = tinted("#4A4F5C");
    for (double x : {-4.5, 0.0, 4.5}) {
      disc(p, QPointF(x, -1.8), 1.8, metal);
      // The spoke is the only part that shows a wheel turning.
      line(p, QPointF(x, -1.8), QPointF(x + 1.2 * std::cos(spin), -1.8 + 1.2 * std::sin(spin)), hull, 0.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(hull);
    p.drawRoundedRect(QRectF(-6, -7.5, 12, 4.5), 1.2, 1.2);
    line(p, QPointF(3, -7.5), QPointF(3, -12), metal, 0.9);
    disc(p, QPointF(3, -12.6), 1.1, QColor("#9FE6FF"));
  }
}

}  // namespace

void paint_critter(VillagePass& ps, const std::string& kind, QPointF foot, bool right, double d, double k) {
  const QRectF reach = critter_reach(kind);
  // Facing left mirrors the reach about the foot: a dog covers -8.3 to 9.0 facing right, and -9.0
  // to 8.3 facing left.
  const QRectF box(foot.x() + (right ? reach.left() : -reach.right()) * k, foot.y() + reach.top() * k,
                   reach.width() * k, reach.height() * k);
  if (!moved(ps, box.adjusted(-1, -1, 0, 0))) return;  // with the rim by night
  // The shadow stays outside the stamp because it belongs on the ground while the rabbit's body
  // rises.
  dot(ps, foot, 5 * k, Art::SHADOW, 0.28);
  // The body from a stamp per pose: what it shows depends on the kind, facing,
  // scale and tint, on the legs' swing and the wheels' turn (in steps too fine
  // to see), and the rabbit's hop only moves it.
  const double step = std::sin(1.1 * d);
  const bool legged = kind != "rabbit" && kind != "rover";
  const double hop = kind == "rabbit" ? 2 * std::abs(std::sin(0.5 * d)) : 0;
  const double spin = kind == "rover" ? d : 0;  // the wheels turn as it rolls
  std::string key = "critter|" + kind + (right ? "|r|" : "|l|");
  key += std::to_string(std::lround(k * 64));
  key += '|';
  key += std::to_string(ps.tint.rgba());
  key += '|';
  // The swing from -1 to 1 becomes a whole number from -16 to 16, so 33 leg poses at most. Rabbit
  // and rover ignore the swing, and keying it would only multiply equal stamps.
  if (legged) key += std::to_string(std::lround(step * 16));
  // One turn has 32 poses. The last `% 32` folds a rounded-up full turn back to zero: a spin of
  // 6.25 gives 31.8, rounds to 32 and becomes pose 0.
  if (kind == "rover") key += std::to_string(std::lround(wrap(spin, 2 * M_PI) * 32 / (2 * M_PI)) % 32);
  // The box rises with the hop, so the body sits at the same place inside it and one stamp serves
  // every height.
  const QRectF bounds = box.translated(0, -hop * k);
  if (ps.night) key += "|rim";
  const QPointF off(-0.75, -0.75);
  ps.sprites->stamp(*ps.p, key, ps.night ? bounds.united(bounds.translated(off)) : bounds, [&](QPainter& q) {
    const auto body = [&](QPointF at) {
      q.save();
      q.translate(at);
      // critter_body draws facing right only; a negative x scale turns it round about the foot.
      // The hop is applied inside the scale, so it grows with the animal.
      q.scale(right ? k : -k, k);
      q.translate(0, -hop);
      critter_body(q, kind, ps.tint, step, spin);
      q.restore();
    };
    if (ps.night) {
      // By night its shape in cool light, a little up and left, rims it.
      body(foot + off);
      // SourceIn recolours just the pixels the first body covered. This must happen before the
      // second body is drawn, or that one would be filled as well.
      q.setCompositionMode(QPainter::CompositionMode_SourceIn);
      q.fillRect(bounds.adjusted(-2, -2, 2, 2), NIGHT_RIM);
      q.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    body(foot);
  });
}

// Gives an empty rect when there is no bard, or no usable sheet for it, and then leaves both out
// parameters untouched. Either pointer may be null.
QRectF visitor_body(const VillagePass& ps, QRectF* source, std::string* sheet_key) {
  if (!ps.m->surprise || ps.m->surprise->kind != "bard") return {};
  const QPointF f = ps.m->surprise_point();
  const SurpriseVisit& v = *ps.m->surprise;
  const double stand = Layout::at_x(v.side > 0 ? 0.66 : 0.3, ps.w);
  // Within 1 px of its standing place, or in calm mode, the bard counts as standing and shows
  // frame 0.
  const bool moving = !ps.calm && std::abs(f.x() - stand) > 1;
  const bool right = faces_right(v);
  // The era is the part of the layout mark before the first '|', or the whole mark if it has none;
  // an empty mark falls back to the era of the pass.
  const std::string era =
      ps.m->layout_mark().empty() ? ps.era : ps.m->layout_mark().substr(0, ps.m->layout_mark().find('|'));
  const std::string sheet = "v_" + era + "_bard_walk";
  const QImage img = Art::tex(sheet);
  const StripMeta meta = VMeta::row(sheet);
  if (img.isNull() || meta.frames <= 0) return {};
  const double scale = 1.1 * VillageModel::WALK_SCALE;
  const QRectF src =
      VMeta::frame_rect(meta, moving ? int(std::floor(7.5 * ps.t)) : 0, img.width(), img.height());
  if (source) *source = src;
  if (sheet_key) *sheet_key = sheet;
  // The foot is measured from the left of the frame, so in a flipped frame it counts from the
  // other side: in a frame 40 wide with foot_x 15, it lies 25 from the left.
  const double ax = (right ? meta.foot_x : src.width() - meta.foot_x) * scale;
  return QRectF(f.x() - ax, f.y() - meta.foot_y * scale, src.width() * scale, src.height() * scale);
}

// Needs a current visit, which the caller must have checked. The results of moved() are not used
// here: the areas are reported and the visitor is painted regardless.
void paint_visitor(VillagePass& ps) {
  const QPointF f = ps.m->surprise_point();
  if (f.x() < -20 || f.x() > ps.w + 20) return;
  const SurpriseVisit& v = *ps.m->surprise;
  const bool right = faces_right(v);
  double top = f.y();                                // a bard without its sheet leaves only the star
  moved(ps, QRectF(f.x() - 14, f.y() - 8, 28, 14));  // the shadow
  if (v.kind == "bard") {
    QRectF src;
    std::string sheet;
    const QRectF body = visitor_body(ps, &src, &sheet);
    if (!body.isEmpty()) {
      dot(ps, f, 6, Art::SHADOW, 0.28);
      moved(ps, body.adjusted(-1, -1, 0, 0));  // with the rim by night
      // The rim goes first, with the same frame and flip as the sprite, which then covers all but
      // a thin edge at the upper left.
      if (ps.night)
        ps.sprites->silhouette(*ps.p, sheet, body.translated(-0.75, -0.75), NIGHT_RIM, !right, src);
      ps.sprites->draw(*ps.p, sheet, body, ps.tint, 1, !right, src);
      top = f.y() - 30;
    }
  } else if (v.kind == "animal") {
    // The x position serves as the distance walked, so the legs swing while the visitor moves and
    // stop when it stands.
    paint_critter(ps, animal_kind(ps), f, right, f.x(), 1.5);
    top = f.y() - 20;
  } else {
    const bool drone = v.kind == "drone";
    const std::string key = drone ? "surprise_drone" : "surprise_cart";
    // The drone hovers 24 to 28 above its point on the road, while its shadow stays on the ground.
    const double lift = drone ? 26 + (ps.calm ? 0 : 2 * std::sin(3 * ps.t)) : 0;
    dot(ps, f, drone ? 8 : 12, Art::SHADOW, 0.28);
    const QSizeF sz = Layout::fit_size(key, 34, 28);
    // Without a size for the picture only the shadow and the star are drawn, and the star stays
    // near the road because `top` is unchanged.
    if (sz.width() > 0) {
      const QRectF r(f.x() - sz.width() / 2, f.y() - lift - sz.height(), sz.width(), sz.height());
      moved(ps, r.adjusted(-1, -1, 0, 0));
      if (ps.night) ps.sprites->silhouette(*ps.p, key, r.translated(-0.75, -0.75), NIGHT_RIM);
      ps.sprites->draw(*ps.p, key, r, ps.tint);
      top = r.top();
    }
  }
  // The radius pulses between 0.64 and 3.2, which fits the 10 by 10 box marked around the star's
  // centre.
  const double r = ps.calm ? 3.2 : 3.2 * (0.6 + 0.4 * std::sin(4 * ps.t));
  moved(ps, QRectF(f.x() - 5, top - 11, 10, 10));
  star(ps, QPointF(f.x(), top - 6), r, STAR_GOLD);
}

}  // namespace VillagePaint
}  // namespace tarrowen
