#pragma once
// The drawing kit of our code-drawn sprites: a transparent image measured in design
// units (the size the sprite is meant to be seen at, in logical pixels) and painted
// at a fixed number of pixels per unit, so that it stays crisp on dense screens.
// Every shape speaks the game's one visual language: flat fills, a shaded right
// side, and a soft outline in ink.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <initializer_list>

namespace tarrowen::Sprites {

/// A sprite being drawn: owns the image and its painter, works in design units.
class Canvas {
 public:
  /// An image of w × h design units at `px` pixels per unit, transparent.
  Canvas(double w, double h, double px);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  /// The painter, already scaled to design units.
  QPainter& p() { return p_; }
  double w() const { return w_; }
  double h() const { return h_; }

  /// Outline colour and width (in units) of the soft ink lines.
  void set_ink(const QColor& ink, double width);
  QPen ink_pen(double scale = 1) const;

  /// A box with its right 40 % shaded and a soft outline; corners rounded by r.
  void box(double x, double y, double w, double h, const QColor& fill, double r = 0, bool shade = true);
  /// A flat polygon with a soft outline.
  void poly(std::initializer_list<QPointF> pts, const QColor& fill, bool outline = true);
  void poly(const QPolygonF& pts, const QColor& fill, bool outline = true);
  /// A polygon whose part right of x = split is drawn darker (a shaded side).
  void poly_shaded(const QPolygonF& pts, const QColor& fill, double split);
  /// A disc with its rim shaded at the lower right and a soft outline.
  void disc(QPointF c, double r, const QColor& fill, bool outline = true);
  /// An ellipse, flat, with an optional outline.
  void oval(QPointF c, double rx, double ry, const QColor& fill, bool outline = false);
  /// A stroke from a to b, round caps.
  void line(QPointF a, QPointF b, double width, const QColor& col);
  /// A smooth stroke through points.
  void stroke(const QPainterPath& path, double width, const QColor& col);
  /// A filled path with an optional outline.
  void fill(const QPainterPath& path, const QColor& fill, bool outline = true);
  /// The shaded side of a round shape (under a clip to it): `area` filled in `dark`,
  /// fading in over a unit from its left edge, so a dome or a crown turns without a seam.
  void shade_round(const QRectF& area, const QColor& dark);
  /// A soft round glow (three nested translucent discs).
  void glow(QPointF c, double r, const QColor& col, double alpha);

  /// Ends painting and returns the image.
  QImage done();

 private:
  double w_, h_;
  QImage img_;
  QPainter p_;
  QColor ink_;
  double ink_w_ = 0.5;
};

/// Shorthand for points in design units.
inline QPointF pt(double x, double y) { return QPointF(x, y); }

}  // namespace tarrowen::Sprites
