// The one tap rule: a press is a tap only when it never strayed more than
// 10 px and no drag scroll took it over.

#include <gtest/gtest.h>

#include <vector>

#include "ui/tap_tracker.hpp"

namespace tarrowen {
namespace {

struct Case {
  const char* what;
  std::vector<QPointF> moves;  // after a press at (100, 100)
  QPointF release;
  bool tap;
};

TEST(TapTracker, TapsOnlyWhenTheFingerNeverStrayed) {
  const Case cases[] = {
      {"still", {}, {100, 100}, true},
      {"10 px away", {{110, 100}}, {110, 100}, true},
      {"10 px diagonal", {{106, 108}}, {106, 108}, true},
      {"11 px out and back", {{111, 100}, {100, 100}}, {100, 100}, false},
      {"released 11 px away", {}, {100, 111}, false},
  };
  for (const Case& c : cases) {
    TapTracker t;
    t.press({100, 100});
    for (QPointF p : c.moves) t.move(p);
    EXPECT_EQ(t.release(c.release), c.tap) << c.what;
    EXPECT_FALSE(t.active()) << c.what;
  }
}

TEST(TapTracker, ADragScrollCancelsEveryPressInProgress) {
  TapTracker a, b, idle;
  a.press({0, 0});
  b.press({5, 5});
  TapTracker::cancel_all();
  EXPECT_FALSE(a.release({0, 0}));
  EXPECT_FALSE(b.release({5, 5}));
  // A tracker with no press is untouched, and the next press starts clean.
  idle.press({1, 1});
  EXPECT_TRUE(idle.release({1, 1}));
  a.press({0, 0});
  EXPECT_TRUE(a.release({0, 0}));
}

TEST(TapTracker, ReleaseWithoutPressAndDestructionMidPress) {
  TapTracker t;
  EXPECT_FALSE(t.release({0, 0}));
  {
    TapTracker gone;
    gone.press({0, 0});
  }  // leaves the chain of pressed trackers
  t.press({0, 0});
  TapTracker::cancel_all();
  EXPECT_FALSE(t.release({0, 0}));
}

}  // namespace
}  // namespace tarrowen
