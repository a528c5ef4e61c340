/*
 * Draws the plain button first, then adds a dimmed copy of its normal fill on top while the glow
 * is above 0 and the button is not held down.
 */
#include "ui/glow_button.hpp"

#include <QPainter>
#include <cmath>

#include "ui/ui_theme.hpp"

namespace tarrowen {

void GlowButton::set_glow(double g) {
  // Compared with the last glow taken, so small steps add up until one counts.
  if (std::abs(g - glow_) < 0.004) return;
  glow_ = g;
  update();
}

void GlowButton::paintEvent(QPaintEvent* e) {
  Button::paintEvent(e);
  if (glow_ <= 0.0 || isDown()) return;
  // The fill once more, added over itself: each channel of it times (1 + 0.12 x glow).
  const ThemeVariation* v = UiTheme::current().variation(variation());
  if (!v || v->kind != ThemeVariation::Kind::Button) return;
  StyleBox add = v->button.normal;
  const QColor f = add.fill;
  // Full glow on an opaque channel of 0.5 adds 0.06, giving 0.56.
  const double k = 0.12 * glow_ * f.alphaF();
  add.fill = QColor::fromRgbF(float(f.redF() * k), float(f.greenF() * k), float(f.blueF() * k), 1.0f);
  add.border = QColor(0, 0, 0, 0);
  add.border_width = QMargins();
  add.shadow = QColor(0, 0, 0, 0);
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  paint_box(p, QRectF(rect().marginsRemoved(shadow_pad(v->button.normal))), add);
}

}  // namespace tarrowen
