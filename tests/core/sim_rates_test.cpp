#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/game_state.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "support/sim_village.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;
using testing::add_villager;
using testing::empty_village;

constexpr int GOLD = 0, WOOD = 1, ORE = 2, BARS = 5, POTIONS = 6, MEALS = 8;

class SimRates : public ::testing::Test {
 protected:
  GameState s = empty_village();
};

TEST_F(SimRates, SpeedCombinesEveryFactor) {
  struct Case {
    const char* what;
    const char* cls;
    std::vector<std::string> traits;
    int tier;
    double meals;
    int sawmill;
    int level;
    const char* skill;
    double expected;
  };
  const Case cases[] = {
      {"plain bard", "bard", {}, 0, 0, 0, 0, "fishing", 1.1},
      {"bard well fed", "bard", {}, 0, 5, 0, 0, "smithing", 1.21},
      {"knight fishes at 1.0", "knight", {}, 0, 0, 0, 0, "fishing", 1.0},
      {"knight fights at 1.5", "knight", {}, 0, 0, 0, 0, "combat", 1.5},
      {"brave fish lover", "knight", {"brave", "fish_lover"}, 0, 0, 0, 0, "fishing", 1.125},
      {"legendary", "knight", {}, 3, 0, 0, 0, "fishing", 1.35},
      {"three sawmills", "knight", {}, 0, 0, 3, 0, "woodcutting", 1.3},
      {"sawmills only speed their skill", "knight", {}, 0, 0, 3, 0, "fishing", 1.0},
      {"level 10", "knight", {}, 0, 0, 0, 10, "fishing", 1.25},
  };
  for (const auto& c : cases) {
    GameState g = empty_village();
    int i = add_villager(g, c.cls, "", c.traits, c.tier);
    g.resources[MEALS] = c.meals;
    g.buildings[0] = c.sawmill;
    g.villagers[i].xp[Defs::skill_index(c.skill)] = xp_at(c.level);
    EXPECT_NEAR(speed(g, g.villagers[i], c.skill), c.expected, 1e-12) << c.what;
  }
}

TEST_F(SimRates, NightOwlSpeedsUpOnlyWhileAway) {
  int i = add_villager(s, "knight", "miner", {"night_owl"});
  EXPECT_DOUBLE_EQ(speed(s, s.villagers[i], "fishing"), 1.0);
  EXPECT_DOUBLE_EQ(speed(s, s.villagers[i], "fishing", true), 1.3);
}

TEST_F(SimRates, AutomatonsWorkButDoNotEat) {
  add_villager(s, "bard", "woodcutter");
  add_villager(s, "bard", "miner");
  add_villager(s, "bard", "");
  EXPECT_EQ(workers(s), 2);
  s.resources[MEALS] = 10;
  Amounts two = net_rates(s);
  EXPECT_NEAR(two[MEALS], -2.0 / 120.0, 1e-12);
  int a = add_villager(s, "artisan", "fisher");
  s.villagers[a].automaton = true;
  EXPECT_EQ(workers(s), 2);
  EXPECT_NEAR(meal_reserve(s), 2.0, 1e-12);
  EXPECT_NEAR(net_rates(s)[MEALS], -2.0 / 120.0, 1e-12);
  // Gross figures leave the eating out.
  EXPECT_DOUBLE_EQ(net_rates(s, false)[MEALS], 0.0);
  // Without meals nobody eats and nobody is well fed.
  s.resources[MEALS] = 0;
  EXPECT_FALSE(well_fed(s));
  EXPECT_DOUBLE_EQ(net_rates(s)[MEALS], 0.0);
}

TEST_F(SimRates, NetRatesOfCraftersAndSupplies) {
  int smith = add_villager(s, "artisan", "smith");
  Amounts r = net_rates(s);
  EXPECT_NEAR(r[BARS], 1.5 / 8.0, 1e-12);
  EXPECT_NEAR(r[ORE], -2.0 * 1.5 / 8.0, 1e-12);
  // Thrifty pays 85 % of the ore.
  s.villagers[smith].spec[Defs::skill_index("smithing")] = {"thrifty"};
  EXPECT_NEAR(net_rates(s)[ORE], -1.7 * 1.5 / 8.0, 1e-12);

  // The fighter uses meals only while they exceed the reserve (one meal per
  // eating worker: smith and fighter) by at least one.
  add_villager(s, "knight", "fighter");
  const double a = 1.5 / 5.0;
  struct Case {
    double meals, potions, gold_per_s, meals_used;
  };
  const Case cases[] = {
      {0.0, 0.0, 5 * a, 0.0},
      {2.9, 0.0, 5 * 1.1 * a, 0.0},  // well fed, but 0.9 spare
      {3.0, 0.0, 2 * 5 * 1.1 * a, 1.1 * a},
      {3.0, 1.0, 4 * 5 * 1.1 * a, 1.1 * a},
  };
  for (const auto& c : cases) {
    s.resources[MEALS] = c.meals;
    s.resources[POTIONS] = c.potions;
    Amounts got = net_rates(s);
    EXPECT_NEAR(got[GOLD], c.gold_per_s, 1e-12) << c.meals << " meals";
    const double eaten = c.meals > 0 ? 2.0 / 120.0 : 0.0;
    EXPECT_NEAR(got[MEALS], -c.meals_used - eaten, 1e-12) << c.meals << " meals";
  }
}

