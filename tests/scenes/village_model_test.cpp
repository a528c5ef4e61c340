// The village's model on its own, with no widget and no painting: the redraw
// throttle and timers, the layout it keeps, and walkers that move with the clock
// and answer the hit test where they stand.

#include "scenes/village_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "scenes/layout.hpp"
#include "support/qt_app.hpp"

using namespace tarrowen;

namespace {

// A model over its own game, 390 x 220, with the game's inputs and no palette.
struct Model {
  GameState game;
  VillageModel m;

  explicit Model(int villagers = 0) {
    test::app();  // the walk strips are looked up as images
    game.villagers.clear();
    for (int i = 0; i < villagers; ++i)
      game.villagers.push_back(new_villager(std::string("V").append(std::to_string(i)), "knight"));
    m.set_size(QSizeF(390, 220));
    feed();
  }
  Art::SceneInputs inputs() const { return Art::scene_inputs(game); }
  void feed() { m.set_state(game, inputs()); }
  // Redraws asked over `seconds` of frames at 30 a second.
  int redraws(double seconds, bool on_screen = true) {
    int n = 0;
    for (int i = 0; i < int(std::lround(seconds * 30)); ++i) n += m.advance(1.0 / 30, on_screen);
    return n;
  }
};

}  // namespace

TEST(VillageModel, ThrottleFollowsMotionCelebrationsAndScreen) {
  const size_t sawmill = size_t(Defs::building_index("sawmill"));
  struct Case {
    const char* what;
    bool calm, rise, on_screen;
    int redraws;  // over the first second after the feed
  } const cases[] = {
      {"moving", false, false, true, 15},
      {"reduced motion, nothing on", true, false, true, 1},
      {"reduced motion, a rise", true, true, true, 15},
      {"off screen", false, true, false, 0},
  };
  for (const Case& c : cases) {
    Model v;
    v.game.settings["reduce_motion"] = c.calm;
    v.feed();
    v.redraws(2);
    if (c.rise) {
      v.game.buildings[sawmill] += 1;
      v.feed();
      EXPECT_DOUBLE_EQ(v.m.celebrating("sawmill"), VillageModel::CELEBRATE) << c.what;
      // A bounce only with motion on.
      EXPECT_EQ(v.m.bouncing("sawmill") > 0, !c.calm) << c.what;
    }
    const double t0 = v.m.time();
    EXPECT_NEAR(v.redraws(1, c.on_screen), c.redraws, 1) << c.what;
    // The clock stands under reduced motion; the timers run down either way.
    EXPECT_EQ(v.m.time() == t0, c.calm) << c.what;
    v.redraws(1, c.on_screen);
    EXPECT_EQ(v.m.celebrations().size(), 0u) << c.what;
  }
}

TEST(VillageModel, LayoutIsKeptUntilAgeSizeOrMonumentsChange) {
  Model v(2);
  for (auto& b : v.game.buildings) b = 1;
  v.feed();
  EXPECT_TRUE(v.m.relayout());
  EXPECT_FALSE(v.m.relayout());
  EXPECT_EQ(v.m.layouts(), 1);
  EXPECT_FALSE(v.m.plan().names.empty());
  EXPECT_FALSE(v.m.grounds().road_bands.empty());
  v.m.set_size(QSizeF(320, 220));
  EXPECT_TRUE(v.m.relayout());
  v.game.age = 5;
  EXPECT_TRUE(v.m.relayout());
  EXPECT_EQ(v.m.era(), std::string(Eras::ERAS[5].id));
  v.game.monuments.push_back(std::string(Eras::ERAS[5].id));
  EXPECT_TRUE(v.m.relayout());
  // Too narrow to lay out: the last layout stays.
  const std::string mark = v.m.layout_mark();
  v.m.set_size(QSizeF(60, 220));
  EXPECT_FALSE(v.m.relayout());
  EXPECT_EQ(v.m.layout_mark(), mark);
  EXPECT_EQ(v.m.layouts(), 4);
}

TEST(VillageModel, WalkersMoveWithTheClockAndAnswerTheHitTest) {
  Model v(3);
  for (const char* b : {"chapel", "lab"}) v.game.buildings[size_t(Defs::building_index(b))] = 3;
  v.feed();
  v.m.relayout();
  v.m.place_walkers();
  ASSERT_TRUE(v.m.walkers()[0] && v.m.walkers()[2]);
  const WalkerPlace a = *v.m.walkers()[0];
  EXPECT_EQ(a.road, 0);
  EXPECT_EQ(v.m.walkers()[2]->road, 1);
  EXPECT_NEAR(a.foot.y(), Layout::road_y(0, a.foot.x(), 390, 220) + 3, 1e-9);
  // The hit test answers for the walker where the pass placed it.
  EXPECT_EQ(v.m.target_at(a.foot - QPointF(0, 12)).walker, a.villager);
  // One second later the first walker is WALK_SPEED further along its way.
  v.m.advance(1.0, true);
  v.m.place_walkers();
  const WalkerPlace b = *v.m.walkers()[0];
  if (b.going_left == a.going_left) {
    EXPECT_NEAR(std::abs(b.foot.x() - a.foot.x()), VillageModel::WALK_SPEED, 1e-6);
  }
  EXPECT_EQ(v.m.target_at(b.foot - QPointF(0, 12)).walker, b.villager);
  // Under reduced motion they keep their place.
  v.game.settings["reduce_motion"] = true;
  v.m.set_game(v.game, v.inputs());
  v.m.place_walkers();
  const QPointF still = v.m.walkers()[0]->foot;
  v.m.advance(1.0, true);
  v.m.place_walkers();
  EXPECT_EQ(v.m.walkers()[0]->foot, still);
  // Fewer villagers, fewer walkers.
  Model one(1);
  one.game.buildings = v.game.buildings;
  one.feed();
  one.m.relayout();
  one.m.place_walkers();
  EXPECT_TRUE(one.m.walkers()[0]);
  EXPECT_FALSE(one.m.walkers()[1] || one.m.walkers()[2]);
}

TEST(VillageModel, WalkersTurnClearOfWhatStandsInFrontOfTheirRoad) {
  // A walker that turns behind a building shows only its head over the roof, as
  // if it stood on it: in every age, fully built, neither end of a walk lies
  // behind an item standing in front of that road.
  for (int age = 0; age < int(Eras::ERAS.size()); ++age) {
    SCOPED_TRACE(Eras::ERAS[size_t(age)].id);
    Model v(3);
    v.game.age = age;
    for (auto& b : v.game.buildings) b = 6;
    v.feed();
    v.m.relayout();
    for (int n = 0; n < 3; ++n) {
      double lo = 1e9, hi = -1e9;
      for (int step = 0; step < 2000; ++step) {
        v.m.set_time(0.25 * step);
        if (const auto at = v.m.walker(n)) lo = std::min(lo, at->foot.x()), hi = std::max(hi, at->foot.x());
      }
      ASSERT_LT(lo, hi) << "walker " << n;
      const double up = n < 2 ? 3 : 1;
      for (const double x : {lo, hi}) {
        const double foot = Layout::road_y(n < 2 ? 0 : 1, x, 390, 220) + up;
        for (size_t i = 0; i < v.m.plan().rects.size(); ++i) {
          const QRectF& r = v.m.plan().rects[i];
          const bool behind = r.bottom() > foot && r.top() < foot && r.left() < x + 6 && r.right() > x - 6;
          EXPECT_FALSE(behind) << "walker " << n << " turns at " << x << " behind " << v.m.plan().names[i];
        }
      }
    }
  }
}
