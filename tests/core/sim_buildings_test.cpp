/*
 * Pins down what buildings cost, how the market fills a shortage, and when a purchase is refused.
 * Costs depend on level and, for the house, on the age; the purchase functions check unlocks, free
 * places and stocks before they pay, raise the level and update the village's records. Bulk buying
 * and max_affordable must agree with paying one level after another, each at its own price. Most
 * tests set stocks directly on a GameState and compare exact amounts, so a change to growth,
 * rounding or market prices shows up here as different numbers.
 */
#include "core/simulation/buildings.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "core/game_state.hpp"
#include "core/numeric.hpp"
#include "core/simulation/unlocks.hpp"
#include "support/sim_village.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;

// Starts from zeroed amounts, so a resource not named is expected to be exactly 0 when whole
// Amounts are compared.
Amounts A(std::initializer_list<std::pair<std::string_view, double>> parts) {
  Amounts a{};
  for (const auto& [r, n] : parts) a[Defs::resource_index(r)] = n;
  return a;
}

// Returns a reference into the state, so a test can set a stock as well as read it.
double& stock(GameState& s, std::string_view r) { return s.resources[Defs::resource_index(r)]; }

// A first-age village with a sawmill standing, so the miner, the forge and
// everything the forge needs are open.
GameState builder_village() {
  GameState s;
  s.buildings[Defs::building_index("sawmill")] = 1;
  return s;
}

TEST(BuildingCost, LevelsAgesAndHouseFood) {
  // Gold and wood grow by 1.15 a level and are rounded up: the sawmill at level 5 needs 10 *
  // 1.15^5 = 20.11, so 21 gold. The age leaves those two alone; it only adds fish and grain to the
  // tavern, and that food does not grow with the level.
  struct Case {
    const char* id;
    int64_t level;
    int age;
    Amounts want;
  } cases[] = {
      {"sawmill", 0, 0, A({{"gold", 10}, {"wood", 20}})},
      {"sawmill", 1, 0, A({{"gold", 12}, {"wood", 23}})},
      {"sawmill", 5, 0, A({{"gold", 21}, {"wood", 41}})},
      {"sawmill", 5, 7, A({{"gold", 21}, {"wood", 41}})},
      {"tavern", 0, 0, A({{"gold", 20}, {"wood", 10}})},
      {"tavern", 0, 1, A({{"gold", 20}, {"wood", 10}, {"fish", 10}, {"grain", 10}})},
      {"tavern", 1, 2, A({{"gold", 23}, {"wood", 12}, {"fish", 30}, {"grain", 30}})},
      {"lab", 0, 3, A({{"gold", 30}, {"wood", 25}, {"ore", 20}, {"bars", 8}, {"potions", 6}})},
      {"nonsense", 3, 0, Amounts{}},
  };
  for (const auto& c : cases) {
    GameState s = testing::empty_village(c.age);
    EXPECT_EQ(building_cost(c.id, c.level, s), c.want) << c.id << " level " << c.level << " age " << c.age;
  }
  // Without a state the house costs no food.
  EXPECT_EQ(building_cost("tavern", 0), A({{"gold", 20}, {"wood", 10}}));
}

TEST(BuildingCost, HouseFoodOfEveryAge) {
  // After the free first age the food is 10 * 3^(age - 1), so age 4 asks 10 * 27 = 270 of each
  // kind.
  const double food[] = {0, 10, 30, 90, 270, 810, 2430, 7290, 21870, 65610};
  for (int age = 0; age < 10; ++age) {
    const Amounts f = house_food(testing::empty_village(age));
    EXPECT_EQ(f[Defs::resource_index("fish")], food[age]) << age;
    EXPECT_EQ(f[Defs::resource_index("grain")], food[age]) << age;
  }
}

