// The short-lived effects of the foreground: swing trail, blow flash, chips,
// sparks, dust, leaves, tier marks, level-up, poke and the "Perfect!" marker.
// Each is a function of the clocks and of numbers fixed per hit, so a hit looks
// the same at any redraw rate and keeps no particles between paints.

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/simulation/taps.hpp"
#include "scenes/job_scene/blit.hpp"
#include "scenes/job_scene/fg.hpp"
#include "scenes/rig/strips.hpp"

namespace tarrowen::JobPaint {

using namespace JobTiming;
using Art::lighten;
using Art::mix;

namespace {

// Foreground units per second squared, positive because y grows downward. Chips fall under it as
// it stands; sparks fall 1.2 times as fast, since their term is 0.6 of it times t squared instead
// of half.
constexpr double GRAVITY = 240;
constexpr double CHIP = 1.45;  // debris size over the plain formula

// A tier outside 1 to 3 gives an invalid colour. tier_ground leaves early below tier 2 and tier_fx
// below tier 1, so neither asks for the colour of tier 0.
QColor tier_col(int tier) {
  switch (tier) {
    case 1:
      return QColor("#9CCBF2");
    case 2:
      return QColor("#C9A6EE");
    case 3:
      return QColor("#F2C14E");
    default:
      return QColor();
  }
}

// Only the alpha is clamped, because the fades passed in may overshoot; r, g and b must already
// lie in 0..1.
QColor rgbf(double r, double g, double b, double a) {
  return QColor::fromRgbF(r, g, b, std::clamp(a, 0.0, 1.0));
}

// Uniform Catmull-Rom through the points, ends repeated; s runs over 0..last index.
QPointF arc_at(const std::vector<QPointF>& pts, double s) {
  const int last = int(pts.size()) - 1;
  if (last <= 0) return pts.empty() ? QPointF() : pts[0];
  s = std::clamp(s, 0.0, double(last));
  // Holding i to last - 1 lets the final point come out as u = 1 of the last span instead of
  // reading past the end: with four points and s = 3, i is 2, u is 1 and the result is exactly
  // pts[3].
  const int i = std::min(int(std::floor(s)), last - 1);
  const double u = s - i;
  const QPointF p0 = pts[size_t(std::max(i - 1, 0))], p1 = pts[size_t(i)], p2 = pts[size_t(i + 1)],
                p3 = pts[size_t(std::min(i + 2, last))];
  return 0.5 * (2 * p1 + (p2 - p0) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * (u * u) +
                (3 * p1 - p0 - 3 * p2 + p3) * (u * u * u));
}

}  // namespace

// The gate of the hit effects: a negative hit age, an age past `length` or calm mode turns them
// off. Past it the age lies in [0, length), so dividing by the same length gives a progress that
// starts at 0 and stays below 1.
bool Fg::hit_on(double length) const { return !calm_ && c_.hit() >= 0 && c_.hit() < length; }

// Hashes the hit count, the particle index and a salt into a fraction from 0 up to 1, so each
// repaint of one hit gets the same numbers and the next hit gets others. Give every new property
// its own salt, or it will vary in step with the one that shares it.
double Fg::rnd(int i, int salt) const {
  const double v = std::sin(12.9898 * c_.hits() + 78.233 * i + 37.719 * salt) * 43758.5453;
  return v - std::floor(v);
}

// Solves the fall for the landing time t1, then adds one low bounce and leaves the particle lying
// on the floor. Dropped at rest from 30 units up, it lands after sqrt(2 * 240 * 30) / 240 = 0.5 s
// at speed 120, bounces up at 33.6 and lies still 0.28 s later.
std::pair<QPointF, double> Fg::ballistic(QPointF p0, QPointF v, double age, double floor) const {
  const double dy = std::max(floor - p0.y(), 0.0);
  const double t1 = (-v.y() + std::sqrt(v.y() * v.y() + 2 * GRAVITY * dy)) / GRAVITY;
  if (age < t1) return {QPointF(p0.x() + v.x() * age, p0.y() + v.y() * age + GRAVITY * age * age / 2), t1};
  const double vb = (v.y() + GRAVITY * t1) * 0.28;
  // Capped at the length of the bounce, so an older particle stays where it came down instead of
  // sinking through the floor or sliding on.
  const double t2 = std::min(age - t1, 2 * vb / GRAVITY);
  return {QPointF(p0.x() + v.x() * t1 + 0.35 * v.x() * t2, floor - vb * t2 + GRAVITY * t2 * t2 / 2), t1};
}

// Sweeps a band of white along the tool's path: the path is sampled between a moving tail and
// head, widened into quads, filled with blended triangles and edged with a thin ink line.
void Fg::smear(double x, double g) {
  if (!is_swing(job_) || c_.stalled() || calm_) return;
  const double sl = c_.strike_len(), s = c_.strike();
  // Full strength during the strike, then gone within 0.08 s after it.
  double fade = s < sl ? 1 : 1 - (s - sl) / 0.08;
  if (fade <= 0 || s < 0) return;
  const std::vector<QPointF> arc = Rig::arc(job_);
  const auto cr = contact(job_);
  if (arc.empty() || !cr) return;
  std::vector<QPointF> path;
  for (const QPointF& a : arc) path.emplace_back(x + a.x() * STRIP, g - a.y() * STRIP);
  // The arc points above still need STRIP, but contact() has already applied it, so this last
  // point is only moved and flipped.
  path.emplace_back(x + cr->x(), g - cr->y());
  const int n = int(path.size()) - 1;
  // The head runs from the second path point to the last, slowly at first and faster toward the
  // blow. With n = 4, halfway through the strike gives 1 + 0.33 * 3, about 1.99, and a tail near
  // 0.29.
  const double head = 1 + std::pow(std::clamp(s / sl, 0.0, 1.0), 1.6) * (n - 1);
  const double tail = std::max(0.0, head - 1.7);
  // The trail fades in as the head leaves point 1, so it does not pop up at full strength. An arc
  // of a single point gives n = 1, the head never moves and nothing is drawn.
  fade *= smoothstep(1.0, 1.7, head);
  if (fade <= 0) return;
  // Corners of the band at each sample: the outer (tool) edge and the inner edge,
  // with the white's alpha at each, and the outer edge's line.
  struct Corner {
    QPointF out, in;
    double a_out, a_in, k;
  };
  std::vector<Corner> band;
  QPointF prev_pt;
  for (int j = 0; j <= 14; ++j) {
    const double k = j / 14.0, sp = lerp(tail, head, k);
    const QPointF pt = arc_at(path, sp), ahead = arc_at(path, sp + 0.05);
    QPointF dir = ahead - pt;
    const double len = std::hypot(dir.x(), dir.y());
    // At the very end of the path arc_at clamps both samples to the same point; the fixed
    // direction avoids dividing by a zero length.
    dir = len > 1e-6 ? dir / len : QPointF(1, 0);
    const QPointF nrm(dir.y(), -dir.x());  // a quarter turn counter-clockwise on screen
    const double wout = 4 * std::max(k, 0.05);
    // Samples that hardly moved from the last kept one are dropped, since they would make slivers
    // with no usable area.
    if (j > 0 && QLineF(pt, prev_pt).length() <= 0.05) continue;
    band.push_back({pt - nrm * wout, pt + nrm * wout / 5, 0.75 * k * fade, 0.2 * k * fade, k});
    prev_pt = pt;
  }
  if (band.size() < 2) return;
  QRectF bounds;
  for (const Corner& c : band) bounds |= QRectF(c.out, c.in).normalized();
  bounds.adjust(-1, -1, 1, 1);
  // One band whose white blends smoothly from the bright tool edge to the faint inner
  // one and from the tail to the head: each triangle takes the exact linear blend of
  // its corners, and they are added up in a layer of their own so the shared edges
  // leave no seam.
  const QColor white = T(Qt::white);
  // Fills one triangle with alpha varying linearly between its corners. `grad` is the slope of
  // alpha over the plane, and a step of grad * (d / g2) changes alpha by d. For corners (0,0),
  // (10,0), (0,10) with alphas 0, 1, 0 the slope is (0.1, 0), so the gradient runs from (0,0) to
  // (10,0).
  const auto tri = [&](QPainter& q, QPointF p0, double a0, QPointF p1, double a1, QPointF p2, double a2) {
    const QPointF d1 = p1 - p0, d2 = p2 - p0;
    const double det = d1.x() * d2.y() - d1.y() * d2.x();
    if (std::abs(det) < 1e-9) return;
    const QPointF grad(((a1 - a0) * d2.y() - (a2 - a0) * d1.y()) / det,
                       (d1.x() * (a2 - a0) - d2.x() * (a1 - a0)) / det);
    const double g2 = QPointF::dotProduct(grad, grad);
    const double lo = std::min({a0, a1, a2}), hi = std::max({a0, a1, a2});
    // With nearly equal alphas the slope has no useful direction and g2 may be zero, so a plain
    // fill stands in for the gradient.
    if (hi - lo < 1e-4 || g2 < 1e-12) {
      q.setBrush(Art::at_alpha(white, std::clamp(a0, 0.0, 1.0)));
    } else {
      QLinearGradient lg(p0 + grad * ((lo - a0) / g2), p0 + grad * ((hi - a0) / g2));
      lg.setColorAt(0, Art::at_alpha(white, std::clamp(lo, 0.0, 1.0)));
      lg.setColorAt(1, Art::at_alpha(white, std::clamp(hi, 0.0, 1.0)));
      q.setBrush(lg);
    }
    q.drawPolygon(QPolygonF{p0, p1, p2});
  };
  ink(bounds);
  JobBlit::layer(p_, bounds, [&](QPainter& q) {
    // The layer's origin is the top-left of `bounds`; this shift lets the band keep its scene
    // coordinates.
    q.translate(-bounds.topLeft());
    q.setPen(Qt::NoPen);
    q.setCompositionMode(QPainter::CompositionMode_Plus);
    for (size_t i = 1; i < band.size(); ++i) {
      const Corner &a = band[i - 1], &b = band[i];
      tri(q, a.out, a.a_out, b.out, b.a_out, b.in, b.a_in);
      tri(q, a.out, a.a_out, b.in, b.a_in, a.in, a.a_in);
    }
  });
  for (size_t i = 1; i < band.size(); ++i)
    stroke(band[i - 1].out, band[i].out, Art::at_alpha(bg_.ink, 0.14 * band[i].k * fade), 0.8);
}

// Three overlapping parts on one clock: a hot flash for 0.1 s, a ring that widens and thins over
// 0.32 s, and short rays for 0.14 s.
void Fg::impact(QPointF at, const QColor& col, double size) {
  if (!hit_on(0.32)) return;
  const double a = c_.hit();
  const QColor hot = mix(col, Qt::white, 0.55);
  if (a < 0.1) {
    const double f = 1 - a / 0.1;
    disc(at, (3 + 4 * f) * size, Art::at_alpha(hot, 0.3 * f));
    disc(at, (1 + 2.2 * f) * size, rgbf(1, 1, 1, 0.95 * f));
  }
  const double u = a / 0.32, e = 1 - std::pow(1 - u, 3);
  const double rr = (2.5 + 10 * e) * size;
  ring(at, rr, rr, Art::at_alpha(hot, 0.65 * (1 - u)), std::max(0.3, 1.6 * (1 - u)));
  if (a < 0.14) {
    const double v = a / 0.14, ev = 1 - (1 - v) * (1 - v);
    for (int i = 0; i < 5; ++i) {
      // Five rays half a radian apart, fanned about a direction just above straight left, each
      // turned by up to an eighth of a radian.
      const double ang = M_PI * 1.05 + 0.5 * (i - 2) + 0.25 * (rnd(i, 1) - 0.5);
      const QPointF d(std::cos(ang), std::sin(ang));
      const double r0 = (2.5 + 6 * ev) * size, len = (3 + 3 * rnd(i, 2)) * (1 - v) * size;
      stroke(at + d * r0, at + d * (r0 + len), rgbf(1, 1, 0.92, 1 - v), 1.2);
    }
  }
}

// Throws chips up and to the left, from nearly straight up to about level, each to its own resting
// height within 2.5 units above `floor` so they do not line up.
void Fg::debris(QPointF at, const QColor& col, int count, double floor, double size) {
  if (!hit_on(FX_SECONDS)) return;
  const double age = c_.hit(), alpha = 1 - smoothstep(0.495, 0.9, age);
  for (int i = 0; i < count; ++i) {
    const double ang = -M_PI / 2 - 0.15 - 1.55 * rnd(i, 3), speed = 38 + 34 * rnd(i, 4);
    const auto [pt, t1] =
        ballistic(at, QPointF(std::cos(ang), std::sin(ang)) * speed, age, floor - 2.5 * rnd(i, 5));
    // The spin stops at the landing time, so a chip lies still in its last position through the
    // bounce and the fade.
    const double turn = 2 * M_PI * rnd(i, 7) + (rnd(i, 6) - 0.5) * 26 * std::min(age, t1);
    // A little larger than a chip of the work would be, so it reads at card size.
    const double s = (0.9 + 1.3 * rnd(i, 8)) * size * CHIP;
    const QPointF a(std::cos(turn) * s, std::sin(turn) * s), b(-a.y() * 0.65, a.x() * 0.65);
    const QColor shade = i % 2 == 0 ? Art::darken(col, 0.28 * rnd(i, 9)) : lighten(col, 0.15 * rnd(i, 9));
    poly(QPolygonF{pt - a - b, pt + a - b, pt + 0.7 * a + b, pt - 0.8 * a + b}, Art::at_alpha(shade, alpha));
  }
}

void Fg::sparks(QPointF at, int count, double ground) {
  if (!hit_on(0.5)) return;
  const double age = c_.hit();
  for (int i = 0; i < count; ++i) {
    // At most 0.48 s, within the 0.5 s gate above, so no spark is cut off in mid-flight.
    const double life = 0.28 + 0.2 * rnd(i, 10);
    if (age >= life) continue;
    const double ang = -M_PI * (0.1 + 0.8 * rnd(i, 11)), speed = 70 + 60 * rnd(i, 12);
    const QPointF v(std::cos(ang) * speed, std::sin(ang) * speed);
    const auto at_age = [&](double t) {
      const double k = t / life;
      // The factor slows the spark to 0.55 of its straight distance by the end of its life, while
      // the last term pulls it down.
      return at + v * t * (1 - 0.45 * k) + QPointF(0, 0.6 * GRAVITY * t * t);
    };
    // The streak joins the present position to the one 0.035 s ago, so it shortens by itself as
    // the spark slows.
    const QPointF head = at_age(age), tail = at_age(std::max(0.0, age - 0.035));
    if (head.y() > ground) continue;
    const double k = age / life;
    QColor col = mix(Qt::white, GOLDEN, std::min(1.0, 2 * k));
    col = mix(col, QColor("#F08A3C"), std::max(0.0, 2 * k - 1));
    stroke(tail, head, Art::at_alpha(col, 0.35 * (1 - k)), 3.2);
    stroke(tail, head, Art::at_alpha(col, 1 - k * k), 1.3);
  }
}

void Fg::dust(QPointF at) {
  if (!hit_on(0.6)) return;
  const double u = c_.hit() / 0.6, e = 1 - std::pow(1 - u, 2.5);
  for (int i = 0; i < 4; ++i) {
    const double side = i % 2 == 0 ? -1 : 1;
    const QPointF pt = at + QPointF(side * (2 + (7 + 4 * rnd(i, 13)) * e), -1 - (2 + 3 * rnd(i, 14)) * e);
    disc(pt, 1.5 + (2.5 + 1.5 * rnd(i, 15)) * e, rgbf(0.86, 0.8, 0.7, 0.4 * (1 - u)));
  }
}

void Fg::steam(QPointF at) {
  // Hot metal struck: three white puffs rise off it, spread and thin out.
  if (!hit_on(0.7)) return;
  const double u = c_.hit() / 0.7, e = 1 - (1 - u) * (1 - u);
  for (int i = 0; i < 3; ++i) {
    const QPointF pt = at + QPointF((i - 1) * 3 + (rnd(i, 17) - 0.5) * 4 + 3 * e * (rnd(i, 18) - 0.3),
                                    -2 - (10 + 6 * rnd(i, 19)) * e);
    // The last factor brings each puff in over the first sixth of its time, so it does not appear
    // at full size and strength.
    disc(pt, 1.6 + 3.2 * e, rgbf(1, 1, 1, 0.6 * (1 - u) * std::min(1.0, 6 * u)));
  }
}

void Fg::leaves(QPointF at, double ground) {
  if (!hit_on(FX_SECONDS)) return;
  const double age = c_.hit(), alpha = 1 - smoothstep(0.54, 0.9, age);
  for (int i = 0; i < 3; ++i) {
    const double tt = age - 0.06 * i;
    if (tt < 0) continue;
    const double sway = std::sin(7 * tt + 2.1 * i);
    QPointF pt = at + QPointF((rnd(i, 16) - 0.5) * 16 + 3 * sway - 6 * tt, 30 * tt);
    // A leaf stops falling at the ground, though its sway and slow drift to the left go on until
    // it fades.
    pt.setY(std::min(pt.y(), ground));
    p_.save();
    p_.translate(pt);
    p_.rotate((0.9 * sway + i) * 180 / M_PI);
    disc(QPointF(0, 0), 1.8, Art::at_alpha(Art::darken(LEAF, 0.15 * i), alpha), 0.5);
    p_.restore();
  }
}

// Reads fig_, so the caller must set the figure's rectangle for this frame first.
void Fg::tier_ground(QPointF foot) {
  if (look_.tier < 2 || fig_.height() <= 0) return;
  const QColor col = tier_col(look_.tier);
  const double a = look_.tier == 2 ? 0.08 : 0.11, h = fig_.height();
  const QPointF c(foot.x(), foot.y() - h / 2);
  const QColor shown = T(Art::at_alpha(col, a));
  const QRectF at(c.x() - h / 2, c.y() - h / 2, h, h);
  ink(at);
  JobBlit::piece(p_, "aura" + std::to_string(shown.rgba()), at, [shown](QPainter& q, QSizeF s) {
    const QPointF m(s.width() / 2, s.height() / 2);
    // The discs overlap, so the glow builds toward the middle: at tier 3 the alpha 0.11 laid three
    // times gives 1 - 0.89^3, about 0.3.
    for (double k : {0.5, 0.39, 0.28}) Art::ellipse(q, m, s.width() * k, 1, shown);
  });
}

void Fg::poke_ring(QPointF foot) {
  const double t = c_.poke_age();
  if (t >= POKE_SECONDS || t < 0 || calm_) return;
  const double u = t / POKE_SECONDS, e = 1 - std::pow(1 - u, 3);
  const double r = 5 + 12 * e;
  ring(foot, r, r * 0.3, rgbf(1, 1, 1, 0.6 * (1 - u)), 1.6 * (1 - 0.6 * u));
  if (fig_.height() <= 0) return;
  for (int i = 0; i < 3; ++i) {
    const double k = std::clamp((t - 0.06 * i) / 0.38, 0.0, 1.0);
    if (k <= 0 || k >= 1) continue;
    const double side = i == 1 ? -1 : 1, s = std::sin(k * M_PI);
    const QPointF c(foot.x() + side * (7 + 2 * i), fig_.top() + 8 + 3 * i - 9 * k);
    const double hs = 1 + 1.2 * s;
    const QColor col = Art::at_alpha(mix(GOLDEN, Qt::white, 0.4), 0.9 * s);
    stroke(c - QPointF(hs, 0), c + QPointF(hs, 0), col, 1);
    stroke(c - QPointF(0, hs), c + QPointF(0, hs), col, 1);
  }
}

void Fg::tier_fx(double x) {
  if (look_.tier <= 0 || calm_ || fig_.height() <= 0) return;
  const QColor col = tier_col(look_.tier);
  const double t = t_;
  if (look_.tier <= 2) {
    // The twinkle fills the first 0.6 s of each period, 3 s at tier 1 and 2 s at tier 2; k is 1 or
    // more for the rest.
    const double per = look_.tier == 1 ? 3 : 2, k = std::fmod(t, per) / 0.6;
    if (k >= 0 && k < 1) {
      const double a = std::sin(k * M_PI), hs = (2 + 3 * a) * (look_.tier == 1 ? 1 : 1.25);
      const QPointF c(x + 11, fig_.top() + 9);
      stroke(c - QPointF(hs, 0), c + QPointF(hs, 0), Art::at_alpha(col, 0.9 * a), 1.2);
      stroke(c - QPointF(0, hs), c + QPointF(0, hs), Art::at_alpha(col, 0.9 * a), 1.2);
      disc(c, 1, rgbf(1, 1, 1, 0.9 * a));
    }
  }
  if (look_.tier < 2) return;
  const int n = look_.tier == 2 ? 2 : 4;
  for (int i = 0; i < n; ++i) {
    // Motes start evenly spread over the climb. The jump from top to bottom when k wraps is
    // unseen, because the sine makes their alpha zero at both ends.
    const double k = frac(0.18 * t + double(i) / n), side = i % 2 == 0 ? -1 : 1;
    const QPointF m(x + side * (i < 2 ? 13 : 20) + 2 * std::sin(0.9 * t + 2 * i),
                    fig_.bottom() - 4 - 0.9 * fig_.height() * k);
    disc(m, 1.3, Art::at_alpha(col, 0.7 * std::sin(k * M_PI)));
  }
}

// Unlike the hit effects, this burst also plays in calm mode.
void Fg::level_fx(double x) {
  if (c_.lvl_up() >= LVL_UP_SECONDS || fig_.height() <= 0) return;
  const double k = c_.lvl_up() / LVL_UP_SECONDS, a = 1 - k;
  const QPointF c(x, fig_.top() + 0.45 * fig_.height());
  for (int i = 0; i < 8; ++i) {
    const double ang = 2 * M_PI * i / 8 + 0.3;
    const QPointF d(std::cos(ang), std::sin(ang));
    const QPointF m = c + d * (8 + 0.55 * fig_.height() * k);
    const double reach = 1.5 + 2.5 * std::sin(k * M_PI);
    stroke(m - d * reach, m + d * reach, rgbf(1, 0.82, 0.35, a), 1.4);
    disc(m, 1.1, rgbf(1, 1, 1, a));
  }
}

void Fg::text(QPointF at, const QString& s, int px, const QColor& fill, double outline_alpha) {
  QFont f = p_.font();
  f.setPixelSize(px);
  QPainterPath path;
  path.addText(at, f, s);
  // The pad is half of the 3-unit outline pen. The outline goes down first and the fill then
  // covers its inner half.
  ink(path.boundingRect(), 1.5);
  p_.setBrush(Qt::NoBrush);
  p_.setPen(QPen(T(Art::at_alpha(Art::INK, outline_alpha)), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p_.drawPath(path);
  p_.setPen(Qt::NoPen);
  p_.fillPath(path, T(fill));
}

void Fg::perfect_fx() {
  const double pt = c_.perfect();
  const QPointF c = c_.perfect_at();
  if (pt < PERFECT_SECONDS && pt >= 0) {
    const double u = pt / PERFECT_SECONDS, a = 1 - u * u;
    double rise = 0;
    if (calm_) {
      disc(c, 7, Art::at_alpha(GOLDEN, 0.35 * a));
    } else {
      const double e = 1 - std::pow(1 - u, 3);
      rise = 8 * e;
      disc(c, 2 + 4 * (1 - u), rgbf(1, 1, 1, 0.8 * (1 - u)));
      ring(c, 3 + 14 * e, 3 + 14 * e, Art::at_alpha(lighten(GOLDEN, 0.25), a), 0.4 + 1.4 * (1 - u));
      for (int i = 0; i < 6; ++i) {
        const double ang = 2 * M_PI * i / 6 - M_PI / 2;
        const QPointF s = c + QPointF(std::cos(ang), std::sin(ang)) * (5 + 13 * e);
        const double hs = 2.6 * (1 - u / 2);
        stroke(s - QPointF(hs, 0), s + QPointF(hs, 0), rgbf(1, 0.92, 0.6, a), 1.1);
        stroke(s - QPointF(0, hs), s + QPointF(0, hs), rgbf(1, 0.92, 0.6, a), 1.1);
      }
    }
    text(c + QPointF(-15, -14 - rise), "Perfect!", 9, Art::at_alpha(lighten(GOLDEN, 0.2), a), 0.8 * a);
  }
  // The streak count runs on its own limit, apart from the marker above, and stays at full
  // strength until the last second before STREAK_FADE.
  if (c_.streak() >= 2 && pt < Combo::STREAK_FADE) {
    const double fade = std::clamp(Combo::STREAK_FADE - pt, 0.0, 1.0);
    text(c + QPointF(12, -26), QString::fromStdString(c_.streak_text()), 10, Art::at_alpha(GOLDEN, fade),
         0.8 * fade);
  }
}

void Fg::times_text() {
  if (c_.times() < 2) return;
  // Capped at the job's cycle so that with quick work the number has faded by the time the next
  // hit is due.
  const double L = std::min(1.6 * HIT_SECONDS, c_.cycle());
  if (L <= 0 || !hit_on(L)) return;
  const double u = c_.hit() / L;
  text(contact_ + QPointF(6, -10 - 10 * u), QString("x%1").arg(c_.times()), 9, Art::at_alpha(GOLDEN, 1 - u),
       0.8 * (1 - u));
}

}  // namespace tarrowen::JobPaint
