#pragma once
// The foreground pass of a job strip, shared by its three files: the figure and
// the job scenes, the fisher's pier, and the effects. One `Fg` lives for one
// paint; it reads the timing and leaves the marks. Foreground units, y downward.

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenes/job_scene/job_paint.hpp"

namespace tarrowen::JobPaint {

class Fg {
 public:
  Fg(QPainter& p, QSizeF size, const JobClock& clock, const JobLook& look, const JobBackdrop& bg,
     JobFigureCache& cache);
  /// Paints; `ink`, when given, takes where (device rectangles).
  JobMarks run(std::vector<QRect>* ink = nullptr);

  // ---- figure (figure.cpp) ----
  QRectF villager(double x, double g, int frame, double breathe = 0.012);
  QRectF strip(const std::string& key, int frame, QPointF foot, double breath = 1, double alpha = 1,
               const QColor& tint = Qt::white, double widen = 1);
  QRectF strip_rect(const std::string& key, int frame, QPointF foot, double breath, double widen) const;
  const std::string& name(const std::string& pose);
  QRectF fit(const std::string& key, double cx, double bottom, double max_w, double max_h);
  void shadow(QPointF foot, double r);
  void tuft(QPointF foot, double h, const QColor& col);
  void bush(QPointF foot, double s, const QColor& col);
  QRectF planted(const std::string& key, double near, double bottom, double max_w, double max_h,
                 double nudge = 0, bool centred = false, bool earth = true);
  double recoil(double a) const;
  double jolt(double a) const;

  // ---- fisher (fisher.cpp) ----
  void fisher();

  // ---- effects (effects.cpp) ----
  bool hit_on(double length) const;
  double rnd(int i, int salt) const;
  /// (x, y) and the landing time of a particle thrown from p0 at v, age seconds ago.
  std::pair<QPointF, double> ballistic(QPointF p0, QPointF v, double age, double floor) const;
  void smear(double x, double g);
  void impact(QPointF at, const QColor& col, double size = 1);
  void debris(QPointF at, const QColor& col, int count, double floor, double size = 1);
  void sparks(QPointF at, int count, double ground);
  void dust(QPointF at);
  void steam(QPointF at);
  void leaves(QPointF at, double ground);
  void tier_ground(QPointF foot);
  void poke_ring(QPointF foot);
  void tier_fx(double x);
  void level_fx(double x);
  void perfect_fx();
  void times_text();
  void text(QPointF at, const QString& s, int px, const QColor& fill, double outline_alpha);

 private:
  void woodcutter(QPointF c);
  void miner(QPointF c);
  void herbalist(QPointF c);
  void farmer(QPointF c);
  void cook(QPointF c);
  void smith(QPointF c);
  void alchemist(QPointF c);
  void fighter(QPointF c);
  void idle(double x);
  void foreground_near();
  void bubble(QPointF at);
  void snow();
  void smoke();
  void drone(double x);
  std::pair<double, double> hop() const;

  // fisher pieces
  double dock(double x0, double x1, double wx, double sy, int per, double t, const QColor& water);
  void float_at(QPointF at, bool wet, double sy, const QColor& water);
  void line_sag(QPointF a, QPointF b, double slack, std::optional<double> floor, const QColor& col);
  void ripples(QPointF centre, double plop, double dip, double bite);
  void splash(QPointF at, double age, int count, double size, double sy, const QColor& water);

 public:
  // colour helpers: what a colour comes out as under the scene tint
  QColor T(const QColor& c) const { return Art::times(c, tint_); }
  QColor untint(const QColor& c) const;
  /// A filled ellipse of radius r squashed to `squash` of its height, in the tinted colour.
  void disc(QPointF c, double r, const QColor& col, double squash = 1);
  /// Runs `draw` (a shape inside `bounds`) in bands a few device rows high: Qt's
  /// raster engine hands any fill of many spans to its thread pool, and waiting
  /// for the pool costs far more than these small shapes take to fill.
  void banded(const QRectF& bounds, const std::function<void()>& draw);
  /// Art::circle under this painter (antialiased), in `fill` as given.
  void circle(QPointF c, double r, const QColor& fill);
  /// An outlined ellipse (a ring), banded.
  void ring(QPointF c, double rx, double ry, const QColor& col, double width);
  void stroke(QPointF a, QPointF b, const QColor& col, double width);
  void poly(const QPolygonF& pts, const QColor& col);
  /// Widens the ink by `r` in painter units grown by `pad` (half a pen): every draw
  /// reports where it lands, so the layers clear and compare only there.
  void ink(const QRectF& r, double pad = 0);
  /// The ink of a picture copied to the device rectangle `dev` (drawn into `r`
  /// instead when `dev` is empty).
  void ink_copy(const QRect& dev, const QRectF& r);

  QPainter& p_;
  const JobClock& c_;
  const JobLook& look_;
  const JobBackdrop& bg_;
  JobFigureCache& cache_;
  QColor tint_;
  double w_, g_, bottom_, t_;
  bool calm_;
  std::string job_;
  QPointF contact_;
  std::optional<QPointF> laser_;
  QRectF fig_;
  int shown_ = -1;
  std::vector<QRect>* ink_ = nullptr;
};

/// How far right of the scene's figure x the fisher stands on the pier.
inline constexpr double FISHER_STAND = 26;

/// lerp and frac of the formulas.
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double frac(double v) { return v - std::floor(v); }
inline QPointF qbez(QPointF a, QPointF b, QPointF c, double s) {
  const QPointF ab = a + (b - a) * s, bc = b + (c - b) * s;
  return ab + (bc - ab) * s;
}

}  // namespace tarrowen::JobPaint
