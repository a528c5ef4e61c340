// The foreground pass: the villager placed so that its tool meets the work in
// the middle of the strip, drawn from its strip with the frame the timing asks
// for, each job's set pieces around it, the near ground, weather and the drone.

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "scenes/job_scene/blit.hpp"
#include "scenes/job_scene/fg.hpp"
#include "scenes/rig/strips.hpp"
#include "scenes/sprites/sprites.hpp"
#include "scenes/vmeta.hpp"

namespace tarrowen::JobPaint {

using namespace JobTiming;
using Art::darken;
using Art::lighten;
using Art::mix;

// Where the tool meets the work, measured from the figure's foot in foreground units with y
// counted upward, which is why callers subtract it from the ground line. Empty for a job the rig
// has no contact for.
std::optional<QPointF> contact(std::string_view job) {
  const std::optional<QPointF> c = Rig::contact(job);
  if (!c) return std::nullopt;
  return *c * STRIP;
}

// The painter, clock, look, backdrop and cache are held by reference, so they must outlive the
// object. Sizes are divided by SCALE once here, and everything after works in foreground units;
// the ground line sits 14 unscaled units above the bottom edge.
Fg::Fg(QPainter& p, QSizeF size, const JobClock& clock, const JobLook& look, const JobBackdrop& bg,
       JobFigureCache& cache)
    : p_(p),
      c_(clock),
      look_(look),
      bg_(bg),
      cache_(cache),
      tint_(bg.tint),
      w_(size.width() / SCALE),
      g_((size.height() - 14) / SCALE),
      bottom_(size.height() / SCALE),
      t_(clock.time()),
      calm_(clock.calm()),
      job_(clock.job()),
      contact_(clock.marks().contact),
      fig_() {}

// The reverse of T: a colour passed through both comes out as given where the tint can reach it. A
// channel of 0.4 under a tint of 0.8 becomes 0.5 and is shown as 0.4 again; 0.9 is capped at 1 and
// shown as 0.8. The floor of 0.01 keeps a black tint from dividing by zero.
QColor Fg::untint(const QColor& c) const {
  const auto ch = [](double v, double t) { return std::min(1.0, v / std::max(t, 0.01)); };
  return QColor::fromRgbF(ch(c.redF(), tint_.redF()), ch(c.greenF(), tint_.greenF()),
                          ch(c.blueF(), tint_.blueF()), c.alphaF());
}

// Repeats `draw` once per band, so it must paint the same thing each time and do nothing that adds
// up; poly reports its ink outside for that reason. A shape 40 device rows high is drawn three
// times, each clipped to a third of the height.
void Fg::banded(const QRectF& bounds, const std::function<void()>& draw) {
  constexpr double ROWS = 14;  // device rows a band
  const double k = p_.deviceTransform().m22();
  const double rows = bounds.height() * k;
  // A vertical scale of zero or less, as under a quarter turn or a flip, gives no usable row
  // count, so the shape is drawn whole.
  if (rows <= ROWS || k <= 0) {
    draw();
    return;
  }
  const int n = int(std::ceil(rows / ROWS));
  const double step = bounds.height() / n;
  for (int i = 0; i < n; ++i) {
    p_.save();
    // The bands reach 4 units past the sides so that only their top and bottom edges cut the
    // shape, and intersecting keeps the clip set by run.
    p_.setClipRect(QRectF(bounds.left() - 4, bounds.top() + i * step, bounds.width() + 8, step),
                   Qt::IntersectClip);
    draw();
    p_.restore();
  }
}

// Draws nothing for a radius or alpha of zero, so fading effects may run right down to their end
// without checks of their own.
void Fg::disc(QPointF c, double r, const QColor& col, double squash) {
  if (r <= 0 || col.alpha() == 0) return;
  const double k = p_.deviceTransform().m22();
  if (r * k < 8) {  // a few device rows: filling it is cheaper than keeping it
    ink(QRectF(c.x() - r, c.y() - r * squash, 2 * r, 2 * r * squash));
    JobBlit::ellipse(p_, c, r, r * squash, T(col));
    return;
  }
  // Larger discs are kept as opaque pictures at a quarter-unit step of their radius
  // and shown at the colour's alpha.
  const double q = std::round(r * 4) / 4, ry = q * squash;
  const QColor solid = Art::at_alpha(T(col), 1);
  const QRectF at(c.x() - q, c.y() - ry, 2 * q, 2 * ry);
  ink(at);
  JobBlit::piece(
      p_, "disc" + std::to_string(solid.rgba()) + ':' + std::to_string(q) + ',' + std::to_string(squash), at,
      [=](QPainter& g, QSizeF s) {
        Art::ellipse(g, QPointF(s.width() / 2, s.height() / 2), q, squash, solid);
      },
      col.alphaF());
}

// Takes the colour as given and reports no ink, so callers pass it through T and call ink
// themselves. The smaller bright disc sits up and to the left, which leaves a darker crescent at
// the lower right.
void Fg::circle(QPointF c, double r, const QColor& fill) {
  // Art::circle's two discs, each filled from a kept outline.
  p_.save();
  JobBlit::ellipse(p_, c, r, r, darken(fill, Art::SHADE));
  JobBlit::ellipse(p_, c + QPointF(-0.14 * r, -0.14 * r), 0.84 * r, 0.84 * r, fill);
  p_.restore();
}

// Each size is at least a quarter unit, so a small or thin ring still has a shape to draw. For rx
// 7.3 and width 1.1 the picture uses 7.25 and 1, the margin m is 1.5 and the box is 17.5 wide.
void Fg::ring(QPointF c, double rx, double ry, const QColor& col, double width) {
  // Kept as a picture of the opaque ring at a quarter-unit step of its size, shown at
  // the colour's alpha: a stroked ellipse is the costliest small shape to fill.
  const double qx = std::max(0.25, std::round(rx * 4) / 4), qy = std::max(0.25, std::round(ry * 4) / 4),
               qw = std::max(0.25, std::round(width * 4) / 4), m = qw / 2 + 1;
  // The id must hold the colour and all three rounded sizes, since the drawing below uses each of
  // them.
  const QColor solid = Art::at_alpha(T(col), 1);
  const std::string id = "ring" + std::to_string(solid.rgba()) + ':' + std::to_string(qx) + ',' +
                         std::to_string(qy) + ',' + std::to_string(qw);
  const QRectF at(c.x() - qx - m, c.y() - qy - m, 2 * (qx + m), 2 * (qy + m));
  ink(at);
  JobBlit::piece(
      p_, id, at,
      [=](QPainter& q, QSizeF) {
        q.setPen(QPen(solid, qw));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(QPointF(qx + m, qy + m), qx, qy);
      },
      col.alphaF());
}

void Fg::stroke(QPointF a, QPointF b, const QColor& col, double width) {
  // Flat ends (round ones cost a curve each and hide under the flashes anyway), and a
  // long line in lengths a few device rows high, so no fill waits on the thread pool.
  const double rows = std::abs(b.y() - a.y()) * p_.deviceTransform().m22();
  // A line crossing 40 device rows becomes three lengths laid end to end. Flat caps let them meet
  // without overlapping, so a translucent line shows no darker joints.
  const int n = std::max(1, int(std::ceil(rows / 14)));
  ink(QRectF(a, b).normalized(), width / 2);
  p_.setPen(QPen(T(col), width, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < n; ++i) p_.drawLine(a + (b - a) * (double(i) / n), a + (b - a) * (double(i + 1) / n));
  // Puts back the penless state that run sets up, so a fill drawn next gets no outline.
  p_.setPen(Qt::NoPen);
}

void Fg::poly(const QPolygonF& pts, const QColor& col) {
  ink(pts.boundingRect());
  banded(pts.boundingRect(), [&] {
    p_.setPen(Qt::NoPen);
    p_.setBrush(T(col));
    p_.drawPolygon(pts);
  });
}

// Maps the padded bounds to device pixels; under a turned painter this is the box around the
// turned shape. Without a list to fill it does nothing.
void Fg::ink(const QRectF& r, double pad) {
  if (!ink_) return;
  // Antialiasing and the whole-pixel placing of kept pictures reach a pixel past a shape's bounds.
  const QRectF d = p_.deviceTransform().mapRect(r.adjusted(-pad, -pad, pad, pad));
  ink_->push_back(d.toAlignedRect().adjusted(-2, -2, 2, 2));
}

// An empty `dev` means the picture was drawn directly under a turning painter, as the swaying tree
// is, so the area has to be worked out from `r`.
void Fg::ink_copy(const QRect& dev, const QRectF& r) {
  if (!ink_) return;
  if (dev.isEmpty())
    ink(r);
  else
    ink_->push_back(dev);
}

JobMarks Fg::run(std::vector<QRect>* ink) {
  ink_ = ink;
  JobMarks out;
  out.contact = contact_;
  // Leaves before the painter is saved or the cache touched, with `shown` still at its default and
  // the contact as the clock had it.
  if (w_ <= 0 || bottom_ <= 0) return out;
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setPen(Qt::NoPen);
  p_.scale(SCALE, SCALE);
  p_.setClipRect(QRectF(0, 0, w_, bottom_));

  // Jobs without a contact point stand the figure at three tenths of the width.
  double x = 0.3 * w_;
  laser_.reset();
  if (const auto c = contact(job_)) {
    // Places the figure so that the contact falls in the middle: in a strip 100 units wide with
    // the contact 12 to the right of the foot, x is 38 and the tool lands at 50.
    x = w_ / 2 - c->x();
    contact_ = QPointF(w_ / 2, g_ - c->y());
  }
  const QPointF c = contact_;
  if (job_ == "woodcutter")
    woodcutter(c);
  else if (job_ == "miner")
    miner(c);
  else if (job_ == "herbalist")
    herbalist(c);
  else if (job_ == "farmer")
    farmer(c);
  else if (job_ == "cook")
    cook(c);
  else if (job_ == "smith")
    smith(c);
  else if (job_ == "alchemist")
    alchemist(c);
  else if (job_ == "fighter")
    fighter(c);
  else if (job_ == "fisher")
    fisher();
  else
    idle(x);
  // The marks over the figure follow the fisher out onto the pier.
  if (job_ == "fisher") x += FISHER_STAND;

  // These come after the job's scene because they read what it leaves behind: the tier and level
  // effects use fig_, the hit count uses contact_, and the drone further down uses fig_ and
  // laser_. Moving them earlier would place them by unset values.
  tier_fx(x);
  level_fx(x);
  perfect_fx();
  times_text();
  foreground_near();
  if (c_.stalled() && !job_.empty()) bubble(QPointF(x + 14, g_ - 50));
  if (bg_.winter) snow();
  if (c_.era() == "industrial") smoke();
  if ((c_.era() == "cyber" || c_.era() == "stellar") && !job_.empty()) drone(x);
  p_.restore();

  cache_.fig = fig_;
  // Taken again because the scene may have moved the point; the smith sets it to the top of the
  // anvil.
  out.contact = contact_;
  out.laser_at = laser_;
  out.shown = shown_;
  return out;
}

// ---- figure ----

std::pair<double, double> Fg::hop() const {
  // The poke's jump as a lift and a vertical scale: a crouch to 0.94 for 0.07 s, a leap of 0.26 s
  // that peaks at 4 units, then a landing squash to 0.95 until 0.45 s. At 0.2 s the lift is 4 and
  // the scale 1.0125. A lift of 0 and a scale of 1 mean no jump.
  const double t = c_.poke_age();
  if (t >= POKE_SECONDS || calm_ || t < 0) return {0, 1};
  if (t < 0.07) return {0, 1 - 0.06 * std::sin(t / 0.07 * M_PI / 2)};
  if (t < 0.33) {
    const double k = (t - 0.07) / 0.26;
    return {4 * std::sin(k * M_PI), 1 + 0.05 * (1 - k) * (1 - k)};
  }
  if (t < 0.45) return {0, 1 - 0.05 * std::sin((t - 0.33) / 0.12 * M_PI)};
  return {0, 1};
}

QRectF Fg::villager(double x, double g, int frame, double breathe) {
  // Slow breathing, one breath in 3.4 s, stretches the figure by the fraction `breathe` each way.
  double sy = 1 + breathe * std::sin(2 * M_PI * t_ / 3.4), sx = 1;
  if (is_swing(job_) && hit_on(0.16)) {
    // A blow squashes the body for 0.16 s, at most 3.5 percent shorter and 2.8 percent wider
    // halfway through.
    const double s = 0.035 * std::sin(M_PI * c_.hit() / 0.16);
    sy -= s;
    sx += 0.8 * s;
  }
  const auto [lift, q] = hop();
  sy *= q;
  // The width answers the jump's stretch the other way, so the body seems to keep its bulk: at a
  // height scale of 0.94 it is about 3 percent wider.
  sx /= std::sqrt(q);
  // The shadow stays on the ground while the figure lifts, and shrinks with height: at a lift of 4
  // its radius falls from 13 to 10.92.
  shadow(QPointF(x, g), 13 * (1 - 0.04 * lift));
  // The marks under the figure take this frame's rectangle, so they do not lag a redraw behind.
  const std::string& key = name(job_);
  fig_ = strip_rect(key, frame, QPointF(x, g - lift), sy, sx);
  tier_ground(QPointF(x, g));
  poke_ring(QPointF(x, g));
  shown_ = frame;
  fig_ = strip(key, frame, QPointF(x, g - lift), sy, 1, Qt::white, sx);
  return fig_;
}

// Keeps the resolved strip name for each pose and drops them all when the era, class or sex
// changes. The reference points into that store, so use it before calling name for another pose,
// which may add to it or clear it.
const std::string& Fg::name(const std::string& pose) {
  const std::string cls_sex = c_.cls() + "|" + look_.sex;
  if (cache_.era != c_.era() || cache_.cls_sex != cls_sex) {
    cache_.names.clear();
    cache_.era = c_.era();
    cache_.cls_sex = cls_sex;
  }
  for (const auto& [k, v] : cache_.names)
    if (k == pose) return v;
  std::string key = Art::strip(c_.era(), c_.cls(), look_.sex, pose);
  // A missing strip falls back to the era's bard, and the fallback itself is kept, so the lookup
  // is not repeated on every paint.
  if (!VMeta::has(key)) key = "v_" + c_.era() + "_bard_" + pose;
  cache_.names.emplace_back(pose, std::move(key));
  return cache_.names.back().second;
}

// Scales about the foot: the strip's foot point always lands on `foot`, so breathing, squash and
// widening move the body while the feet stay planted. A missing picture or an empty strip gives a
// rectangle of zero size, which the effects take as no figure.
QRectF Fg::strip_rect(const std::string& key, int frame, QPointF foot, double breath, double widen) const {
  const QImage img = Art::tex(key);
  const StripMeta row = VMeta::row(key);
  if (img.isNull() || row.frames <= 0) return QRectF(foot, QSizeF(0, 0));
  const QRectF src = VMeta::frame_rect(row, frame, img.width(), img.height());
  return QRectF(foot.x() - row.foot_x * STRIP * widen, foot.y() - row.foot_y * STRIP * breath,
                src.width() * STRIP * widen, img.height() * STRIP * breath);
}

QRectF Fg::strip(const std::string& key, int frame, QPointF foot, double breath, double alpha,
                 const QColor& tint, double widen) {
  const QRectF r = strip_rect(key, frame, foot, breath, widen);
  if (r.isEmpty()) return r;
  const QImage img = Art::tex(key);
  const QRectF src = VMeta::frame_rect(VMeta::row(key), frame, img.width(), img.height());
  ink_copy(JobBlit::image(p_, r, img, Art::at_alpha(T(tint), alpha), src, bg_.rim), r);
  return r;
}

// Stands a prop on the ground with its shadow, and with soil and tufts when `earth` is set. `near`
// is the left edge, or the middle when `centred`. A missing picture returns an empty rectangle, on
// which the scenes fall back to the plain contact point.
QRectF Fg::planted(const std::string& key, double near, double bottom, double max_w, double max_h,
                   double nudge, bool centred, bool earth) {
  const QImage img = Art::tex(key);
  if (img.isNull() || img.width() == 0 || img.height() == 0) return {};
  const Sprites::Footing f = Sprites::footing(key);
  const double shown = img.height() * (1 - f.cut);
  // The largest scale that fits both limits once the cut part is left out: a 100 by 80 picture
  // with a cut of 0.1 shows 72 rows, and limits of 50 and 36 both give 0.5.
  const double k = std::min(max_w / img.width(), max_h / shown);
  const double rw = img.width() * k, rh = shown * k;
  const QRectF r(centred ? near - rw / 2 : near, bottom - rh, rw, rh);
  const double x0 = r.left() + rw * f.left, x1 = r.left() + rw * f.right;
  shadow(QPointF((x0 + x1) / 2 + 1, bottom + 0.6), 0.47 * (x1 - x0));
  // Only the picture takes the nudge; the shadow, soil and returned rectangle stay put, so a
  // shaken rock does not drag its ground or the drone's aim along.
  ink_copy(JobBlit::image(p_, r.translated(nudge, 0), img, tint_, QRectF(0, 0, img.width(), shown)),
           r.translated(nudge, 0));
  if (earth) {
    const QColor soil = bg_.ground;  // untinted: it must match the ground band exactly
    const double er = (x1 - x0) / 2 + 1;
    ink(QRectF((x0 + x1) / 2 - er, bottom + 0.3 - 0.06 * er, 2 * er, 0.12 * er));
    const QPointF mid((x0 + x1) / 2, bottom + 0.3);
    const QColor dirt = darken(soil, 0.1);
    JobBlit::still(p_,
                   "soil" + std::to_string(mid.x()) + ',' + std::to_string(mid.y()) + ',' +
                       std::to_string(er) + ',' + std::to_string(dirt.rgba()),
                   QRectF(mid.x() - er, mid.y() - 0.06 * er, 2 * er, 0.12 * er),
                   [&](QPainter& q) { Art::ellipse(q, mid, er, 0.06, dirt); });
    tuft(QPointF(x0 + 1.5, bottom + 1.2), 6, soil);
    tuft(QPointF(x0 + 0.62 * (x1 - x0), bottom + 1.5), 4.5, soil);
    tuft(QPointF(x1 - 2, bottom + 1.2), 5.5, soil);
  }
  return r;
}

// Rises quickly to about 0.74 of `a` near a fifth of the window, then eases back to rest. The
// second term brings it home a little sooner but never past rest.
double Fg::recoil(double a) const {
  const double win = 1.4 * HIT_SECONDS;
  if (!hit_on(win)) return 0;
  const double u = c_.hit() / win;
  return a * (std::sin(std::min(4 * u, 1.0) * M_PI / 2) * (1 - u) - 0.18 * std::sin(M_PI * u) * u);
}

// A shake of about twelve swings a second; the squared fade reaches zero at 0.2 s, so it ends
// without a jump.
double Fg::jolt(double a) const {
  if (!hit_on(0.2)) return 0;
  const double h = c_.hit();
  return std::sin(75 * h) * a * (1 - h / 0.2) * (1 - h / 0.2);
}

// Centres the whole picture on cx with its lower edge on `bottom`, without a shadow. A missing
// picture gives zero size at that spot.
QRectF Fg::fit(const std::string& key, double cx, double bottom, double max_w, double max_h) {
  const QImage img = Art::tex(key);
  if (img.isNull() || img.width() == 0 || img.height() == 0) return QRectF(cx, bottom, 0, 0);
  const double k = std::min(max_w / img.width(), max_h / img.height());
  const QRectF r(cx - img.width() * k / 2, bottom - img.height() * k, img.width() * k, img.height() * k);
  ink_copy(JobBlit::image(p_, r, img, tint_), r);
  return r;
}

void Fg::shadow(QPointF foot, double r) {
  // The same flat ellipse as the art's ground shadow, kept as a picture.
  const QRectF at(foot.x() - r, foot.y() - 0.28 * r, 2 * r, 0.56 * r);
  ink(at);
  // The drawing depends only on the size of its area, which the kept copy is already told apart
  // by, so the bare name is enough as an id.
  JobBlit::piece(p_, "shadow", at, [](QPainter& q, QSizeF s) {
    Art::ellipse(q, QPointF(s.width() / 2, s.height() / 2), s.width() / 2, s.height() / s.width(),
                 Art::SHADOW);
  });
}

void Fg::tuft(QPointF foot, double h, const QColor& col) {
  const QRectF at(foot.x() - 0.6 * h, foot.y() - h, 1.2 * h, h);
  ink(at);
  // Height and colour both belong in the id, since the tuft is drawn at `h` in painter units. The
  // colour is used untinted, as its callers intend for ground tones.
  JobBlit::piece(p_, "tuft" + std::to_string(h) + std::to_string(col.rgba()), at,
                 [h, col](QPainter& q, QSizeF) { Art::tuft(q, QPointF(0.6 * h, h), h, col); });
}

void Fg::bush(QPointF foot, double s, const QColor& col) {
  // The box leaves room for the bush to reach a tenth of its size below the foot.
  const QRectF at(foot.x() - 1.1 * s, foot.y() - 1.4 * s, 2.2 * s, 1.5 * s);
  ink(at);
  JobBlit::piece(p_, "bush" + std::to_string(s) + std::to_string(col.rgba()), at,
                 [s, col](QPainter& q, QSizeF) { Art::bush(q, QPointF(1.1 * s, 1.4 * s), s, col); });
}

// ---- job scenes ----

void Fg::woodcutter(QPointF c) {
  const double tx = c.x() + 2.5, g = g_;
  shadow(QPointF(tx + 1, g + 1), 8);
  const std::string tree = c_.era() + "_tree";
  p_.save();
  // The origin moves to the trunk's foot so the tree tips about its base: a blow leans it to the
  // right by about 2.5 degrees at most, then lets it back.
  p_.translate(tx, g + 1);
  p_.rotate(recoil(0.06) * 180 / M_PI);
  fit(tree, 0, 0, 44, 62);
  p_.restore();
  const double x = w_ / 2 - contact(job_)->x();
  // Drawn from back to front: the figure over the tree, then the trail, the chips and leaves, and
  // the flash last so nothing hides it.
  villager(x, g, c_.swing_frame());
  smear(x, g);
  debris(c, lighten(WOOD, 0.2), 9, g + 2);
  leaves(QPointF(tx + 2, g - 44), g + 2);
  impact(c, QColor("#FFD9A0"), 1.15);
  laser_ = QPointF(tx, g - 18);
}

void Fg::miner(QPointF c) {
  const double g = g_;
  const QRectF rock = planted("prop_rock", c.x() - 6, g + 1, 50, 30, jolt(0.8));
  const double x = w_ / 2 - contact(job_)->x();
  villager(x, g, c_.swing_frame());
  smear(x, g);
  debris(c, QColor("#9A958E"), 8, g + 2, 0.9);
  sparks(c, 7, g + 2);
  dust(QPointF(c.x() + 6, g + 1));
  impact(c, QColor("#FFF1C9"));
  // The drone's beam aims at the upper left part of the rock, or at the contact if the rock has no
  // picture.
  laser_ = rock.isEmpty() ? c : QPointF(rock.left() + 0.4 * rock.width(), rock.top() + 0.35 * rock.height());
}

void Fg::herbalist(QPointF c) {
  const double g = g_;
  const QRectF bed = planted("prop_herbs", c.x() - 3, g + 1, 46, 17);
  const double x = w_ / 2 - contact(job_)->x();
  villager(x, g, c_.loop_frame());
  debris(c, LEAF, 6, g + 2, 0.9);
  laser_ = bed.isEmpty() ? c : QPointF(bed.center().x(), bed.top() + 0.3 * bed.height());
}

void Fg::farmer(QPointF c) {
  const double g = g_;
  const bool striking = c_.strike() < c_.strike_len() && !c_.stalled() && !calm_;
  // The crop stands full grown through the strike and otherwise follows the wind-up. Its height
  // limit goes from 6.8 units at growth 0 to 28.9 at growth 1, and the picture changes once growth
  // passes 0.6.
  const double growth = striking ? 1 : c_.wind();
  const QRectF crop =
      planted(growth > 0.6 ? "prop_wheat_b" : "prop_wheat_a", c.x() - 4, g + 1, 48, (8 + 26 * growth) * 0.85);
  const double x = w_ / 2 - contact(job_)->x();
  villager(x, g, c_.swing_frame());
  smear(x, g);
  debris(QPointF(c.x() + 2, g - 8), GOLDEN, 9, g + 2);
  dust(QPointF(c.x() + 2, g + 1));  // the soil the blade turns
  impact(c, GOLDEN, 0.7);
  laser_ = crop.isEmpty() ? c : QPointF(crop.left() + 0.3 * crop.width(), g - 4);
}

void Fg::cook(QPointF c) {
  const double g = g_;
  const QPointF b(c.x() + 11, g + 1);
  // The period picks what heats the pot: flickering flames for 0, round stones for 1, a flat neon
  // glow for 3, and nothing for other values.
  const int per = period(c_.era());
  if (per == 0) {
    for (int k = 0; k < 3; ++k) {
      const QPointF f = b + QPointF(-8 + 6 * k, 0);
      const double h = 7 * (0.7 + 0.3 * std::sin(9 * t_ + 2 * k));
      poly(QPolygonF{f + QPointF(-3, 0), f + QPointF(3, 0), f + QPointF(0, -h)}, QColor("#F08A3C"));
    }
  } else if (per == 1) {
    for (int k = 0; k < 4; ++k) {
      const QPointF m = b + QPointF(-9 + 6 * k, 0);
      // circle reports no ink, so each stone does it here.
      ink(QRectF(m.x() - 2.2, m.y() - 2.2, 4.4, 4.4));
      circle(m, 2.2, T(QColor("#8D8A86")));
    }
  } else if (per == 3) {
    disc(b, 13, Art::at_alpha(NEON, 0.3), 0.3);
  }
  const QRectF pot = planted("prop_cauldron", c.x() - 4, g + 1, 30, contact(job_)->y() + 4, 0, false, false);
  if (!pot.isEmpty()) {
    for (int i = 0; i < 2; ++i) {
      // Two puffs half a cycle apart rise 22 units and fade to nothing, so the return to the rim
      // is unseen.
      const double s = frac(0.8 * t_ + 0.5 * i);
      disc(QPointF(pot.center().x() - 5 + 10 * i + 3 * std::sin(6 * s), pot.top() - 4 - 22 * s), 3 + 3 * s,
           QColor::fromRgbF(1, 1, 1, 0.8 * (1 - s)));
    }
  }
  const double x = w_ / 2 - contact(job_)->x();
  villager(x, g, c_.loop_frame());
  laser_ = pot.isEmpty() ? c : QPointF(pot.center().x(), pot.top() + 3);
}

void Fg::smith(QPointF c) {
  const double g = g_;
  const QRectF anvil = planted("prop_anvil", c.x() + 3, g + 1, 48, contact(job_)->y() + 1, 0, true);
  for (int k = 0; k < 4; ++k)
    disc(QPointF(c.x() - 8 + 6 * k, g + 2), 0.8, QColor::fromRgbF(0.29, 0.267, 0.25, 0.7));
  disc(QPointF(c.x() + 12, g + 2.5), 1.1, QColor::fromRgbF(1, 0.5, 0.15, 0.5 + 0.3 * std::sin(3 * t_)));
  const double top = anvil.isEmpty() ? c.y() : anvil.top() + 2;
  // The working height comes from the anvil as drawn, because the width limit can leave it lower
  // than asked. Both contact_ and the local c must change: the hit count and the returned marks
  // read the first, the bar and the sparks the second.
  contact_.setY(top);
  c.setY(top);
  double heat = 0.55 + 0.15 * std::sin(2 * t_);
  // A blow brings the bar to full heat, which then eases back to the idle pulse between 0.4 and
  // 0.7.
  if (hit_on(HIT_SECONDS)) heat = lerp(1, heat, c_.hit() / HIT_SECONDS);
  disc(QPointF(c.x(), top - 1), 3 + 3 * heat, QColor::fromRgbF(1, 0.55, 0.15, 0.22 * heat));
  const QRectF bar(c.x() - 4.5, top - 2, 9, 2.5);
  ink(bar);
  p_.fillRect(bar, T(mix(QColor("#C2410C"), QColor("#FFE8A3"), heat)));
  const double x = w_ / 2 - contact(job_)->x();
  villager(x, g, c_.swing_frame());
  smear(x, g);
  sparks(QPointF(c.x(), top - 2), 13, g + 2);
  steam(QPointF(c.x(), top - 2));
  impact(QPointF(c.x(), top - 2), QColor("#FFC870"), 0.9);
  laser_ = QPointF(c.x() + 2, top - 1.5);
}

void Fg::alchemist(QPointF c) {
  const double g = g_;
  const QRectF bench = planted("prop_alchemy", c.x() - 4, g + 1, 40, contact(job_)->y() + 6);
  if (!bench.isEmpty()) {
    const QColor col = mix(QColor("#E56B6F"), QColor("#9B7BC8"), 0.5 + 0.5 * std::sin(1.3 * t_));
    for (int i = 0; i < 3; ++i) {
      // Bubbles start about a third of a cycle apart, and shrink and fade as they rise.
      const double b = frac(0.9 * t_ + 0.33 * i);
      disc(QPointF(bench.center().x() - 6 + 3 * i, bench.top() - 2 - 22 * b), 2 * (1 - b) + 0.5,
           Art::at_alpha(col, 1 - b));
    }
  }
  const double x = w_ / 2 - contact(job_)->x();
  villager(x, g, c_.loop_frame());
  laser_ = bench.isEmpty() ? c : QPointF(bench.center().x(), bench.top() + 0.3 * bench.height());
}

void Fg::fighter(QPointF c) {
  const double g = g_;
  // Each blow knocks the opponent back by up to about 3.7 units, and its shadow, dust and the
  // beam's aim move with it.
  const double ox = c.x() + 11 + recoil(5);
  shadow(QPointF(ox, g), 12);
  const QColor hurt = hit_on(0.16) ? QColor::fromRgbF(1, 0.62, 0.58) : QColor(Qt::white);
  strip("v_orc", int(std::floor(7.5 * t_)) % 8, QPointF(ox, g), 1, 1, hurt);
  const double x = w_ / 2 - contact(job_)->x();
  villager(x, g, c_.swing_frame());
  smear(x, g);
  dust(QPointF(ox + 2, g + 1));
  sparks(c, 4, g + 2);  // steel on the opponent's guard
  impact(c, Qt::white, 0.9);
  laser_ = QPointF(ox, g - 20);
}

void Fg::idle(double x) {
  const double g = g_;
  shown_ = 0;
  const std::string& key = name("sleep");
  const QPointF foot(x + 10, g - 2);
  const double breath = 1 + 0.02 * std::sin(2 * M_PI * t_ / 4.2);
  // Set before the strip is drawn because the shadow and the tier glow lie beneath the sleeper and
  // need this frame's rectangle.
  fig_ = strip_rect(key, 0, foot, breath, 1);
  if (fig_.width() > 0) {
    shadow(QPointF(fig_.center().x(), g + 0.5), 0.42 * fig_.width());
    tier_ground(QPointF(fig_.center().x(), g + 0.5));
  }
  fig_ = strip(key, 0, foot, breath);
  for (int i = 0; i < 3; ++i) {
    // Three letters drift up and to the right, growing from 5 to 10 units. Their alpha starts and
    // ends at zero, which hides the return to the start.
    const double k = frac(0.35 * t_ + 0.33 * i), z = 5 + 5 * k;
    const QPointF o(x - 18 + 26 * k, g - 26 - 26 * k);
    p_.setPen(QPen(T(Art::at_alpha(bg_.ink, smoothstep(0, 0.25, k) * (1 - k))), 1.6, Qt::SolidLine,
                   Qt::RoundCap, Qt::RoundJoin));
    p_.setBrush(Qt::NoBrush);
    ink(QRectF(o, QSizeF(z, z)), 0.8);
    // Four points trace a Z: the top stroke, the slant down to the left, then the bottom stroke.
    p_.drawPolyline(QPolygonF{o, o + QPointF(z, 0), o + QPointF(0, z), o + QPointF(z, z)});
    p_.setPen(Qt::NoPen);
  }
}

void Fg::foreground_near() {
  // The backdrop's near colour when it has one, otherwise a darker shade of the ground.
  const QColor nearc = bg_.near.isValid() ? bg_.near : darken(bg_.ground, 0.22);  // untinted
  const double sway = 0.6 * std::sin(1.3 * t_);
  bush(QPointF(-1, bottom_ + 2.5), 13, nearc);
  const double hs[3] = {7, 8.5, 6};
  // The middle tuft stands still while the outer two sway opposite ways, as k - 1 runs over -1, 0
  // and 1.
  for (int k = 0; k < 3; ++k)
    tuft(QPointF(w_ - 9 + 3.5 * k + 0.3 * sway * (k - 1), bottom_ + 1), hs[k], nearc);
  tuft(QPointF(9 + 0.3 * sway, bottom_ + 0.5), 5, nearc);
}

void Fg::bubble(QPointF at) {
  ink(QRectF(at.x() - 10, at.y() - 10, 20, 20));
  circle(at, 10, T(Qt::white));
  QFont f = p_.font();
  f.setPixelSize(12);
  // The font stays set on the painter until run restores it; text is not affected, since it sets
  // its own pixel size.
  p_.setFont(f);
  ink(QFontMetricsF(f).boundingRect("...").translated(at + QPointF(-7, 4)), 1);
  p_.setPen(T(Art::INK));
  p_.drawText(at + QPointF(-7, 4), "...");
  p_.setPen(Qt::NoPen);
}

void Fg::snow() {
  // Each flake is worked out from its index and the time alone, so nothing is stored. It falls at
  // 8 to 13 units a second and wraps from 4 units below the ground line to 4 above the top edge,
  // out of sight at the top. The width is above zero here because run has checked it.
  for (int i = 0; i < 14; ++i) {
    const double s = 37.7 * i;
    const double x = std::fmod(5.3 * s, w_) + 4 * std::sin(0.8 * t_ + s);
    const double y = std::fmod((8 + std::fmod(s, 5)) * t_ + 3 * s, g_ + 8) - 4;
    disc(QPointF(x, y), 1.6 + std::fmod(s, 1.2), QColor::fromRgbF(1, 1, 1, 0.9));
  }
}

void Fg::smoke() {
  // One puff every 2.5 s, growing and thinning until its alpha is zero just as the cycle starts
  // over.
  const double p = frac(0.4 * t_);
  disc(QPointF(0.8 * w_ + 2 + 14 * p, g_ - 44 / SCALE - 3 - 18 * p), 2.5 + 6 * p,
       QColor::fromRgbF(0.6, 0.6, 0.62, 0.45 * (1 - p)));
}

void Fg::drone(double x) {
  constexpr double LASER_SECONDS = 0.32;
  // Beside the worker's head, over the work; the fisher's rod tip is there, so his
  // drone keeps just clear of it, over the water.
  const double dx = job_ == "fisher" && !fig_.isEmpty() ? fig_.right() + 12 : x + 30;
  QPointF d(dx, g_ - 52 + 3 * std::sin(3 * t_));
  const bool firing = hit_on(LASER_SECONDS);
  const double u = firing ? c_.hit() / LASER_SECONDS : 1;
  // The shot kicks the drone up by 2 units, and it settles back as the beam fades.
  if (firing) d.ry() -= 2 * (1 - u) * (1 - u);
  fit("prop_drone", d.x(), d.y() + 5, 20, 10);
  if (!firing) return;
  const QPointF target = laser_ ? *laser_ : contact_;
  const QColor col = c_.era() == "stellar" ? NEON : LASER_CYBER;
  // Fades with the shot and flickers between 0.7 and 1 of that strength.
  const double a = (1 - u) * (0.85 + 0.15 * std::sin(90 * c_.hit()));
  const QPointF muzzle = d + QPointF(0, 3.5);
  stroke(muzzle, target, Art::at_alpha(col, 0.28 * a), 4.5);
  stroke(muzzle, target, Art::at_alpha(mix(col, Qt::white, 0.6), a), 1.2);
  disc(muzzle, 0.5 + 1.8 * a, QColor::fromRgbF(1, 1, 1, std::min(1.0, a)));
  disc(target, 1 + 3.5 * a, Art::at_alpha(col, 0.35 * a));
  disc(target, 0.4 + 1.6 * a, QColor::fromRgbF(1, 1, 1, std::min(1.0, a)));
  for (int i = 0; i < 4; ++i) {
    // Sparks leave the target in an upward fan; salt 30 keeps their angles apart from those of the
    // other effects.
    const double ang = -M_PI * (0.15 + 0.7 * rnd(i, 30));
    const QPointF dir(std::cos(ang), std::sin(ang));
    const double r0 = 1.5 + 9 * u;
    stroke(target + dir * r0, target + dir * (r0 + 2.5 * (1 - u)),
           Art::at_alpha(mix(col, Qt::white, 0.5), 1 - u), 0.9);
  }
}

// Each paint builds a fresh Fg and runs it once, so the references it holds last as long as they
// are needed, and only `cache` carries anything over to the next paint.
JobMarks foreground(QPainter& p, QSizeF size, const JobClock& clock, const JobLook& look,
                    const JobBackdrop& bg, JobFigureCache& cache, std::vector<QRect>* ink) {
  return Fg(p, size, clock, look, bg, cache).run(ink);
}

}  // namespace tarrowen::JobPaint
