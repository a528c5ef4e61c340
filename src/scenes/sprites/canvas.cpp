/*
 * Paints flat, inked shapes into a transparent image through one painter that stays open from
 * construction until done(). Callers think in design units; the painter's scale turns these into
 * pixels, so shapes and pen widths grow together. Shaded shapes lay the fill first, then a darker
 * right part under a clip, and the ink outline last so that the shade cannot cover it. Helpers
 * leave their pen and brush set, so code drawing through p() must choose its own.
 */
#include "scenes/sprites/canvas.hpp"

#include <QLinearGradient>
#include <cmath>

#include "scenes/art.hpp"

namespace tarrowen::Sprites {

Canvas::Canvas(double w, double h, double px)
    : w_(w),
      h_(h),
      img_(int(std::ceil(w * px)), int(std::ceil(h * px)), QImage::Format_ARGB32_Premultiplied),
      ink_(Art::at_alpha(Art::INK, 0.62)) {
  // A new QImage holds undefined pixels, so it is cleared before the painter starts on it.
  img_.fill(Qt::transparent);
  p_.begin(&img_);
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.scale(px, px);
}

void Canvas::set_ink(const QColor& ink, double width) {
  ink_ = ink;
  ink_w_ = width;
}

QPen Canvas::ink_pen(double scale) const {
  QPen pen(ink_, ink_w_ * scale);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

void Canvas::box(double x, double y, double w, double h, const QColor& fill, double r, bool shade) {
  const QRectF rc(x, y, w, h);
  QPainterPath path;
  if (r > 0)
    path.addRoundedRect(rc, r, r);
  else
    path.addRect(rc);
  p_.setPen(Qt::NoPen);
  p_.setBrush(fill);
  p_.drawPath(path);
  if (shade) {
    p_.save();
    p_.setClipPath(path);
    // The shade runs one unit past the right edge, and the clip trims it to the rounded corners.
    // For w = 10 it spans x + 6 to x + 11.
    p_.fillRect(QRectF(x + 0.6 * w, y, 0.4 * w + 1, h), Art::darken(fill, Art::SHADE));
    p_.restore();
  }
  p_.setPen(ink_pen());
  p_.setBrush(Qt::NoBrush);
  p_.drawPath(path);
}

void Canvas::poly(std::initializer_list<QPointF> pts, const QColor& fill, bool outline) {
  poly(QPolygonF(QList<QPointF>(pts)), fill, outline);
}

void Canvas::poly(const QPolygonF& pts, const QColor& fill, bool outline) {
  p_.setPen(outline ? ink_pen() : QPen(Qt::NoPen));
  p_.setBrush(fill);
  p_.drawPolygon(pts);
}

void Canvas::poly_shaded(const QPolygonF& pts, const QColor& fill, double split) {
  QPainterPath path;
  path.addPolygon(pts);
  path.closeSubpath();
  p_.setPen(Qt::NoPen);
  p_.setBrush(fill);
  p_.drawPath(path);
  p_.save();
  p_.setClipPath(path);
  const QRectF bb = path.boundingRect();
  // The split is an absolute x, not a share of the width; at or beyond the right edge no shade is
  // drawn.
  if (split < bb.right())
    p_.fillRect(QRectF(split, bb.top(), bb.right() - split, bb.height()), Art::darken(fill, Art::SHADE));
  p_.restore();
  p_.setPen(ink_pen());
  p_.setBrush(Qt::NoBrush);
  p_.drawPath(path);
}

void Canvas::disc(QPointF c, double r, const QColor& fill, bool outline) {
  p_.setPen(Qt::NoPen);
  p_.setBrush(Art::darken(fill, Art::SHADE));
  p_.drawEllipse(c, r, r);
  p_.setBrush(fill);
  // The lit disc is smaller and shifted up and left, which leaves a dark crescent about 0.36 r
  // wide at the lower right.
  p_.drawEllipse(c + QPointF(-0.14 * r, -0.14 * r), 0.84 * r, 0.84 * r);
  if (outline) {
    p_.setPen(ink_pen());
    p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(c, r, r);
  }
}

void Canvas::oval(QPointF c, double rx, double ry, const QColor& fill, bool outline) {
  p_.setPen(outline ? ink_pen() : QPen(Qt::NoPen));
  p_.setBrush(fill);
  p_.drawEllipse(c, rx, ry);
}

void Canvas::line(QPointF a, QPointF b, double width, const QColor& col) {
  QPen pen(col, width);
  pen.setCapStyle(Qt::RoundCap);
  p_.setPen(pen);
  p_.drawLine(a, b);
}

void Canvas::stroke(const QPainterPath& path, double width, const QColor& col) {
  QPen pen(col, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p_.setPen(pen);
  p_.setBrush(Qt::NoBrush);
  p_.drawPath(path);
}

void Canvas::fill(const QPainterPath& path, const QColor& fill, bool outline) {
  p_.setPen(outline ? ink_pen() : QPen(Qt::NoPen));
  p_.setBrush(fill);
  p_.drawPath(path);
}

void Canvas::shade_round(const QRectF& area, const QColor& dark) {
  // The fade is centred on the area's left edge, 1.2 units to each side, so the filled rectangle
  // is widened to the left by the same 1.2.
  QLinearGradient g(area.left() - 1.2, 0, area.left() + 1.2, 0);
  g.setColorAt(0, Art::at_alpha(dark, 0));
  g.setColorAt(1, dark);
  p_.fillRect(area.adjusted(-1.2, 0, 0, 0), g);
}

void Canvas::glow(QPointF c, double r, const QColor& col, double alpha) {
  p_.setPen(Qt::NoPen);
  for (double k : {1.0, 0.7, 0.4}) {
    // The discs overlap, so the centre is strongest: alpha 0.4 gives 0.2 per disc and about 0.49
    // where all three stack.
    p_.setBrush(Art::at_alpha(col, alpha / 2));
    p_.drawEllipse(c, r * k, r * k);
  }
}

QImage Canvas::done() {
  if (p_.isActive()) p_.end();
  return img_;
}

}  // namespace tarrowen::Sprites
