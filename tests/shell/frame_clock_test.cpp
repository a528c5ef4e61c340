#include <gtest/gtest.h>

#include <QVariantAnimation>

#include "shell/frame_clock.hpp"
#include "support/qt_app.hpp"

namespace tarrowen {
namespace {

// Counts the steps a long tween takes while the events run for `ms`.
int tween_steps(int ms) {
  QVariantAnimation a;
  a.setStartValue(0.0);
  a.setEndValue(1.0);
  a.setDuration(10000);
  int steps = 0;
  QObject::connect(&a, &QVariantAnimation::valueChanged, [&steps] { ++steps; });
  a.start();
  test::wait_ms(ms);
  return steps;
}

TEST(FrameClock, TweensStepAtTheFrameCapWhileItRunsAndOnTheirOwnTimerOnceStopped) {
  test::app();
  FrameClock clock;
  long long ticks = 0;
  clock.screen = [&ticks](double) { ++ticks; };
  clock.start();
  const int capped = tween_steps(500);
  // At 30 frames a second a tween steps in the frames and no more often (its own timer runs at 60).
  EXPECT_GT(capped, 0);
  EXPECT_LE(capped, ticks + 1);
  clock.stop();
  EXPECT_GT(tween_steps(300), 0);
}

TEST(FrameClock, ATweenStartedAfterAQuietSpellBeginsAtItsStart) {
  test::app();
  FrameClock clock;
  clock.start();
  {
    QVariantAnimation first;
    first.setDuration(30);
    first.setStartValue(0.0);
    first.setEndValue(1.0);
    first.start();
    test::wait_ms(150);
    ASSERT_EQ(first.state(), QAbstractAnimation::Stopped);
  }
  test::wait_ms(400);  // nothing animates: the driver stops
  QVariantAnimation next;
  next.setDuration(4000);
  next.setStartValue(0.0);
  next.setEndValue(1.0);
  next.start();
  test::wait_ms(200);
  EXPECT_LT(next.currentValue().toDouble(), 0.5);
  EXPECT_EQ(next.state(), QAbstractAnimation::Running);
}

}  // namespace
}  // namespace tarrowen
