/*
 * Runs a timed animation: tick() measures the real time since the last frame and advance() adds it
 * to the clock. Positions and fading are worked out from that clock at paint time, not stepped, so
 * a late frame shows the right picture. place() runs again on each advance because the area may
 * have moved.
 */
#include "ui/coin_burst.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/env.hpp"
#include "core/rng.hpp"

namespace tarrowen {

namespace {
// How far past its area a coin can be seen: the longest flight, the sink and a coin.
constexpr int REACH = 150 + 40 + 8;
}  // namespace

// A child widget is clipped to its parent, so the burst becomes a child of the window, not of the
// area.
CoinBurst::CoinBurst(QWidget* parent, std::optional<uint64_t> seed)
    : QWidget(parent && parent->window() != parent ? parent->window() : parent), area_(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  place();
  raise();
  Rng rng(seed ? *seed : env().random_u64());
  for (int i = 0; i < COUNT; ++i) {
    Coin& c = coins_[size_t(i)];
    // 18 coins sit 20° apart, each turned by up to 0.2 radians (about 11°) either way.
    c.angle = 2.0 * std::numbers::pi * i / COUNT + (rng.real() * 0.4 - 0.2);
    c.distance = 70.0 + rng.real() * 80.0;
    c.radius = 3.0 + rng.real() * 3.0;
  }
  frames_.setInterval(16);
  connect(&frames_, &QTimer::timeout, this, &CoinBurst::tick);
  since_.start();
  frames_.start();
}

void CoinBurst::tick() { advance(since_.restart() / 1000.0); }

void CoinBurst::place() {
  QWidget* host = parentWidget();
  // When the area is gone but the window lives on, the burst plays out where it last lay.
  if (!host || !area_) {
    centre_ = QRectF(rect()).center();
    return;
  }
  if (host == area_.data()) {
    setGeometry(host->rect());
    centre_ = QRectF(rect()).center();
    return;
  }
  const QRect area(area_->mapTo(host, QPoint(0, 0)), area_->size());
  // In a large enough window, an area of 200 × 100 at (300, 400) gives a top left of (102, 202),
  // so the centre is (400, 450) less that: (298, 248).
  const QRect over = area.adjusted(-REACH, -REACH, REACH, REACH) & host->rect();
  if (geometry() != over) setGeometry(over);
  centre_ = QRectF(area).center() - QPointF(over.topLeft());
}

void CoinBurst::advance(double dt) {
  if (finished_) return;
  // A negative step counts as 0, so the clock never runs back.
  clock_ += std::max(0.0, dt);
  if (clock_ >= DURATION) {
    finished_ = true;
    frames_.stop();
    hide();
    deleteLater();
    return;
  }
  place();
  update();
}

QPointF CoinBurst::coin_position(int i) const {
  const Coin& c = coins_[size_t(std::clamp(i, 0, COUNT - 1))];
  const double k = std::min(clock_ / DURATION, 1.0);
  // Fast at first, then slowing: halfway through, k = 0.5 gives 82% of the distance, and the sink
  // is 40 × 0.25 = 10 px.
  const double out = c.distance * (1.0 - std::pow(1.0 - k, 2.5));
  return centre_ + QPointF(std::cos(c.angle) * out, std::sin(c.angle) * out + 40.0 * k * k);
}

void CoinBurst::paintEvent(QPaintEvent*) {
  if (finished_) return;
  const double k = std::min(clock_ / DURATION, 1.0);
  const double a = 1.0 - k;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill(0xF2, 0xC1, 0x4E);
  fill.setAlphaF(float(a));
  QColor ring(0x2A, 0x24, 0x20);
  ring.setAlphaF(float(0.8 * a));
  for (int i = 0; i < COUNT; ++i) {
    const QPointF at = coin_position(i);
    const double r = coins_[size_t(i)].radius;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(at, r, r);
    // The rim: a ring of 12 segments.
    QPolygonF rim;
    for (int s = 0; s <= 12; ++s) {
      const double t = 2.0 * std::numbers::pi * s / 12.0;
      rim << at + QPointF(std::cos(t) * r, std::sin(t) * r);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ring, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(rim);
  }
  const double glow_r = 40.0 * (1.0 - k);
  if (glow_r > 0.5) {
    const QPointF c = centre_;
    QColor g = QColor::fromRgbF(1.0f, 0.95f, 0.7f, float(0.35 * (1.0 - k)));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, glow_r, glow_r);
  }
}

}  // namespace tarrowen
