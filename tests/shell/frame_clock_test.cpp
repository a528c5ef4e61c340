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

TEST(FrameClock, ACalmScreenGetsHalfTheDefaultCapUntilATweenStarts) {
  test::app();
  FrameClock clock;
  bool calm = true;
  clock.calm = [&calm] { return calm; };
  clock.start();
  test::wait_ms(150);
  EXPECT_EQ(clock.interval_ms(), 66);
  {
    QVariantAnimation fade;
    fade.setDuration(4000);
    fade.setStartValue(0.0);
    fade.setEndValue(1.0);
    fade.start();
    test::wait_ms(40);
    EXPECT_EQ(clock.interval_ms(), 33);  // from the tween's first frame
  }
  test::wait_ms(500);  // the driver stops with nothing to animate
  EXPECT_EQ(clock.interval_ms(), 66);
  // A player who chose 60 gets every frame; so does a screen that is not calm.
  clock.set_fps(60);
  test::wait_ms(60);
  EXPECT_EQ(clock.interval_ms(), 16);
  clock.set_fps(30);
  calm = false;
  test::wait_ms(150);
  EXPECT_EQ(clock.interval_ms(), 33);
  clock.stop();
}

}  // namespace
}  // namespace tarrowen
