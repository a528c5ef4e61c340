// The fisher's scene: water with a pier, a catch basket, the villager fishing
// from the deck, and the cycle of haul, cast and wait with its nibbles and bite.

#include <algorithm>
#include <cmath>

#include "scenes/job_scene/blit.hpp"
#include "scenes/job_scene/fg.hpp"
#include "scenes/rig/strips.hpp"
#include "scenes/vmeta.hpp"

namespace tarrowen::JobPaint {

using namespace JobTiming;
using Art::darken;
using Art::lighten;
using Art::mix;

namespace {

// The "stellar" era gets its own violet whatever per says; other eras pick a pond shade by per,
// clamped to 0..3 so a stray index still lands in the table.
QColor water_of(std::string_view era, int per) {
  if (era == "stellar") return QColor("#9C8CF0");
  static const QColor POND[4] = {QColor("#7DB7E8"), QColor("#72A9D6"), QColor("#6A97B8"), QColor("#7FA0E8")};
  return POND[std::clamp(per, 0, 3)];
}

// Clamps the alpha alone, so computed opacities may overshoot 0..1 but r, g and b must already be
// in range.
QColor rgbf(double r, double g, double b, double a) {
  return QColor::fromRgbF(r, g, b, std::clamp(a, 0.0, 1.0));
}

}  // namespace

// Paints back to front: water, pier, basket, villager, then one of three phases chosen by h,
// namely haul, cast or wait. dock() has to run before the basket and the villager because both
// stand on the deck height it returns. dock() also indexes its colour table with per directly, so
// per must be 0..3 here.
void Fg::fisher() {
  const double w = w_, g = g_, t = t_;
  const int per = period(c_.era());
  const QColor water = water_of(c_.era(), per);
  // Horizontal layout hangs off x, and y grows downward. With w = 200, x is 60, the water runs
  // from wx = 46 to fe = 195, and the deck spans x0 = 34 to x1 = 104, so it starts on the bank and
  // ends over the water.
  const double x = 0.3 * w, wx = x - 14, sy = g - 1.5, fe = w - 5;
  const double x0 = wx - 12, x1 = x + 44, stand = x + FISHER_STAND;

  // The water body with bevelled banks, shaded from the surface down.
  {
    QPolygonF body{{wx + 1, sy},  {fe - 3, sy},      {fe, sy + 3},
                   {fe, g + 8.5}, {wx + 7, g + 8.5}, {wx + 1, sy + 3}};
    QLinearGradient gr(0, sy, 0, g + 8.5);
    gr.setColorAt(0, T(lighten(water, 0.1)));
    gr.setColorAt(0.4, T(water));
    gr.setColorAt(1, T(darken(water, 0.14)));
    p_.setPen(Qt::NoPen);
    p_.setBrush(gr);
    // Shapes painted straight on p_ hand their bounds to ink() first, a pairing kept through these
    // methods.
    ink(body.boundingRect());
    p_.drawPolygon(body);
    stroke(QPointF(wx + 1, sy), QPointF(fe - 3, sy), Art::at_alpha(lighten(water, 0.45), 0.9), 1);
    stroke(QPointF(wx + 1, sy + 3), QPointF(wx + 7, g + 8.5), rgbf(1, 1, 1, 0.3), 0.8);
  }
  for (int i = 0; i < 4; ++i) {
    // Each glint fades in and out on a half sine, about 8.3 time units per cycle, while drifting
    // right far more slowly. The offsets by i keep the four out of step.
    const double k = frac(0.12 * t + 0.27 * i);
    const double gx = lerp(wx + 12, fe - 14, frac(0.37 * i + 0.015 * t)), gy = sy + 2.5 + 1.5 * i;
    stroke(QPointF(gx, gy), QPointF(gx + 4 + i, gy), rgbf(1, 1, 1, 0.5 * std::sin(k * M_PI)), 0.8);
  }
  if (per == 0) {
    poly(QPolygonF{{w - 34, sy}, {w - 8, sy}, {w - 10, sy + 3.5}, {w - 32, sy + 3.5}}, darken(WOOD, 0.2));
  } else if (per == 3) {
    const QPointF b(w - 16, sy + 1 + 0.6 * std::sin(2 * t));
    ink(QRectF(b.x() - 2.5, b.y() - 2.5, 5, 5));
    circle(b, 2.5, T(QColor("#E8E8EE")));
    disc(b + QPointF(0, -4), 1.5, Art::at_alpha(NEON, 0.5 + 0.5 * std::sin(4 * t)));
  }

  const double deck = dock(x0, x1, wx, sy, per, t, water);

  // The basket, popping as the fish lands.
  const bool moving = !calm_ && c_.hit() >= 0 && c_.hit() < FISH_HAUL + FISH_CAST;
  // Outside the haul and cast, or when calm, h becomes NONE, which must be no less than FISH_HAUL
  // + FISH_CAST for the chain below to reach the waiting branch.
  const double h = moving ? c_.hit() : NONE;
  const QPointF cp(stand - 17, deck - 6);
  // A half sine between 0.95 and 1.13 after the hit peaks at h = 1.04 with 1.12, so a basket 6
  // high reaches 6.72. The foot stays on the deck because only bh is scaled.
  const double pop = h > 0.95 && h < 1.13 ? 1 + 0.12 * std::sin((h - 0.95) / 0.18 * M_PI) : 1;
  const double bh = (per == 2 ? 8 : 6) * pop;
  shadow(QPointF(cp.x() + 1, deck + 0.3), 7);
  ink(QRectF(cp.x() - 6, deck - bh, 12, bh));
  if (per == 2) {
    Art::rect(p_, QRectF(cp.x() - 5, deck - bh, 10, bh), T(WOOD));
    stroke(QPointF(cp.x() - 5, deck - bh / 2), QPointF(cp.x() + 5, deck - bh / 2), DARK, 0.8);
  } else {
    Art::rect(p_, QRectF(cp.x() - 6, deck - bh, 12, bh), T(QColor("#B98A55")));
    for (double f : {0.35, 0.7})
      stroke(QPointF(cp.x() - 6, deck - bh * f), QPointF(cp.x() + 6, deck - bh * f), QColor("#8A6236"), 0.7);
    stroke(QPointF(cp.x() - 6.5, deck - bh), QPointF(cp.x() + 6.5, deck - bh), QColor("#8A6236"), 1.1);
  }

  // The villager on the deck. The float rests off the frame's top-right corner, the
  // rod's farthest reach; the line hangs from where this frame's rod tip is.
  const int frame = c_.loop_frame();
  const QRectF fig = villager(stand, deck, frame, 0.015);
  // An empty figure rectangle gives no corner to measure from, so a fixed point above the stand
  // keeps the float and line in place.
  const QPointF corner = fig.isEmpty() ? QPointF(stand + 20, deck - 40) : fig.topRight() + QPointF(-1, 1);
  QPointF tip = corner;
  const std::string& key = name(job_);
  const StripMeta row = VMeta::row(key);
  const int img_h = Art::tex(key).height();
  // Both sizes are divisors below; if either is missing, tip stays at the corner.
  if (!fig.isEmpty() && row.frame_w > 0 && img_h > 0) {
    const QPointF at = Rig::rod_tip(frame);  // strip pixels from the foot, y up
    // Maps strip pixels to the scene as fractions of one frame. For a frame 64 wide with foot_x 20
    // and at.x 28, the tip is 48/64 = 0.75 of the way across the figure; y is subtracted because
    // at counts upward.
    tip = QPointF(fig.left() + (row.foot_x + at.x()) / row.frame_w * fig.width(),
                  fig.top() + (row.foot_y - at.y()) / img_h * fig.height());
  }
  // The cap keeps the float 12 short of the water's right end on narrow scenes.
  const QPointF rest(std::min(corner.x() + 30, fe - 12), sy);
  const QColor line_col = Art::at_alpha(mix(bg_.ink, Qt::white, 0.4), 0.7);
  const double swell = 0.5 * std::sin(2.2 * t) + 0.25 * std::sin(3.7 * t + 1);

  if (h < FISH_HAUL) {
    const double u = h / FISH_HAUL, e = smoothstep(0, 1, u);
    const QPointF ctrl((rest.x() + cp.x()) / 2, fig.top() - 10);
    const QPointF a = rest + QPointF(0, 3), z = cp + QPointF(0, -5);
    // ahead is the same path 0.05 further on; its horizontal distance from fish tells the turn
    // below which way to lean.
    const QPointF fish = qbez(a, ctrl, z, e), ahead = qbez(a, ctrl, z, std::min(1.0, e + 0.05));
    // laser_ follows the fish in the haul and the float in the wait; the cast leaves it untouched.
    laser_ = fish;
    const QPointF mouth = fish + QPointF(0, -4.5);
    line_sag(tip, mouth, 0, std::nullopt, line_col);
    QPointF along = tip - mouth;
    const double len = std::hypot(along.x(), along.y());
    // The float sits 4 units up the line from the mouth, and the length test avoids dividing by
    // zero when mouth and tip coincide.
    float_at(len > 0 ? mouth + along / len * 4 : mouth, false, sy, water);
    // A quarter turn hangs the fish upright, the lean is held to 0.6 radians either way, and the
    // wriggle shrinks from 0.45 to 0.18 radians as u reaches 1.
    const double turn = M_PI / 2 + std::clamp(0.25 * (ahead.x() - fish.x()), -0.6, 0.6) +
                        0.45 * std::sin(38 * h) * (1 - 0.6 * u);
    p_.save();
    p_.translate(fish);
    p_.rotate(turn * 180 / M_PI);
    fit("prop_fish", 0, 4.5, 16, 9);
    p_.restore();
    for (int i = 0; i < 4; ++i) {
      const double t0 = 0.04 + 0.07 * i;
      if (h < t0) continue;
      // Each drop starts where the fish was at t0, recomputed with the same easing, so no past
      // positions need storing.
      const QPointF from = qbez(a, ctrl, z, smoothstep(0, 1, t0 / FISH_HAUL));
      const auto [pt, t1] = ballistic(from, QPointF((rnd(i, 20) - 0.5) * 24, -12), h - t0, sy);
      (void)t1;
      if (pt.y() < sy - 0.3) disc(pt, 0.75, Art::at_alpha(lighten(water, 0.5), 0.9));
    }
    splash(rest, h, 7, 1, sy, water);
  } else if (h < FISH_HAUL + FISH_CAST) {
    // Ease-out: the float leaves the rod fast and slows into its rest, being 0.75 along at k =
    // 0.5.
    const double k = (h - FISH_HAUL) / FISH_CAST, e = 1 - (1 - k) * (1 - k);
    const QPointF fl =
        qbez(tip + QPointF(2, 4), QPointF(lerp(tip.x(), rest.x(), 0.6), tip.y() - 10), rest, e);
    line_sag(tip, fl, 0.25, std::nullopt, line_col);
    float_at(fl, false, sy, water);
  } else {
    const double p = c_.fish_wait();
    double dip = 0;
    // Two nibbles, each lasting 0.05 of the wait; the first dips deepest, 1.6, at p = 0.545.
    for (double n : {0.52, 0.66})
      if (p > n && p < n + 0.05) dip = std::max(dip, 1.6 * std::sin((p - n) / 0.05 * M_PI));
    // The bite builds from p = 0.8 to 0.88. When complete, the float is 2 to the left and trembles
    // between 3.9 and 5.1 below rest, with the swell faded out.
    const double b = smoothstep(0.8, 0.88, p);
    if (b > 0) dip = std::max(dip, 4.5 * b + 0.6 * std::sin(26 * t));
    const QPointF fl = rest + QPointF(-2 * b, swell * (1 - b) + dip);
    laser_ = fl;
    // Age since the float landed; it is negative if no cast has finished, which ripples() and the
    // test below both ignore.
    const double plop = c_.hit() - (FISH_HAUL + FISH_CAST);
    ripples(QPointF(rest.x() - 2 * b, sy), plop, dip, b);
    // The line starts to tighten at p = 0.78, just ahead of the bite, and is nearly straight by
    // 0.84.
    line_sag(tip, fl, lerp(1, 0.04, smoothstep(0.78, 0.84, p)), std::max(sy, fl.y()), line_col);
    float_at(fl, true, sy, water);
    if (!calm_ && plop >= 0 && plop < 0.5) splash(rest, plop, 3, 0.55, sy, water);
  }
}

// Returns the y of the deck's top, 4.5 above the ground line.
double Fg::dock(double x0, double x1, double wx, double sy, int per, double t, const QColor& water) {
  static const QColor PIER[4][2] = {{darken(WOOD, 0.12), darken(WOOD, 0.3)},
                                    {WOOD, darken(WOOD, 0.28)},
                                    {darken(WOOD, 0.18), darken(WOOD, 0.38)},
                                    {METAL, darken(METAL, 0.25)}};
  const QColor deck_col = PIER[per][0], post = PIER[per][1];
  const double g = g_, top = g - 4.5;
  shadow(QPointF(x0 + 6, g + 0.5), 6);
  // The posts, the deck and its marks lie between the pier's ends and its wet posts' rings.
  ink(QRectF(QPointF(std::min(x0, wx - 2), top - 3), QPointF(x1 + 3, std::max(g + 1, sy + 6.3))), 0.5);
  // Posts in bands of rows, each few enough spans to fill on this thread.
  const auto upright = [&](const QRectF& r, const QColor& col) {
    JobBlit::in_rows(p_, r, 14, [&] { p_.fillRect(r, col); });
  };
  upright(QRectF(x0 + 2 - 1.4, top + 3.5, 2.8, g + 1 - top - 3.5), T(post));
  for (double px = wx + 3; px < x1 - 2; px += 9) {
    upright(QRectF(px - 1.4, top + 3.5, 2.8, sy + 6 - top - 3.5), T(post));
    // A wash of water colour over the post makes its lower part look submerged, so it must follow
    // the post.
    p_.fillRect(QRectF(px - 1.6, sy + 0.3, 3.2, 6), T(Art::at_alpha(water, 0.62)));
    // Adding px to the phase keeps neighbouring rings out of step; each swells from 2.8 to 4 while
    // its opacity falls from 0.3 to 0.15.
    const double r = 0.5 + 0.5 * std::sin(1.6 * t + px);
    p_.setPen(QPen(T(QColor::fromRgbF(1, 1, 1, 0.3 * (1 - r / 2))), 1));
    p_.setBrush(Qt::NoBrush);
    const double rr = 2.8 + 1.2 * r;
    p_.drawEllipse(QPointF(px, sy), rr, rr * 0.3);
    p_.setPen(Qt::NoPen);
  }
  if (per == 0) {
    p_.fillRect(QRectF(x0, top, x1 - x0, 3.6), T(deck_col));
    stroke(QPointF(x0, top + 0.3), QPointF(x1, top + 0.3), lighten(deck_col, 0.25), 0.7);
    stroke(QPointF(x0, top + 3.4), QPointF(x1, top + 3.4), darken(deck_col, 0.25), 0.7);
    disc(QPointF(x1, top + 1.8), 1.8, deck_col);
    for (double lx = x0 + 4; lx < x1; lx += 9)
      p_.fillRect(QRectF(lx - 0.5, top, 1, 3.6), T(QColor("#6B8E3A")));
  } else {
    p_.fillRect(QRectF(x0, top, x1 - x0, 1.4), T(lighten(deck_col, 0.18)));
    p_.fillRect(QRectF(x0, top + 1.4, x1 - x0, 2.3), T(darken(deck_col, 0.1)));
    QColor under = darken(deck_col, 0.35);
    if (per == 3) under = Art::at_alpha(bg_.accent, 0.85);
    stroke(QPointF(x0, top + 3.7), QPointF(x1, top + 3.7), under, 0.7);
    if (per == 1 || per == 2)
      for (double jx = x0 + 4; jx < x1; jx += 4)
        p_.fillRect(QRectF(jx - 0.3, top, 0.6, 3.7), T(darken(deck_col, 0.3)));
    if (per == 2) p_.fillRect(QRectF(x1 - 5, top - 3, 2.4, 3), T(DARK));
  }
  return top;
}

void Fg::float_at(QPointF at, bool wet, double sy, const QColor& water) {
  stroke(at + QPointF(0, -1.8), at + QPointF(0, -4), DARK, 0.7);
  disc(at, 2, QColor("#F4F1EA"));
  p_.save();
  // Limits the red disc to the half above the centre, leaving the lower half white; intersecting
  // respects a clip already set.
  p_.setClipRect(QRectF(at.x() - 2.5, at.y() - 2.5, 5, 2.5), Qt::IntersectClip);
  disc(at, 2, QColor("#E5484D"));
  p_.restore();
  if (wet && at.y() + 2 > sy) {
    // At rest the wash covers sy + 0.3 to sy + 2.4; once the float sinks, its top follows the
    // float down instead.
    const double top = std::max(sy + 0.3, at.y() - 2.2);
    ink(QRectF(at.x() - 2.4, top, 4.8, at.y() + 2.4 - top));
    p_.fillRect(QRectF(at.x() - 2.4, top, 4.8, at.y() + 2.4 - top), T(Art::at_alpha(water, 0.72)));
  }
}

// Draws a quadratic curve as 15 points. A curve's middle moves half as far as its control point,
// so slack 1 over a length of 100 sags 15. Points below the floor, or below b if that is lower,
// are flattened onto it, so slack line lies along the water.
void Fg::line_sag(QPointF a, QPointF b, double slack, std::optional<double> floor, const QColor& col) {
  const QPointF mid = (a + b) / 2;
  const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
  const QPointF ctrl = mid + QPointF(0, slack * len * 0.3);
  const double lowest = std::max(floor.value_or(b.y()), b.y());
  QPolygonF pts;
  for (int i = 0; i < 15; ++i) {
    QPointF q = qbez(a, ctrl, b, i / 14.0);
    if (i < 14 && q.y() > lowest) q.setY(lowest);
    pts << q;
  }
  p_.setPen(QPen(T(col), 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p_.setBrush(Qt::NoBrush);
  ink(pts.boundingRect(), 0.35);
  p_.drawPolyline(pts);
  p_.setPen(Qt::NoPen);
}

// One slow ring always runs; a faster one joins during a bite or a dip over 0.4, and a single ring
// marks the landing. Each k from 0 to 1 widens its ring from 2.5 to 11.5 as it fades.
void Fg::ripples(QPointF centre, double plop, double dip, double bite) {
  std::vector<double> ks{frac(t_ / 2.2)};
  if (bite > 0 || dip > 0.4) ks.push_back(frac(t_ / 0.6));
  if (!calm_ && plop >= 0 && plop < 0.8) ks.push_back(plop / 0.8);
  p_.setBrush(Qt::NoBrush);
  for (double k : ks) {
    p_.setPen(QPen(T(QColor::fromRgbF(1, 1, 1, std::clamp(0.45 * (1 - k), 0.0, 1.0))), 1.2));
    const double r = 2.5 + 9 * k;
    ink(QRectF(centre.x() - r, centre.y() - r * 0.28, 2 * r, 0.56 * r), 0.6);
    p_.drawEllipse(centre, r, r * 0.28);
  }
  p_.setPen(Qt::NoPen);
}

void Fg::splash(QPointF at, double age, int count, double size, double sy, const QColor& water) {
  if (age < 0 || age >= 0.5 || calm_) return;
  for (int i = 0; i < count; ++i) {
    // Angles are centred on straight up, which is negative because y grows downward.
    const double ang = -M_PI / 2 + (rnd(i, 21) - 0.5) * 1.3, speed = (30 + 25 * rnd(i, 22)) * size;
    const auto [pt, t1] = ballistic(at, QPointF(std::cos(ang), std::sin(ang)) * speed, age, sy);
    // A drop vanishes once its age reaches the t1 that ballistic() gave for it.
    if (age < t1) disc(pt, 0.8, Art::at_alpha(lighten(water, 0.55), 0.95));
  }
  const double u = age / 0.5;
  p_.setPen(QPen(T(QColor::fromRgbF(1, 1, 1, 0.6 * (1 - u))), 1.4));
  p_.setBrush(Qt::NoBrush);
  const double r = 2 + 10 * u * size;
  ink(QRectF(at.x() - r, at.y() - r * 0.28, 2 * r, 0.56 * r), 0.7);
  p_.drawEllipse(at, r, r * 0.28);
  p_.setPen(Qt::NoPen);
}

}  // namespace tarrowen::JobPaint
