/*
 * Checks the systems that come with the ages: the tapping helper, caravans, the building manager,
 * the foreman and the gold milestones. The timed tests pass seconds to _age_systems, which keeps
 * clocks such as helper_acc and manager_acc and acts when a period is full. Other tests call the
 * action directly and skip the clock. The foreman is tested through tick instead, since it serves
 * a villager waiting with a full bar.
 */
#include <gtest/gtest.h>

#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/simulation/mechanics.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "support/sim_village.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;
using testing::add_villager;
using testing::empty_village;

// Positions in the resource table; they must follow its order, or the checks below read a
// different stock.
constexpr int GOLD = 0, WOOD = 1, ORE = 2, HERBS = 4, BARS = 5;

class SimMechanics : public ::testing::Test {
 protected:
};

// Some mechanics need only the age, while the helper can also come from its setting and wisdom
// from claimed prestige, both already in age 0. An unknown id stays inactive even in age 9 with
// everything switched on.
TEST_F(SimMechanics, WhichMechanicsAreActive) {
  struct Case {
    const char* id;
    int age;
    bool helper_setting;
    int64_t claimed;
    bool active;
  };
  const Case cases[] = {
      {"manager", 5, false, 0, false}, {"manager", 6, false, 0, true},  {"colony", 8, false, 0, false},
      {"colony", 9, false, 0, true},   {"foreman", 0, false, 0, false}, {"foreman", 1, false, 0, true},
      {"drones", 8, false, 0, true},   {"helper", 0, false, 0, false},  {"helper", 0, true, 0, true},
      {"helper", 2, false, 0, true},   {"wisdom", 0, false, 0, false},  {"wisdom", 0, false, 3, true},
      {"wisdom", 1, false, 0, true},   {"no_such", 9, true, 9, false},
  };
  for (const auto& c : cases) {
    GameState s = empty_village(c.age);
    if (c.helper_setting) s.settings["helper"] = true;
    s.prestige_claimed = c.claimed;
    EXPECT_EQ(Mechanics::has(s, c.id), c.active) << c.id << " in age " << c.age;
  }
}

TEST_F(SimMechanics, MechanicOfEachAge) {
  EXPECT_TRUE(Mechanics::for_current(empty_village(0)).empty());
  EXPECT_EQ(Mechanics::for_current(empty_village(1)).id, "foreman");
  EXPECT_EQ(Mechanics::next(empty_village(0)).name, "Foreman");
  EXPECT_EQ(Mechanics::next(empty_village(8)).id, "colony");
  EXPECT_TRUE(Mechanics::next(empty_village(9)).empty());
  EXPECT_EQ(Mechanics::for_era("modern").desc,
            "Buys the cheapest affordable building every 10 seconds. Switch it off in Settings.");
  ASSERT_NE(Mechanics::early("helper"), nullptr);
  EXPECT_EQ(Mechanics::early("helper")->name, "Village helper");
}

TEST_F(SimMechanics, HelperTapsTheSlowestAndTiesGoToTheFirst) {
  GameState s = empty_village(1);
  add_villager(s, "bard", "");
  add_villager(s, "bard", "woodcutter");
  add_villager(s, "bard", "woodcutter");
  // The period is 5 s: at 4.9 s nothing has happened, and the next 0.1 s brings one tap worth 0.5.
  _age_systems(s, 4.9);
  EXPECT_EQ(s.villagers[1].progress, 0.0);
  _age_systems(s, 0.1);
  EXPECT_DOUBLE_EQ(s.villagers[1].progress, 0.5) << "the first of the equal ones";
  EXPECT_EQ(s.villagers[2].progress, 0.0);
  EXPECT_EQ(s.villagers[0].progress, 0.0) << "resting villagers are never tapped";
  EXPECT_EQ(Js::whole(s.lifetime, "taps"), 0) << "the helper's taps are not the player's";
  // A long step runs several taps; the busy_helper perk halves the period.
  s.perks = {"busy_helper"};
  // The period is now 2.5 s, so 5 s hold two taps: 0.5 + 2 x 0.5 = 1.5. The sum leaves open who
  // was tapped.
  _age_systems(s, 5.0);
  EXPECT_DOUBLE_EQ(s.villagers[1].progress + s.villagers[2].progress, 1.5);
}

TEST_F(SimMechanics, NoHelperBeforeTheFirstBuilding) {
  GameState s = empty_village(0);
  add_villager(s, "bard", "woodcutter");
  _age_systems(s, 20.0);
  // The clock must not run while the helper is inactive, or the saved-up time would burst into
  // taps once it starts.
  EXPECT_EQ(s.helper_acc, 0.0);
  EXPECT_EQ(s.villagers[0].progress, 0.0);
}