TEST(BuildingCost, BulkCostSumsConsecutiveLevels) {
  // Each level is rounded up before it is added. Three levels cost 10 + 12 + 14 = 36 gold, where
  // rounding the sum 34.725 once would give 35.
  EXPECT_EQ(bulk_cost("sawmill", 0, 10), A({{"gold", 209}, {"wood", 411}}));
  EXPECT_EQ(bulk_cost("sawmill", 0, 0), Amounts{});
  EXPECT_EQ(bulk_cost("sawmill", 4, -2), Amounts{});
  GameState bronze = testing::empty_village(1);
  EXPECT_EQ(bulk_cost("tavern", 0, 2, bronze), A({{"gold", 43}, {"wood", 22}, {"fish", 20}, {"grain", 20}}));
  // Far past the last finite power the sum is infinite, and the loop still ends.
  EXPECT_TRUE(std::isinf(bulk_cost("sawmill", 0, 1'000'000'000)[0]));
}

TEST(BuildingCost, HasAllToleratesTheNoiseOfPow) {
  EXPECT_TRUE(has_all(Amounts{}, Amounts{}));
  // 3.2 has no exact binary form, so a computed cost can miss its whole number by a rounding
  // error. A stock 0.01 short, as in the next check, is a real shortage.
  EXPECT_TRUE(has_all(A({{"gold", 512}}), A({{"gold", 50 * 3.2 * 3.2}})));
  EXPECT_FALSE(has_all(A({{"gold", 511.99}}), A({{"gold", 512}})));
  EXPECT_FALSE(has_all(A({{"gold", 100}}), A({{"gold", 10}, {"wood", 1}})));
}

TEST(Market, PricesGrowWithTheAgeAndFallWithFairTraders) {
  // Wood rises from 4 gold at age 0 to 16 at age 3, and the perk takes three tenths off, 4 * 0.7 =
  // 2.8. Gold is the currency itself and has price 0.
  struct Case {
    int age;
    bool fair;
    const char* res;
    double price;
  } cases[] = {
      {0, false, "wood", 4.0},  {3, false, "wood", 16.0},  {0, true, "wood", 2.8},
      {0, false, "bars", 12.0}, {1, false, "meals", 24.0}, {0, false, "gold", 0.0},
  };
  for (const auto& c : cases) {
    GameState s = testing::empty_village(c.age);
    if (c.fair) s.perks = {"fair_traders"};
    EXPECT_NEAR(market_price(s, c.res), c.price, 1e-12) << c.res << " age " << c.age;
  }
}

TEST(Market, BuysTheMissingWoodThenTheSawmill) {
  GameState s;
  stock(s, "gold") = 100;
  // The 20 missing wood cost 4 gold each. The sawmill's own 10 gold is not part of this figure and
  // is paid on top, which leaves 100 - 80 - 10 = 10.
  EXPECT_EQ(market_gold(s, building_cost("sawmill", 0, s)), 80.0);
  EXPECT_EQ(buy_with_market(s, "sawmill", 1), 1);
  EXPECT_EQ(s.level("sawmill"), 1);
  EXPECT_EQ(stock(s, "gold"), 10.0);
  EXPECT_EQ(stock(s, "wood"), 0.0);
}

// The shortfall is 20 - 12.4 = 7.6, yet 8 units are charged at 4 gold each.
TEST(Market, AFractionalShortfallIsPaidAsAWholeUnit) {
  GameState s;
  stock(s, "gold") = 100;
  stock(s, "wood") = 12.4;
  EXPECT_EQ(market_gold(s, building_cost("sawmill", 0, s)), 32.0);  // 8 units
  EXPECT_EQ(buy_with_market(s, "sawmill", 1), 1);
  EXPECT_EQ(stock(s, "gold"), 100.0 - 32 - 10);
  EXPECT_EQ(stock(s, "wood"), 0.0);  // raised to exactly 20, then paid
}

TEST(Market, BuysSeveralLevelsAndCutsTheHouseToItsFreePlaces) {
  GameState s;
  stock(s, "gold") = 10'000;
  EXPECT_EQ(buy_with_market(s, "sawmill", 3), 3);
  EXPECT_EQ(s.level("sawmill"), 3);
  // Levels 0, 1 and 2 are priced in turn: 36 gold for the levels and 4 * 70 = 280 for their wood,
  // leaving 9684.
  EXPECT_EQ(stock(s, "gold"), 10'000 - (10 + 12 + 14) - 4.0 * (20 + 23 + 27));

  GameState h;
  stock(h, "gold") = 10'000;
  EXPECT_EQ(buy_with_market(h, "tavern", 5), 1);  // one free place in the first age
  EXPECT_EQ(h.max_villagers, 2);
}

TEST(Purchases, EveryRefusalChangesNothing) {
  struct Case {
    const char* what;
    GameState s;
    const char* id;
  };
  GameState poor;
  GameState full;
  full.max_villagers = 2;
  stock(full, "gold") = 1000;
  stock(full, "wood") = 1000;
  // Ample stocks leave the closed unlock as the ground for refusal; later_age does the same for
  // the age.
  GameState locked;
  stock(locked, "gold") = 1000;
  stock(locked, "wood") = 1000;
  stock(locked, "ore") = 1000;
  GameState almost;
  stock(almost, "gold") = 89;  // 10 gold and 80 of market wood needed
  GameState later_age;
  stock(later_age, "gold") = 1000;
  stock(later_age, "wood") = 1000;
  Case cases[] = {
      {"unknown building", poor, "nonsense"},           {"short stock", poor, "sawmill"},
      {"house, every place built", full, "tavern"},     {"locked forge", locked, "forge"},
      {"short gold for the market", almost, "sawmill"}, {"building of a later age", later_age, "dock"},
  };
  for (auto& c : cases) {
    // The three calls share one state, which works only because each refusal leaves it untouched.
    // Comparing the whole state also catches market wood bought before a purchase that then fails.
    const GameState before = c.s;
    EXPECT_FALSE(buy_building(c.s, c.id)) << c.what;
    EXPECT_EQ(buy_many(c.s, c.id, 3), 0) << c.what;
    EXPECT_EQ(buy_with_market(c.s, c.id, 1), 0) << c.what;
    EXPECT_EQ(c.s, before) << c.what;
  }
  GameState zero;
  stock(zero, "gold") = 1000;
  const GameState before = zero;
  EXPECT_EQ(buy_with_market(zero, "sawmill", 0), 0);
  EXPECT_EQ(zero, before);
}

TEST(Purchases, APlayerPurchaseCountsAndWritesTheChronicle) {
  GameState s;
  stock(s, "gold") = 10;
  stock(s, "wood") = 20;
  ASSERT_TRUE(buy_building(s, "sawmill"));
  EXPECT_EQ(s.level("sawmill"), 1);
  EXPECT_EQ(stock(s, "gold"), 0.0);
  EXPECT_EQ(stock(s, "wood"), 0.0);
  EXPECT_EQ(Js::whole(s.lifetime, "builds"), 1);
  EXPECT_TRUE(Js::flag(s.settings, "helper"));
  ASSERT_EQ(s.chronicle.size(), 1u);
  EXPECT_EQ(Js::text(s.chronicle[0], "e"), "building");
  EXPECT_EQ(Js::text(s.chronicle[0], "id"), "sawmill");
  EXPECT_EQ(s.max_villagers, 1);  // not a house
}

TEST(Purchases, TheManagersPurchaseCountsNoBuildAndWritesNoLine) {
  // At age 6 the tavern asks 2430 fish and as much grain, hence the large food stocks.
  GameState s = testing::empty_village(6);
  stock(s, "gold") = 1000;
  stock(s, "wood") = 1000;
  stock(s, "fish") = 10'000;
  stock(s, "grain") = 10'000;
  Js::slot(s.lifetime, "unlocked") = ALL_JOB_BITS;
  // The false argument keeps the purchase out of the build count and the chronicle; the level, the
  // new place and the helper flag change as usual.
  ASSERT_TRUE(buy_building(s, "tavern", false));
  EXPECT_EQ(s.level("tavern"), 1);
  EXPECT_EQ(s.max_villagers, 2);
  EXPECT_EQ(Js::whole(s.lifetime, "builds"), 0);
  EXPECT_TRUE(Js::flag(s.settings, "helper"));
  EXPECT_TRUE(s.chronicle.empty());
}

TEST(Purchases, HousePlacesStopAtTheAgesLimit) {
  GameState s;
  stock(s, "gold") = 1000;
  stock(s, "wood") = 1000;
  // The village starts with one place and the first age allows two, so a single level fits however
  // rich the stock.
  EXPECT_EQ(max_affordable(s, "tavern"), 1);
  EXPECT_EQ(buy_many(s, "tavern", 5), 1);
  EXPECT_EQ(s.max_villagers, 2);
  EXPECT_FALSE(can_build(s, "tavern"));
  EXPECT_EQ(max_affordable(s, "tavern"), 0);
  EXPECT_EQ(buy_with_market(s, "tavern", 1), 0);

  // Places above the limit (a save of an older rule) come down with any purchase.
  GameState over;
  over.max_villagers = 4;
  stock(over, "gold") = 100;
  stock(over, "wood") = 100;
  ASSERT_TRUE(buy_building(over, "sawmill"));
  EXPECT_EQ(over.max_villagers, 2);
}

TEST(Purchases, MaxAffordablePaysLevelAfterLevel) {
  // The first nine levels take 173 gold and 340 wood, and the tenth 36 and 71 more, so 208 gold
  // stops at nine. 1e300 lies far above the price of 500 levels, which leaves the bound as the
  // limit.
  struct Case {
    const char* what;
    double gold, wood;
    int64_t most;
    int64_t want;
  } cases[] = {
      {"exactly ten levels", 209, 411, 500, 10},
      {"one gold short of ten", 208, 411, 500, 9},
      {"nothing", 0, 0, 500, 0},
      {"bounded by most", 1e300, 1e300, 500, 500},
      {"a smaller most", 1e300, 1e300, 7, 7},
      {"a negative most", 1e300, 1e300, -1, 0},
  };
  for (const auto& c : cases) {
    GameState s;
    stock(s, "gold") = c.gold;
    stock(s, "wood") = c.wood;
    EXPECT_EQ(max_affordable(s, "sawmill", c.most), c.want) << c.what;
  }
  GameState locked;
  stock(locked, "gold") = 1e9;
  stock(locked, "wood") = 1e9;
  stock(locked, "ore") = 1e9;
  EXPECT_EQ(max_affordable(locked, "forge"), 0);
  EXPECT_EQ(max_affordable(locked, "nonsense"), 0);
}

TEST(Purchases, MaxAffordableAgreesWithBuyingOneAtATime) {
  // Its shortcuts (a fast path over the row's resources, the geometric bound
  // for rich stocks) must count exactly what buying level after level pays for.
  for (double scale : {1.0, 1e6, 1e40}) {
    for (int age : {0, 3, 9}) {
      for (const auto& b : Defs::BUILDINGS) {
        GameState s = testing::empty_village(age);
        Js::slot(s.lifetime, "unlocked") = ALL_JOB_BITS;
        // Starting at level 3 makes the count begin partway up the price curve.
        for (auto& level : s.buildings) level = 3;
        // The stocks differ from one resource to the next (5000, 5997, 6994 and so on, times
        // scale), so the outcome does not rest on equal amounts.
        for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) s.resources[r] = (5'000 + 997 * r) * scale;
        if (!can_build(s, b.id)) continue;
        const int64_t n = max_affordable(s, b.id);
        GameState bought = s;
        // Asking for one level more than n and getting n shows the count is neither too low nor
        // too high. At the cap the next level may well be payable, so only n is asked for.
        const int64_t ask = n < MAX_AFFORDABLE_MOST ? n + 1 : n;
        EXPECT_EQ(buy_many(bought, b.id, ask), n) << b.id << " age " << age << " x" << scale;
        // Affordability forgives rounding noise, so the payment is also checked for stocks left
        // slightly negative.
        for (double r : bought.resources) EXPECT_GE(r, 0.0);
      }
    }
  }
}

TEST(Purchases, BuyManyStopsAtTheFirstRefusal) {
  GameState s;
  // Exactly two levels: 10 + 12 gold and 20 + 23 wood. The third is refused, and each level bought
  // leaves its own build count and chronicle line.
  stock(s, "gold") = 22;
  stock(s, "wood") = 43;
  EXPECT_EQ(buy_many(s, "sawmill", 5), 2);
  EXPECT_EQ(s.level("sawmill"), 2);
  EXPECT_EQ(Js::whole(s.lifetime, "builds"), 2);
  EXPECT_EQ(s.chronicle.size(), 2u);
}

TEST(Purchases, CanBuildFollowsUnlocksAndPlaces) {
  // One sawmill is enough to open the forge but not the chapel, and the tavern still has its one
  // free place.
  GameState s = builder_village();
  EXPECT_TRUE(can_build(s, "forge"));
  EXPECT_FALSE(can_build(s, "chapel"));
  EXPECT_TRUE(can_build(s, "tavern"));
  EXPECT_FALSE(can_build(s, "dock"));
  EXPECT_FALSE(can_build(s, ""));
}

}  // namespace
}  // namespace tarrowen
