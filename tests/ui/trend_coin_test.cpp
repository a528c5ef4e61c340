// The trend arrow's changes and the coin burst's flight and end.

#include <gtest/gtest.h>

#include <QPointer>
#include <cmath>

#include "app_env.hpp"
#include "ui/coin_burst.hpp"
#include "ui/trend_arrow.hpp"

namespace tarrowen {
namespace {

TEST(TrendArrow, AnimatesOnChangesAndHidesAtOnce) {
  QWidget host;
  auto* a = new TrendArrow(&host);
  host.show();
  EXPECT_TRUE(a->isHidden());
  a->set_trend(1);
  EXPECT_FALSE(a->isHidden());
  EXPECT_TRUE(a->animating());
  a->advance(0.2);
  a->set_trend(1);  // unchanged: the animation is not restarted
  EXPECT_NEAR(a->clock(), 0.2, 1e-9);
  a->advance(0.2);
  EXPECT_FALSE(a->animating());  // done after 0.35 s
  a->set_trend(-1);
  EXPECT_DOUBLE_EQ(a->clock(), 0.0);
  EXPECT_TRUE(a->animating());
  a->set_trend(0);
  EXPECT_TRUE(a->isHidden());
  EXPECT_FALSE(a->animating());
}

TEST(CoinBurst, FliesOutSinksAndRemovesItself) {
  QWidget host;
  host.resize(300, 60);
  QPointer<CoinBurst> b = new CoinBurst(&host, 42);
  EXPECT_EQ(b->geometry(), host.rect());
  const QPointF c = QRectF(b->rect()).center();
  for (const auto& coin : b->coins()) {
    EXPECT_GE(coin.distance, 70.0);
    EXPECT_LT(coin.distance, 150.0);
    EXPECT_GE(coin.radius, 3.0);
    EXPECT_LT(coin.radius, 6.0);
  }
  b->advance(CoinBurst::DURATION / 2);
  const auto& coin = b->coins()[0];
  const QPointF at = b->coin_position(0);
  const double covered = 1.0 - std::pow(0.5, 2.5);
  EXPECT_NEAR(at.x() - c.x(), std::cos(coin.angle) * coin.distance * covered, 1e-6);
  EXPECT_NEAR(at.y() - c.y(), std::sin(coin.angle) * coin.distance * covered + 10.0, 1e-6);
  b->advance(CoinBurst::DURATION / 2);
  EXPECT_TRUE(b->finished());
  test::wait_ms(10);
  EXPECT_TRUE(b.isNull());
}

// Inside a window, a burst over a low header flies past the header's edges instead
// of being cut off by them.
TEST(CoinBurst, FliesPastItsAreaInsideAWindow) {
  QWidget window;
  window.resize(400, 600);
  auto* header = new QWidget(&window);
  header->setGeometry(50, 250, 300, 60);
  QPointer<CoinBurst> b = new CoinBurst(header, 7);
  EXPECT_EQ(b->parentWidget(), &window);
  EXPECT_TRUE(b->geometry().contains(header->geometry()));
  EXPECT_GT(b->height(), 300);
  b->advance(CoinBurst::DURATION * 0.9);
  for (int i = 0; i < CoinBurst::COUNT; ++i)
    EXPECT_TRUE(QRectF(b->rect()).contains(b->coin_position(i))) << i;
  // Thrown from the middle of the header, wherever the burst lies.
  const QPointF mid = QRectF(header->geometry()).center() - QPointF(b->geometry().topLeft());
  const auto& c = b->coins()[0];
  const double covered = 1.0 - std::pow(0.1, 2.5);
  EXPECT_NEAR(b->coin_position(0).x() - mid.x(), std::cos(c.angle) * c.distance * covered, 1e-6);
  delete b;
}

}  // namespace
}  // namespace tarrowen
