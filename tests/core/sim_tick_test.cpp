/*
 * Checks one simulation step, tick, and the parts it is built from: caps, batch size, acting, XP
 * and eating. Progress is banked in seconds, and the step turns it into batches of actions limited
 * by time, supplies, store room and the next level, working the speed out again when it changes.
 * Many tests therefore set progress by hand to a number of action durations and run a short or
 * zero-length step. Others call _act, _feed or _batch_size directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/numeric.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "core/specialties.hpp"
#include "support/sim_village.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;
using testing::add_villager;
using testing::empty_village;

constexpr int GOLD = 0, WOOD = 1, ORE = 2, FISH = 3, BARS = 5, MEALS = 8;

class SimTick : public ::testing::Test {
 protected:
  // Seconds one action takes right now. Meals, tier and level change the speed, so the result can
  // be out of date once a step has run; the villager must hold a job.
  double dur(const GameState& g, int i) {
    const Defs::JobRow* job = Defs::job(g.villagers[i].job);
    return job->seconds / speed(g, g.villagers[i], job->skill);
  }
  GameState s = empty_village();
};

TEST_F(SimTick, CapsOfANewGame) {
  GameState fresh;
  Amounts c = caps(fresh);
  EXPECT_EQ(c[GOLD], INF);
  EXPECT_EQ(c[WOOD], 750);
  EXPECT_EQ(c[ORE], 500);
  for (int r = 3; r < Defs::RESOURCE_COUNT; ++r) EXPECT_EQ(c[r], 400) << Defs::RESOURCES[r];
  EXPECT_EQ(cap(fresh, "wood"), 750);
  EXPECT_EQ(cap(fresh, "nothing"), INF);
  fresh.resources[WOOD] = 750;
  EXPECT_TRUE(is_full(fresh, "wood"));
  EXPECT_FALSE(is_full(fresh, "ore"));
  EXPECT_FALSE(is_full(fresh, "gold"));
}

// 400 x (1 + age) x (1 + crowns / 10) is a whole number; floating noise in the
// product must not round it up one higher (400 x 1.1 is 440.00000000000006).
TEST_F(SimTick, CapsWithCrownsAreTheExactWholeNumbers) {
  for (int age = 0; age < Defs::AGE_COUNT; ++age) {
    for (int crowns = 0; crowns <= 100; ++crowns) {
      GameState g = empty_village(age);
      g.prestige_currency = crowns;
      // Multiplied out in whole numbers, so the expected value carries no noise: age 0 with one
      // crown gives 40 x 1 x 11 = 440.
      const double exact = 40.0 * (1 + age) * (10 + crowns);
      const Amounts c = caps(g);
      // Building costs can lift a store's floor; none lowers it, and the lowest is the base.
      double lowest = INF;
      for (int r = 1; r < Defs::RESOURCE_COUNT; ++r) {
        EXPECT_EQ(c[r], std::floor(c[r])) << "age " << age << ", " << crowns << " crowns";
        lowest = std::min(lowest, c[r]);
      }
      EXPECT_EQ(lowest, exact) << "age " << age << ", " << crowns << " crowns";
    }
  }
  // A floor truly above a whole number still rounds up.
  EXPECT_EQ(whole_cover(440.5), 441.0);
  // Only noise is forgiven: one thousandth above a whole number already rounds up.
  EXPECT_EQ(whole_cover(440.001), 441.0);
  EXPECT_EQ(whole_cover(INF), INF);
}

TEST_F(SimTick, TheStepReturnsTheLimitsItHeld) {
  add_villager(s, "bard", "woodcutter");
  add_villager(s, "bard", "miner");
  const StepLimits held = tick(s, 0.1, Pace::Away);
  EXPECT_EQ(held.caps, caps(s));
  EXPECT_DOUBLE_EQ(held.reserve, 2.0);
  EXPECT_EQ(held.pace, Pace::Away);
  EXPECT_EQ(tick(s, 0.1).pace, Pace::Live);
}

TEST_F(SimTick, StoresAndLaterAgesRaiseCaps) {
  GameState g = empty_village(2);
  g.buildings[Defs::building_index("storehouse")] = 2;
  // The storehouse's next level asks 53 wood (x25 = 1325, above 400 x 3), and two levels double it.
  EXPECT_EQ(cap(g, "wood"), 1325 * 2);
  EXPECT_EQ(cap(g, "fish"), 1200);
  // Crowns raise the base: five of them make it x1.5.
  g.prestige_currency = 5;
  EXPECT_EQ(cap(g, "fish"), 1800);
}

TEST_F(SimTick, ProgressBelowOneActionOnlyGrows) {
  int i = add_villager(s, "bard", "woodcutter");
  tick(s, 0.1);
  // Speed shortens the action, not the clock: a bard at speed 1.1 still adds plain 0.1 s.
  EXPECT_DOUBLE_EQ(s.villagers[i].progress, 0.1);
  EXPECT_EQ(s.villagers[i].actions, 0);
  EXPECT_EQ(s.resources[WOOD], 0.0);
}

TEST_F(SimTick, SmithWithThreeOreActsOnceAndWaits) {
  int i = add_villager(s, "artisan", "smith");
  s.resources[ORE] = 3;
  s.villagers[i].progress = 5 * dur(s, i);
  // Five actions are banked, but 3 ore pay for one at 2 ore each. The unused time is cut to a
  // single full bar, so that waiting cannot pile up a burst of work.
  tick(s, 0.1);
  EXPECT_DOUBLE_EQ(s.resources[ORE], 1.0);
  EXPECT_DOUBLE_EQ(s.resources[BARS], 1.0);
  EXPECT_EQ(s.villagers[i].actions, 1);
  EXPECT_DOUBLE_EQ(s.villagers[i].progress, dur(s, i)) << "waits with a full bar";
  // No foreman in the first age: it keeps waiting.
  for (int k = 0; k < 100; ++k) tick(s, 0.1);
  EXPECT_DOUBLE_EQ(s.resources[BARS], 1.0);
}

TEST_F(SimTick, FullStoreStopsWorkWithAFullBar) {
  int i = add_villager(s, "bard", "woodcutter");
  s.resources[WOOD] = 750;
  s.villagers[i].progress = 3 * dur(s, i);
  // A full store blocks the action itself, so no XP is earned either, and the banked time shrinks
  // to one full bar.
  tick(s, 0.1);
  EXPECT_EQ(s.resources[WOOD], 750);
  EXPECT_DOUBLE_EQ(s.villagers[i].progress, dur(s, i));
  EXPECT_EQ(s.villagers[i].actions, 0);
  EXPECT_EQ(s.villagers[i].xp[0], 0.0);
}

TEST_F(SimTick, OutputIsCutToTheRoomLeft) {
  int i = add_villager(s, "bard", "woodcutter");
  s.resources[WOOD] = 749.5;
  s.villagers[i].progress = 10 * dur(s, i);
  tick(s, 0.1);
  EXPECT_EQ(s.resources[WOOD], 750);
  EXPECT_EQ(s.villagers[i].actions, 1) << "near a full store batches shrink to single actions";
  EXPECT_DOUBLE_EQ(Js::num(s.lifetime, "wood"), 0.5);
}

TEST_F(SimTick, BatchBounds) {
  struct Case {
    const char* what;
    const char* job;
    double ore, fish, meals;
    double xp;
    double gain;
    int64_t expected;
  };
  // For the smith, 4.5 ore at 2 each allow two actions and 1.9 none. The first meal makes the cook
  // faster, so that batch stops after one. With 10 XP missing at 4 each, three actions reach the
  // level, and the batch ends there because a new level changes the speed.
  const Case cases[] = {
      {"time only", "woodcutter", 0, 0, 0, 0, 0, 10},
      {"ore for two", "smith", 4.5, 0, 0, 0, 0, 2},
      {"no ore", "smith", 1.9, 0, 0, 0, 0, 0},
      {"cook without meals", "cook", 0, 10, 0, 0, 0, 1},
      {"cook with meals", "cook", 0, 10, 5, 0, 0, 10},
      {"xp 10 below the next level, gain 4", "woodcutter", 0, 0, 0, 90, 4, 3},
      {"level-up bound never below 1", "woodcutter", 0, 0, 0, 99.9999, 4, 1},
  };
  for (const auto& c : cases) {
    GameState g = empty_village();
    int i = add_villager(g, "bard", c.job);
    g.resources[ORE] = c.ore;
    g.resources[FISH] = c.fish;
    g.resources[MEALS] = c.meals;
    const Defs::JobRow& job = *Defs::job(c.job);
    g.villagers[i].xp[Defs::skill_index(job.skill)] = c.xp;
    // The tiny extra keeps rounding in the division from giving nine actions instead of ten.
    g.villagers[i].progress = 10 * dur(g, i) + 1e-9;
    EXPECT_EQ(_batch_size(g, g.villagers[i], job, dur(g, i), c.gain, 1.0, step_limits(g)), c.expected)
        << c.what;
  }
}

TEST_F(SimTick, CookSpeedsUpOnceAMealExists) {
  int i = add_villager(s, "bard", "cook");
  s.resources[FISH] = 10;
  const double hungry = dur(s, i);
  // After the first action two hungry durations are left, which are 2.2 at the faster speed: two
  // more actions.
  s.villagers[i].progress = 3 * hungry;
  tick(s, 0.0);
  EXPECT_GT(s.resources[MEALS], 0.0);
  EXPECT_NEAR(dur(s, i), hungry / 1.1, 1e-12);
  EXPECT_EQ(s.villagers[i].actions, 3) << "one single action, then the faster rest";
}

// Bonus units follow the villager's action count. Lucky pays at every tenth action, so going from
// 5 to 15 passes one mark and gives 11 wood; a period of 0 means no luck. Bonus units are not
// actions, so the counters rise by n alone.
TEST_F(SimTick, EveryNthExtras) {
  struct Case {
    const char* what;
    int age;
    std::vector<std::string> traits;
    int64_t done, n;
    double units;
  };
  const Case cases[] = {
      {"guilds and drones, 40 to 50", 8, {}, 40, 10, 13},
      {"guilds and drones, 0 to 50", 8, {}, 0, 50, 58},
      {"guilds alone", 3, {}, 0, 50, 52},
      {"nothing in the first age", 0, {}, 0, 50, 50},
      {"lucky, 5 to 15", 0, {"lucky"}, 5, 10, 11},
  };
  for (const auto& c : cases) {
    GameState g = empty_village(c.age);
    int i = add_villager(g, "bard", "woodcutter", c.traits);
    g.villagers[i].actions = c.done;
    _act(g, g.villagers[i], *Defs::job("woodcutter"), c.n, 0.0, 1.0, c.traits.empty() ? 0 : 10,
         step_limits(g));
    EXPECT_DOUBLE_EQ(g.resources[WOOD], c.units) << c.what;
    EXPECT_EQ(g.villagers[i].actions, c.done + c.n) << c.what;
    EXPECT_EQ(Js::whole(g.lifetime, "actions"), c.n) << c.what;
  }
}

TEST_F(SimTick, FightAmberAtMostThreeADay) {
  int i = add_villager(s, "knight", "fighter");
  struct Step {
    int64_t day, fights, gems, left;
  };
  // 3,000 fights pay one Amber. The second step would pay two more, but the day's limit of three
  // cuts it to one and the surplus fights are lost. On day 6, 4,500 fights pay one and carry 1,500
  // over, which the last step completes.
  const Step steps[] = {
      {5, 6000, 2, 0}, {5, 6000, 3, 0}, {5, 3000, 3, 0}, {6, 3000, 4, 0}, {6, 4500, 5, 1500}, {6, 1500, 6, 0},
  };
  s.lifetime["gold"] = 1e7;  // past every gold milestone, so only fights pay Amber
  for (const auto& st : steps) {
    s.daily["day"] = st.day;
    _act(s, s.villagers[i], *Defs::job("fighter"), st.fights, 0.0, 1.0, 0, step_limits(s));
    EXPECT_EQ(s.gems, st.gems) << "day " << st.day << " +" << st.fights;
    EXPECT_EQ(s.gem_fights, st.left);
  }
}

TEST_F(SimTick, ComebackBoostDoublesAndRunsDown) {
  int i = add_villager(s, "knight", "fighter");
  s.villagers[i].progress = dur(s, i);
  s.boost_left = 0.15;
  tick(s, 0.1);
  EXPECT_DOUBLE_EQ(s.resources[GOLD], 10.0);
  EXPECT_NEAR(s.boost_left, 0.05, 1e-12);
  // The tick itself adds the missing 0.1 s, so exactly one fight worth 5 gold before doubling ends
  // in the step.
  s.villagers[i].progress = dur(s, i) - 0.1;
  tick(s, 0.1);
  EXPECT_DOUBLE_EQ(s.boost_left, 0.0);
  EXPECT_DOUBLE_EQ(s.resources[GOLD], 20.0) << "doubled while any boost is left at the step's start";
  s.villagers[i].progress = dur(s, i) - 0.1;
  tick(s, 0.1);
  EXPECT_DOUBLE_EQ(s.resources[GOLD], 25.0);

  // 1800 s of boost last 1800 s of ticks, with or without work.
  GameState idle = empty_village();
  idle.boost_left = 1800;
  for (int k = 0; k < 17990; ++k) tick(idle, 0.1);
  EXPECT_GT(idle.boost_left, 0.0);
  for (int k = 0; k < 20; ++k) tick(idle, 0.1);
  EXPECT_EQ(idle.boost_left, 0.0);
}

TEST_F(SimTick, LevelUpsWriteLinesAndOpenSpecialties) {
  struct Case {
    double xp_before, gain;
    const char* event;  // "" for no line
    bool spec_open;
  };
  // XP moves from 590 to 610 across level 5, then from 610 to 710 across level 6. Of these cases
  // only the first opens the specialty slot, which spec_offers counts once.
  const Case cases[] = {
      {590, 20, "level", true},           // to level 5: a line and the specialty slot
      {610, 100, "", false},              // to level 6: neither
      {xp_at(10) - 1, 5, "rank", false},  // level 10 starts a rank
  };
  for (const auto& c : cases) {
    GameState g = empty_village();
    int i = add_villager(g, "bard", "miner");
    g.villagers[i].xp[1] = c.xp_before;
    _act(g, g.villagers[i], *Defs::job("miner"), 1, c.gain, 1.0, 0, step_limits(g));
    if (*c.event) {
      ASSERT_EQ(g.chronicle.size(), 1u) << c.xp_before;
      EXPECT_EQ(Js::text(g.chronicle[0], "e"), c.event);
      EXPECT_EQ(Js::text(Js::object(g.chronicle[0], "who"), "name"), g.villagers[i].name);
    } else {
      EXPECT_TRUE(g.chronicle.empty()) << c.xp_before;
    }
    EXPECT_EQ(!g.villagers[i].spec[1].empty(), c.spec_open) << c.xp_before;
    EXPECT_EQ(Js::whole(g.lifetime, "spec_offers"), c.spec_open ? 1 : 0);
  }
}

TEST_F(SimTick, MastersRiseOnce) {
  struct Case {
    int tier;
    bool automaton;
    int tier_after;
    size_t lines;
  };
  const Case cases[] = {{1, false, 2, 1}, {3, false, 3, 0}, {0, true, 0, 0}};
  for (const auto& c : cases) {
    GameState g = empty_village();
    int i = add_villager(g, "bard", "miner", {}, c.tier);
    g.villagers[i].automaton = c.automaton;
    g.villagers[i].xp[1] = xp_at(RISE_LEVEL) + 1;
    // The gain is 0, so the rise is triggered by the level held and not by crossing it; three
    // calls show that it happens once. Tier 3 has no room to rise, and an automaton is marked
    // risen but keeps its tier.
    for (int k = 0; k < 3; ++k) _act(g, g.villagers[i], *Defs::job("miner"), 1, 0.0, 1.0, 0, step_limits(g));
    EXPECT_TRUE(g.villagers[i].risen);
    EXPECT_EQ(g.villagers[i].tier, c.tier_after);
    EXPECT_EQ(g.chronicle.size(), c.lines);
    if (c.lines) {
      EXPECT_EQ(Js::text(g.chronicle[0], "e"), "rise");
    }
  }
}

TEST_F(SimTick, XpPerAction) {
  struct Case {
    const char* what;
    int age;
    std::vector<std::string> traits;
    int tier;
    std::vector<std::string> perks;
    double mentors;
    double expected;
  };
  // A base of 15 is scaled. Tier 3 works 1.35 times as fast and its XP is divided by that, so XP
  // per second stays equal. The first scholar perk adds 25 % and the second 5 %: 15 x 1.25 x 1.05
  // = 19.6875.
  const Case cases[] = {
      {"plain", 0, {}, 0, {}, 1.0, 15},
      {"a higher tier learns less per action", 0, {}, 3, {}, 1.0, 15 / 1.35},
      {"quick learner", 0, {"quick_learner"}, 0, {}, 1.0, 22.5},
      {"printing press", 4, {}, 0, {}, 1.0, 30},
      {"two scholar perks", 0, {}, 0, {"scholar", "scholar"}, 1.0, 15 * 1.25 * 1.05},
      {"another villager mentors", 0, {}, 0, {}, 1.1, 16.5},
      {"a mentor does not mentor itself", 0, {"mentor"}, 0, {}, 1.1, 15},
  };
  for (const auto& c : cases) {
    GameState g = empty_village(c.age);
    int i = add_villager(g, "knight", "fighter", c.traits, c.tier);
    g.perks = c.perks;
    // The mentors factor is the village's; a mentor's own share is taken out, so 1.1 leaves it at
    // 15.
    EXPECT_NEAR(_xp_gain(g, g.villagers[i], *Defs::job("fighter"), c.mentors), c.expected, 1e-12) << c.what;
  }
}

TEST_F(SimTick, ARiseSpeedsUpTheRestOfTheStep) {
  int i = add_villager(s, "bard", "miner", {}, 1);
  s.villagers[i].xp[1] = xp_at(RISE_LEVEL) - 1;
  const double before = dur(s, i);
  GameState risen = s;
  risen.villagers[i].tier = 2;
  risen.villagers[i].xp[1] = xp_at(RISE_LEVEL);
  const double after = dur(risen, i);
  ASSERT_LT(after, before);
  // One action at the old speed, then room for exactly one more only at the new.
  s.villagers[i].progress = before + (before + after) / 2;
  tick(s, 0.0);
  EXPECT_EQ(s.villagers[i].tier, 2);
  EXPECT_EQ(s.villagers[i].actions, 2);
}

TEST_F(SimTick, VillagersEatMeals) {
  add_villager(s, "bard", "woodcutter");
  add_villager(s, "bard", "woodcutter");
  s.resources[MEALS] = 1.0;
  _feed(s, 30);
  EXPECT_DOUBLE_EQ(s.resources[MEALS], 0.5);
  // Two villagers eat one meal each per 120 s, so the 30 s above took 0.5. This call asks for 2
  // but finds 0.5, and only what was really eaten is counted.
  _feed(s, 120);
  EXPECT_EQ(s.resources[MEALS], 0.0) << "never below zero";
  EXPECT_DOUBLE_EQ(Js::num(s.lifetime, "meals_eaten"), 1.0);
}

TEST_F(SimTick, FloorDivision) {
  struct Case {
    double a, b;
    int64_t k;
  };
  // The result is the largest k with k x b not above a, so taking k actions off a bar cannot push
  // it below zero. Negative and NaN input give 0, and a quotient too large for int64_t gives its
  // maximum.
  const Case cases[] = {
      {6, 2, 3}, {5.999, 2, 2}, {0.3, 0.1, 2},  // 3 x 0.1 is above 0.3 in binary
      {0, 2, 0}, {-3, 2, 0},    {std::nan(""), 1, 0}, {1e300, 1e-300, std::numeric_limits<int64_t>::max()}};
  for (const auto& c : cases) EXPECT_EQ(_floor_div(c.a, c.b), c.k) << c.a << " / " << c.b;
}

TEST_F(SimTick, BrokenStepsChangeNothing) {
  int i = add_villager(s, "bard", "woodcutter");
  s.villagers[i].progress = 1.0;
  s.boost_left = 10;
  // Either step would spoil the state if added: NaN would spread through the bar, and a negative
  // step would lengthen the boost.
  tick(s, std::nan(""));
  tick(s, -5.0);
  EXPECT_DOUBLE_EQ(s.villagers[i].progress, 1.0);
  EXPECT_DOUBLE_EQ(s.boost_left, 10.0);
}

// A busy village of every job in the third age (foreman, caravans, helper),
// live steps and long offline ones: stocks never go negative and production
// never pushes a store past its cap.
TEST_F(SimTick, StocksStayWithinBoundsOverALongRun) {
  GameState g = empty_village(2);
  g.settings["helper"] = true;
  g.lifetime["unlocked"] = 511;
  for (const auto& j : Defs::JOBS) add_villager(g, "bard", j.id);
  add_villager(g, "artisan", "smith");
  add_villager(g, "artisan", "cook");
  g.resources[GOLD] = 500;
  g.resources[FISH] = 50;
  for (int k = 0; k < 30000; ++k) {
    // Every thousandth step lasts 30 s, so the run covers 2,997 + 900 = 3,897 s.
    const bool offline = k % 1000 == 999;
    Amounts before = g.resources;
    const Amounts c = tick(g, offline ? 30.0 : 0.1).caps;
    for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
      ASSERT_GE(g.resources[r], 0.0) << Defs::RESOURCES[r] << " at step " << k;
      // Only a stock that grew is compared, with the caps the step returned; one that stays or
      // falls says nothing about production.
      if (g.resources[r] > before[r]) {
        ASSERT_LE(g.resources[r], c[r]) << Defs::RESOURCES[r] << " at step " << k;
      }
    }
  }
  EXPECT_GT(g.resources[BARS] + Js::num(g.lifetime, "bars"), 0.0);
  EXPECT_GT(Js::num(g.lifetime, "meals"), 0.0);
}

}  // namespace
}  // namespace tarrowen