TEST_F(SimRates, EtaOfCostsAndRates) {
  s.resources[GOLD] = 100;
  s.resources[WOOD] = 10;
  Amounts cost{};
  Amounts rates{};
  cost[GOLD] = 50;
  EXPECT_EQ(eta(s, cost, rates), 0.0) << "covered";
  cost[WOOD] = 30;
  cost[ORE] = 10;
  rates[WOOD] = 2.0;
  EXPECT_EQ(eta(s, cost, rates), INF) << "ore never comes, even though wood does";
  rates[ORE] = 0.5;
  EXPECT_DOUBLE_EQ(eta(s, cost, rates), 20.0);
  // The cost of pow noise still counts as covered.
  s.resources[ORE] = 512;
  cost[ORE] = 50 * std::pow(3.2, 2);
  cost[WOOD] = 0;
  EXPECT_EQ(eta(s, cost, rates), 0.0);
}

TEST_F(SimRates, BestPlanMovesTowardTheGoal) {
  // Two woodcutters and a cost that needs ore: one of them should mine.
  s.lifetime["unlocked"] = 511;
  add_villager(s, "bard", "woodcutter");
  add_villager(s, "bard", "woodcutter");
  Amounts cost{};
  cost[ORE] = 30;
  std::vector<PlanMove> plan = best_plan(s, cost);
  ASSERT_FALSE(plan.empty());
  EXPECT_EQ(plan[0].i, 0) << "ties go to the earlier villager";
  EXPECT_EQ(plan[0].job, "miner");
  EXPECT_EQ(plan[0].from, "woodcutter");
  EXPECT_EQ(plan[0].before, INF);
  EXPECT_NEAR(plan[0].after, 30.0 / (1.1 / 3.0), 1e-9);
  // The second villager halves the wait: worth a move of its own.
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[1].i, 1);
  EXPECT_EQ(plan[1].job, "miner");
  std::vector<int> seen;
  for (const auto& m : plan) seen.push_back(m.i);
  EXPECT_NE(seen[0], seen[1]) << "nobody moves twice";

  // Nothing short: no plan.
  s.resources[ORE] = 30;
  EXPECT_TRUE(best_plan(s, cost).empty());
}

TEST_F(SimRates, BestPlanStopsOnSmallGains) {
  // Wood is short and made at rate 1.0; a move that only cuts the wait by 5 %
  // must end the plan (the given rates stand in for the village's).
  s.lifetime["unlocked"] = 1;  // only the woodcutter is open
  add_villager(s, "bard", "fisher");
  Amounts cost{};
  cost[WOOD] = 100;
  Amounts rates{};
  rates[WOOD] = 1.0;
  // Moving the fisher to wood adds 1.1 / 3 = 0.367 wood/s: a 27 % cut, so it moves.
  EXPECT_EQ(best_plan(s, cost, rates).size(), 1u);
  rates[WOOD] = 1.1 / 3.0 * 19.0;  // the same move now cuts the wait by exactly 5 %
  EXPECT_TRUE(best_plan(s, cost, rates).empty());
}

TEST_F(SimRates, GroupedWritesThousands) {
  struct Case {
    int64_t n;
    const char* text;
  };
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {1234567, "1,234,567"},
                        {-1000, "-1,000"},
                        {-12, "-12"},
                        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}};
  for (const auto& c : cases) EXPECT_EQ(grouped(c.n), c.text) << c.n;
}

TEST_F(SimRates, ProductionMultiplierIsNeutralForANewGame) { EXPECT_DOUBLE_EQ(prod_mult(s), 1.0); }

}  // namespace
}  // namespace tarrowen
