#include "ui/thin_bar.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/access.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

ThinBar::ThinBar(int height, QWidget* parent) : QWidget(parent) {
  Access::install();
  setFixedHeight(std::max(1, height));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ThinBar::set_value(double v) {
  v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
  if (v == value_) return;
  const bool moved = std::lround(v * 100.0) != std::lround(value_ * 100.0);
  value_ = v;
  if (moved) Access::value_changed(this, static_cast<int>(std::lround(v * 100.0)));
  // A fill that moved less than a device pixel waits (a bar creeps ten times a second),
  // except at the ends, which must show.
  const double was = painted_, now = fill_width(v);
  if (std::abs(now - was) * devicePixelRatioF() < 1.0 && v > 0.0 && v < 1.0 && was > 0.0) return;
  // Only the span between the old and the new end changes, with the round end's width around it.
  const double a = std::min(was, now), b = std::max(was, now);
  const int from = std::max(0, int(std::floor(a)) - height() - 1),
            to = std::min(width(), int(std::ceil(b)) + 1);
  if (to > from) update(QRect(from, 0, to - from, height()));
}

double ThinBar::fill_width(double v) const {
  if (v <= 0.0) return 0.0;
  // A sliver narrower than the bar is tall would lose its round ends.
  return std::max(double(height()), width() * v);
}

void ThinBar::set_fill(const QColor& c) {
  fill_ = c;
  update();
}

void ThinBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF r(rect());
  const double radius = r.height() / 2.0;
  p.setBrush(UiTheme::at_alpha(UiTheme::P.text, 0.12));
  p.drawRoundedRect(r, radius, radius);
  painted_ = fill_width(value_);
  if (value_ <= 0.0) return;
  const double w = painted_;
  p.setBrush(fill_.isValid() ? fill_ : UiTheme::P.accent);
  p.drawRoundedRect(QRectF(r.left(), r.top(), w, r.height()), radius, radius);
}

}  // namespace tarrowen
