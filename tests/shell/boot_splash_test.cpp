/*
 * Drives the boot splash by hand with tick(), so the bar and the switch to the game follow the
 * seconds passed in and not the real clock. The loader runs beside the test, which waits on
 * status() before it expects the end of a load. Other tests check the layout at unusual window
 * sizes and the painted pixels.
 */
#include "shell/boot_splash.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "shell_env.hpp"

namespace tarrowen {
namespace {

// Without a loader only the minimum time counts: after six ticks the bar stands at 0.6 / 0.7,
// about 0.857, and the seventh switches.
TEST(BootSplash, AnImmediateLoadWaitsSevenTenthsWithALinearBar) {
  test::app();
  bool switched = false;
  BootSplash s(false, nullptr, [&](bool failed) { switched = !failed; });
  s.resize(390, 844);
  for (int k = 1; k <= 6; ++k) {
    s.tick(0.1);
    EXPECT_NEAR(s.shown(), k * 0.1 / 0.7, 1e-9);
    EXPECT_FALSE(switched) << k;
  }
  s.tick(0.1);
  EXPECT_TRUE(switched);
}

TEST(BootSplash, ASlowLoadCreepsTowardNinetyPercentThenFillsFast) {
  test::app();
  // Declared before the splash and so destroyed after it, because the loader keeps reading this
  // flag by reference.
  std::atomic<bool> go{false};
  bool switched = false;
  BootSplash s(
      false,
      [&](std::atomic<double>&) {
        while (!go) std::this_thread::yield();
      },
      [&](bool) { switched = true; });
  for (int k = 0; k < 150; ++k) s.tick(0.02);  // 3 s
  // After 3 s this is 0.9 * (1 - 0.0025), about 0.898: close to 90 percent but never beyond it.
  EXPECT_NEAR(s.shown(), 0.9 * (1 - std::exp(-6.0)), 0.01);
  EXPECT_FALSE(switched);
  go = true;
  while (s.status() != BootSplash::Status::Loading ? false : true) std::this_thread::yield();
  for (int k = 0; k < 3 && !switched; ++k) s.tick(0.02);  // 0.1 of a bar takes 0.04 s
  EXPECT_TRUE(switched);
}

TEST(BootSplash, AFailedLoadSwitchesAtOnce) {
  test::app();
  bool failed = false;
  BootSplash s(
      false, [](std::atomic<double>&) { throw 1; }, [&](bool f) { failed = f; });
  while (s.status() == BootSplash::Status::Loading) std::this_thread::yield();
  // One short tick is enough, so a failure does not wait for the 0.7 s.
  s.tick(0.016);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(s.switched());
}

TEST(BootSplash, TheCanvasIsCentredAndTheBarStaysVisible) {
  test::app();
  BootSplash s(true, nullptr, nullptr);
  s.resize(1920, 1080);  // wider than 9:16: scaled by the height, centred across
  const QRectF icon = s.icon_rect();
  EXPECT_NEAR(icon.center().x(), 960.0, 1e-6);
  // The scale is 1080 / 1920 = 0.5625, which makes the icon 288 wide.
  EXPECT_NEAR(icon.width(), 512.0 * 1080 / 1920, 1e-6);
  s.tick(5.0);  // calm: the icon stands still
  EXPECT_EQ(s.icon_rect(), icon);
  s.resize(60, 90);
  EXPECT_GE(s.track_rect().height(), 4.0);
}

}  // namespace
}  // namespace tarrowen

namespace tarrowen {
namespace {

// The drawn splash: the bar's filled part in the fill colour, its empty part lighter.
TEST(BootSplash, PaintsTheBarFilledToItsShare) {
  test::app();
  BootSplash s(true, nullptr, nullptr);
  s.resize(390, 844);
  s.tick(0.35);  // half the bar
  const QImage img = s.grab().toImage();
  const QRectF bar = s.track_rect();
  const int y = static_cast<int>(bar.center().y());
  // The samples at 25 and 75 percent lie well away from the edge of the fill at 50 percent.
  EXPECT_EQ(img.pixelColor(static_cast<int>(bar.left() + bar.width() * 0.25), y), QColor(BootSplash::FILL));
  EXPECT_NE(img.pixelColor(static_cast<int>(bar.left() + bar.width() * 0.75), y), QColor(BootSplash::FILL));
  if (const QByteArray dir = qgetenv("TARROWEN_SHOT_DIR"); !dir.isEmpty())
    img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/splash.png"));
}

}  // namespace
}  // namespace tarrowen
