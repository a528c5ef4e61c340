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

}  // namespace
}  // namespace tarrowen
