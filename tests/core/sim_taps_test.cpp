/*
 * Checks the taps that push a working villager's bar forward, and the Combo arithmetic that judges
 * timing and streaks. Taps change the village state, and are refused for a missing or resting
 * villager; the Combo functions take plain numbers and touch no state.
 */
#include "core/simulation/taps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/game_state.hpp"
#include "support/sim_village.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;

// The perk and the chatty trait each double the tap, and they multiply: 0.5 x 2 x 2 = 2.0.
TEST(Taps, ATapAddsHalfASecondTimesPerkAndChatty) {
  struct Case {
    bool perk;
    bool chatty;
    double added;
  } cases[] = {{false, false, 0.5}, {true, false, 1.0}, {false, true, 1.0}, {true, true, 2.0}};
  for (const auto& c : cases) {
    GameState s = testing::empty_village();
    testing::add_villager(s, "bard", "woodcutter",
                          c.chatty ? std::vector<std::string>{"chatty"} : std::vector<std::string>{});
    if (c.perk) s.perks = {"taps"};
    ASSERT_TRUE(tap(s, 0));
    EXPECT_DOUBLE_EQ(s.villagers[0].progress, c.added) << c.perk << c.chatty;
    EXPECT_EQ(Js::whole(s.lifetime, "taps"), 1);
  }
}

TEST(Taps, TheHelpersTapIsNotCounted) {
  GameState s;
  ASSERT_TRUE(tap(s, 0, false));
  EXPECT_DOUBLE_EQ(s.villagers[0].progress, 0.5);
  EXPECT_EQ(Js::find(s.lifetime, "taps"), nullptr);
}

TEST(Taps, RestingOrMissingVillagersRefuseAndNothingChanges) {
  GameState s;
  testing::add_villager(s, "mage", "");
  const GameState before = s;
  EXPECT_FALSE(tap(s, 1));
  EXPECT_FALSE(tap(s, 2));
  EXPECT_FALSE(tap(s, -1));
  EXPECT_FALSE(perfect_tap(s, 1, 0.5));
  EXPECT_FALSE(perfect_tap(s, 7, 0.5));
  // Villager 0 is at work, so these calls are refused for the bonus alone, which must be above
  // zero and not NaN.
  EXPECT_FALSE(perfect_tap(s, 0, 0.0));
  EXPECT_FALSE(perfect_tap(s, 0, -1.0));
  EXPECT_FALSE(perfect_tap(s, 0, std::nan("")));
  EXPECT_EQ(s, before);
}

TEST(Taps, APerfectTapAddsAtMostOneSecond) {
  const std::pair<double, double> cases[] = {
      {3.0, 1.0}, {0.25, 0.25}, {1.0, 1.0}, {std::numeric_limits<double>::infinity(), 1.0}};
  for (const auto& [bonus, added] : cases) {
    GameState s;
    ASSERT_TRUE(perfect_tap(s, 0, bonus));
    EXPECT_DOUBLE_EQ(s.villagers[0].progress, added) << bonus;
    EXPECT_EQ(Js::whole(s.lifetime, "perfect_taps"), 1);
  }
}

TEST(Combo, JudgingABonusAndAStreak) {
  constexpr double FAR = 1e9;
  // Either value from 0 to 0.18 is enough; a negative one does not count as close.
  EXPECT_TRUE(Combo::is_perfect(0.18, FAR));
  EXPECT_TRUE(Combo::is_perfect(FAR, 0.0));
  EXPECT_FALSE(Combo::is_perfect(0.19, 0.19));
  EXPECT_TRUE(Combo::is_perfect(-0.5, 0.1));
  EXPECT_FALSE(Combo::is_perfect(-0.1, -0.1));

  // Each row is two inputs and the result: half the first, held between zero and the second, so
  // 3.0 with 0.2 gives 0.2.
  const double bonus[][3] = {
      {3.0, 1.0, 1.0}, {1.0, 1.0, 0.5}, {3.0, 0.2, 0.2}, {3.0, 0.0, 0.0}, {3.0, -1.0, 0.0}};
  for (const auto& b : bonus) EXPECT_DOUBLE_EQ(Combo::bonus(b[0], b[1]), b[2]) << b[0] << " " << b[1];

  // The second value counts 0.14 per unit: 0.3 + 2 x 0.14 = 0.58. The result stops at 1.0, and a
  // negative value takes nothing away.
  EXPECT_DOUBLE_EQ(Combo::refill(0.3, 2.0), 0.58);
  EXPECT_DOUBLE_EQ(Combo::refill(0.9, 5.0), 1.0);
  EXPECT_DOUBLE_EQ(Combo::refill(0.4, -3.0), 0.4);

  // A gap of 4.0 breaks the streak, and the breaking tap counts as the first of a new one.
  EXPECT_EQ(Combo::streak(3, 3.99), 4);
  EXPECT_EQ(Combo::streak(3, 4.0), 1);
}

}  // namespace
}  // namespace tarrowen
