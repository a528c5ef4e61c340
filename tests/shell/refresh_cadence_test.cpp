#include "shell/refresh_cadence.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarrowen {
namespace {

// Which UI ticks run the slow pass: the first, then every tenth after it.
TEST(RefreshCadence, SlowPassOnTheFirstTickAndEveryTenthAfter) {
  RefreshCadence c;
  std::vector<int> slow;
  for (int tick = 1; tick <= 31; ++tick)
    if (c.slow_due()) slow.push_back(tick);
  EXPECT_EQ(slow, (std::vector<int>{1, 11, 21, 31}));
}

TEST(RefreshCadence, AfterSlowNextTheNextTickRunsIt) {
  RefreshCadence c;
  c.slow_due();  // tick 1
  c.slow_due();  // tick 2
  c.slow_next();
  EXPECT_TRUE(c.slow_due());
  EXPECT_FALSE(c.slow_due());
}

// UI ticks from frames of several rates: at most one per 0.1 s, excess dropped.
TEST(RefreshCadence, TicksAreAtLeastATenthApartAndDropTheExcess) {
  struct Case {
    double dt;
    int frames;
    int ticks;
  };
  const Case cases[] = {
      {0.033, 30, 10},       // 30 fps timer frames: every third frame
      {1.0 / 60.0, 60, 10},  // 60 fps: every sixth frame
      {0.35, 4, 4},          // a slow frame gives one tick, the rest dropped
      {0.05, 20, 10},
  };
  for (const Case& k : cases) {
    RefreshCadence c;
    int ticks = 0;
    for (int f = 0; f < k.frames; ++f) ticks += c.frame(k.dt) ? 1 : 0;
    EXPECT_EQ(ticks, k.ticks) << "dt " << k.dt;
  }
}

}  // namespace
}  // namespace tarrowen