TEST_F(SimMechanics, CaravansSellTheSurplus) {
  struct Case {
    double wood, wood_after, gold;
  };
  // A caravan takes 20 of 250 wood at half a gold each; stocks of 50 and 49 sell nothing.
  const Case cases[] = {{250, 230, 10}, {50, 50, 0}, {49, 49, 0}};
  for (const auto& c : cases) {
    GameState s = empty_village(2);
    s.resources[WOOD] = c.wood;
    _age_systems(s, 59.9);
    EXPECT_EQ(s.resources[WOOD], c.wood) << "not before a minute";
    _age_systems(s, 0.1);
    EXPECT_NEAR(s.resources[WOOD], c.wood_after, 1e-9);
    EXPECT_NEAR(s.resources[GOLD], c.gold, 1e-9);
    EXPECT_NEAR(s.run_max_gold, c.gold, 1e-9);
    EXPECT_NEAR(Js::num(s.lifetime, "gold"), c.gold, 1e-9);
  }
  // Caravan gold passes milestones too.
  GameState s = empty_village(2);
  s.lifetime["gold"] = 95;
  s.resources[ORE] = 250;
  _caravan(s);
  EXPECT_EQ(s.gems, 1);
}

TEST_F(SimMechanics, ManagerBuysTheCheapestAndTiesGoEarlier) {
  GameState s = empty_village(6);
  for (auto& level : s.buildings) level = 30;
  // Forge and chapel at level 1 both cost 76 in all; everything else far more.
  s.buildings[Defs::building_index("forge")] = 1;
  s.buildings[Defs::building_index("chapel")] = 1;
  s.lifetime["unlocked"] = 511;
  for (int r : {GOLD, WOOD, ORE, HERBS, BARS}) s.resources[r] = 100;
  // Makes one purchase without waiting for the clock. 100 of each listed stock would pay for
  // either building, so the order alone decides.
  _manager_buy(s);
  EXPECT_EQ(s.level("forge"), 2);
  EXPECT_EQ(s.level("chapel"), 1);
  EXPECT_EQ(Js::whole(s.lifetime, "builds"), 0) << "the manager's purchases are not the player's";
  EXPECT_TRUE(s.chronicle.empty());
  EXPECT_TRUE(Js::flag(s.settings, "helper"));

  // Switched off: no purchase, and its clock stands still.
  s.settings["manager"] = false;
  const auto before = s.buildings;
  // 30 s would be three purchases; a clock that ran on while switched off would spend them at once
  // later.
  _age_systems(s, 30.0);
  EXPECT_EQ(s.buildings, before);
  EXPECT_EQ(s.manager_acc, 0.0);
  s.settings["manager"] = true;
  _age_systems(s, 10.0);
  EXPECT_NE(s.buildings, before);
}

TEST_F(SimMechanics, ForemanFetchesForAStalledSmith) {
  GameState s = empty_village(1);
  int i = add_villager(s, "bard", "smith");
  s.villagers[i].progress = 8.0 / speed(s, s.villagers[i], "smithing");
  // 58 steps are 5.8 s and four more make 6.2 s: stopping 0.2 s on either side of a boundary keeps
  // the added-up rounding of 0.1 out of the result.
  for (int k = 0; k < 58; ++k) tick(s, 0.1);
  EXPECT_EQ(s.resources[ORE], 0.0);
  for (int k = 0; k < 4; ++k) tick(s, 0.1);
  EXPECT_EQ(s.resources[ORE], 1.0) << "one ore per 6 s of waiting";
  for (int k = 0; k < 54; ++k) tick(s, 0.1);
  EXPECT_EQ(s.resources[BARS], 0.0);
  for (int k = 0; k < 8; ++k) tick(s, 0.1);
  EXPECT_EQ(s.resources[BARS], 1.0) << "acts once it holds 2 ore (12 s)";
  EXPECT_EQ(Js::num(s.lifetime, "ore"), 0.0) << "fetched ore is not made ore";
  ASSERT_TRUE(s.villagers[i].fetch.has_value());
  EXPECT_LT(*s.villagers[i].fetch, 6.0);
}

TEST_F(SimMechanics, GoldMilestonesPayOnce) {
  GameState s = empty_village(0);
  _check_milestone(s, 90, 1200);
  EXPECT_EQ(s.gems, 2);
  ASSERT_EQ(s.chronicle.size(), 2u);
  EXPECT_EQ(Js::text(s.chronicle[1], "e"), "milestone");
  EXPECT_EQ(Js::text(s.chronicle[1], "s"), "1,000 Shells earned in all");
  // The mark at 1,000 lies below the old total of 1,200, so it is not paid again; only marks
  // between the old and the new total count.
  _check_milestone(s, 1200, 5000);
  EXPECT_EQ(s.gems, 2);
  _check_milestone(s, 5000, 1e9);
  EXPECT_EQ(s.gems, 5) << "10,000, 100,000 and 1,000,000; nothing beyond";
}

}  // namespace
}  // namespace tarrowen
