/*
 * Shows whether an amount rises or falls as a small chevron that fades in and slides into place
 * when the direction changes. set_trend resets the clock and starts a 16 ms timer, each timeout
 * adds the measured time through advance, and paintEvent works out alpha and position from that
 * clock alone. Once the clock reaches ANIM the timer stops and the finished chevron stays.
 */
#include "ui/trend_arrow.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

TrendArrow::TrendArrow(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setMinimumSize(9, 12);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  frames_.setInterval(16);
  connect(&frames_, &QTimer::timeout, this, &TrendArrow::tick);
  hide();
}

void TrendArrow::set_trend(int t) {
  t = std::clamp(t, -1, 1);
  if (t == trend_) return;
  trend_ = t;
  clock_ = 0.0;
  if (t == 0) {
    frames_.stop();
    hide();
    return;
  }
  show();
  since_.start();
  frames_.start();
  update();
}

void TrendArrow::tick() {
  // restart returns the milliseconds since the last start, so a late frame moves the animation
  // further instead of making it last longer.
  const double dt = since_.isValid() ? since_.restart() / 1000.0 : 0.016;
  advance(dt);
}

void TrendArrow::advance(double dt) {
  clock_ += std::max(0.0, dt);
  update();
  if (clock_ >= ANIM) frames_.stop();
}

void TrendArrow::paintEvent(QPaintEvent*) {
  if (trend_ == 0) return;
  const double k = std::min(clock_ / ANIM, 1.0);
  // Eases out: at half the time e is 0.875, so a rising chevron, which starts 2 px low, has 0.25
  // px left to climb.
  const double e = 1.0 - std::pow(1.0 - k, 3.0);
  QColor c = trend_ > 0 ? UiTheme::P.rise : UiTheme::P.warn;
  c.setAlphaF(float(e));
  const double d = -trend_;  // screen y grows downward
  // Under reduced motion the chevron fades in place (fades still run, slides do not).
  const double slide = UiTheme::display().reduce_motion ? 0.0 : -2.0 * d * (1.0 - e);
  const QPointF centre = QRectF(rect()).center() + QPointF(0, slide);
  const double w = std::min(double(width()), 7.0), h = 0.45 * w;
  const QPointF tip = centre + QPointF(0, d * h / 2.0);
  const QPointF left(centre.x() - w / 2.0, tip.y() - d * h), right(centre.x() + w / 2.0, tip.y() - d * h);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, trend_ > 0 ? 1.6 : 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath path;
  path.moveTo(left);
  path.lineTo(tip);
  path.lineTo(right);
  p.drawPath(path);
}

}  // namespace tarrowen
