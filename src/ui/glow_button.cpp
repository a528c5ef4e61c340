#include "ui/glow_button.hpp"

#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace tarrowen {

void GlowButton::set_glow(double g) {
  if (std::abs(g - glow_) < 0.004) return;
  glow_ = g;
  update();
}

void GlowButton::paintEvent(QPaintEvent* e) {
  if (glow_ <= 0.0 || drawing_) return Button::paintEvent(e);
  // The button once, then added over itself: each channel times (1 + 0.12 x glow).
  const qreal dpr = devicePixelRatioF();
  QPixmap pm(size() * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  drawing_ = true;
  render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
  drawing_ = false;
  QPainter p(this);
  p.drawPixmap(0, 0, pm);
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setOpacity(0.12 * glow_);
  p.drawPixmap(0, 0, pm);
}

}  // namespace tarrowen
