/*
 * Feeds left-button presses, in screen positions, through a TapTracker and runs a callback on
 * release if they stayed taps; also paints a button as its icon alone.
 */
#include "ui/tappable.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "ui/access.hpp"

namespace tarrowen {

Tappable::Tappable(QWidget* parent) : QWidget(parent) { Access::install(); }

void Tappable::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  tap_.press(e->globalPosition());
  e->accept();
}

void Tappable::mouseMoveEvent(QMouseEvent* e) {
  tap_.move(e->globalPosition());
  e->accept();
}

void Tappable::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !tap_.active()) return QWidget::mouseReleaseEvent(e);
  // Ends the press before the inside test, so a finger lifted outside leaves no press active.
  const bool tap = tap_.release(e->globalPosition());
  if (tap && rect().contains(e->position().toPoint()) && on_tap) on_tap();
  e->accept();
}

IconButton::IconButton(QWidget* parent) : QAbstractButton(parent) {
  Access::install();
  setCursor(Qt::PointingHandCursor);
}

void IconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSize isz = iconSize();
  const QPixmap pm = icon().pixmap(isz, devicePixelRatioF());
  QRectF r(0, 0, isz.width(), isz.height());
  r.moveCenter(QRectF(rect()).center());
  p.setOpacity(isDown() ? 0.6 : 1.0);
  // The source is in pixmap pixels, the target in widget units: at ratio 2 a 24 px icon may bring
  // 48 pixels, drawn into 24.
  p.drawPixmap(r, pm, QRectF(pm.rect()));
}

}  // namespace tarrowen
