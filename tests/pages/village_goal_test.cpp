// The goal chooser: one table of prepared villages and the goal each one
// leads to, then the tails and the one-sentence form. No widget is made.

#include <gtest/gtest.h>

#include <functional>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/prestige.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/unlocks.hpp"
#include "pages/village/goal.hpp"
#include "support/fake_env.hpp"
#include "support/sim_village.hpp"
#include "ui/kit.hpp"

namespace tarrowen {
namespace {

using Simulation::Amounts;

// Builds villages by hand, asks goal_option for the goal each leads to at given incomes per
// second, and checks how goal_tail, next_goal_text and goal_progress put that goal into words and
// numbers. Stocks, costs and rates are arrays with one place per resource, and R turns a resource
// id into that place, so the id must be in the table. Every test sets up its fake environment
// before it builds a village, and the fake must outlive the scope that installs it.
constexpr size_t R(std::string_view id) { return size_t(Defs::resource_index(id)); }

// A resource that is not listed stays at 0, which means no income of it.
Amounts rates_of(std::initializer_list<std::pair<std::string_view, double>> list) {
  Amounts a{};
  for (auto [r, v] : list) a[R(r)] = v;
  return a;
}

// A village of the age with every building of the age standing at level 1.
GameState all_built(int age) {
  GameState s = testing::empty_village(age);
  testing::add_villager(s, "knight", "fighter");
  for (const auto& b : Defs::BUILDINGS)
    if (b.age <= age) s.buildings[size_t(Defs::building_index(b.id))] = 1;
  // The one fighter fills the only place. Cases that need an open place or more villagers raise
  // this themselves.
  s.max_villagers = 1;
  s.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;
  return s;
}

// The village comes from a function so that it is built inside the loop, with the fake environment
// in force. A null kicker means that only can_advance is checked for the row, while an empty id is
// a real expectation: the goal names no building.
struct GoalCase {
  const char* what;
  std::function<GameState()> make;
  Amounts rates;
  // Expected
  const char* kicker;
  const char* id;  // "" for none
  bool unlock;
  const char* sub;  // checked when not null
  int page;         // checked for unlock goals
  bool advance;     // can_advance holds
};

TEST(VillageGoal, PreparedVillagesLeadToTheirGoal) {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  const GoalCase cases[] = {
      {"start of a run: the building affordable first",
       [] {
         GameState s = testing::empty_village(0);
         testing::add_villager(s, "knight", "fighter");
         // The sawmill stands first in the table, yet the tavern is expected, because it can be
         // paid for soonest from these stocks.
         s.resources[R("gold")] = 100;
         s.resources[R("wood")] = 10;
         return s;
       },
       rates_of({{"gold", 1}, {"wood", 1}}), "AGE GOAL", "tavern", false, nullptr, 0, false},
      {"a missing building whose prerequisite stands at level 0 is reached down the chain",
       [] {
         GameState s = all_built(3);
         // Level 0 counts as not standing. The goal is then neither the lab nor the chapel but the
         // sawmill, at the bottom of the chain.
         for (const char* b : {"lab", "chapel", "sawmill"}) s.buildings[size_t(Defs::building_index(b))] = 0;
         return s;
       },
       rates_of({{"gold", 1}, {"wood", 1}}), "AGE GOAL", "sawmill", false, nullptr, 0, false},
      {"every missing building locked: the unlock hint",
       [] {
         GameState s = testing::empty_village(0);
         testing::add_villager(s, "knight", "fighter");
         for (const char* b : {"sawmill", "forge", "tavern", "walls"})
           s.buildings[size_t(Defs::building_index(b))] = 1;
         // With a place still to be built, that place could be the goal instead of the hint.
         s.max_villagers = 2;  // every place of the age is built
         return s;
       },
       Amounts{}, "AGE GOAL", "", true, "Pick the new job in a villager's job list on the Work tab.",
       Kit::PAGE_WORK, false},
      {"a charter goal three of five",
       [] {
         GameState s = all_built(3);
         // With the fighter from all_built these make three villagers, who fill the three places
         // set below.
         testing::add_villager(s, "ranger", "woodcutter");
         testing::add_villager(s, "mage", "herbalist");
         s.max_villagers = 3;
         s.lifetime["bars"] = 1e6;
         return s;
       },
       Amounts{}, "AGE CHARTER", "", true, "3 of 5 so far. The Ages tab lists all three goals.",
       Kit::PAGE_AGES, false},
      {"the stone age with every building: ready to advance",
       [] {
         GameState s = all_built(0);
         // Only one villager lives here, so an empty place does not hold back the advance.
         s.max_villagers = 2;
         return s;
       },
       rates_of({{"gold", 1}}), nullptr, nullptr, false, nullptr, 0, true},
  };
  for (const GoalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const GameState s = c.make();
    const GoalOption g = goal_option(s, c.rates);
    EXPECT_EQ(Prestige::can_advance(s), c.advance);
    // The row for the advance ends here; which goal goal_option returns for it is left open.
    if (c.kicker == nullptr) continue;
    EXPECT_EQ(g.kicker, c.kicker);
    EXPECT_EQ(g.id, c.id);
    EXPECT_EQ(g.unlock, c.unlock);
    if (c.sub) {
      EXPECT_EQ(g.sub, c.sub);
    }
    if (c.unlock) {
      EXPECT_EQ(g.page, c.page);
      // A hint asks for something to be done, not paid, so its cost must be zero for all
      // resources.
      EXPECT_TRUE(Amounts{} == g.cost);
    } else {
      EXPECT_FALSE(g.name.empty());
      EXPECT_EQ(g.prefix, "Age goal: ");
    }
  }
}

TEST(VillageGoal, TheLastAgeIsReadyToFoundAndAFullAgeOffersTheNextLevels) {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameState last = all_built(Defs::AGE_COUNT - 1);
  last.max_villagers = Simulation::max_slots(last);
  last.prestige_currency = 1'000'000;
  EXPECT_TRUE(Prestige::is_last_age(last));
  EXPECT_TRUE(Prestige::can_advance(last)) << "the last age has no charter";
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(next_goal_text(last, {}, goal_option(last, {})).rfind("Ready: found ", 0), 0u);

  // Charter done, every place taken: the next levels, the soonest first.
  GameState s = all_built(0);
  s.max_villagers = 2;
  // The second villager takes the last place; otherwise this is the village that was ready to
  // advance in the table above.
  testing::add_villager(s, "ranger", "woodcutter");
  s.buildings[size_t(Defs::building_index("sawmill"))] = 12;  // its next level is dear now
  const GoalOption g = goal_option(s, rates_of({{"gold", 1}, {"wood", 1}, {"ore", 1}}));
  EXPECT_EQ(g.kicker, "NEXT GOAL");
  EXPECT_EQ(g.prefix, "Next: ");
  EXPECT_EQ(g.id, "forge") << "the soonest level wins, not the first in the table";
}

TEST(VillageGoal, EqualTimesKeepTableOrderAndNeverAffordableKeepsTheFirst) {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameState s = testing::empty_village(0);
  testing::add_villager(s, "knight", "fighter");
  s.max_villagers = 2;
  s.resources[R("gold")] = 1e6;
  s.resources[R("wood")] = 1e6;
  s.resources[R("ore")] = 1e6;
  // Everything affordable now: every time is 0, the table's first wins.
  EXPECT_EQ(goal_option(s, {}).id, "sawmill");
  // Nothing ever affordable: the first option stays.
  s.resources = {};
  // Both halves hold only if a later option must be strictly sooner to replace an earlier one.
  // With "as soon" being enough, the last option would win each tie.
  EXPECT_EQ(goal_option(s, {}).id, "sawmill");
}

TEST(VillageGoal, TailsAndSentences) {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameState s = testing::empty_village(0);
  testing::add_villager(s, "knight", "fighter");
  GoalOption g;
  g.name = "Wood pile";
  g.id = "sawmill";
  g.prefix = "Age goal: ";
  g.kicker = "AGE GOAL";
  // A cost made up here keeps the sums below independent of the building tables.
  g.cost[R("gold")] = 100;
  g.cost[R("ore")] = 50;

  s.resources[R("gold")] = 100;
  s.resources[R("ore")] = 50;
  // A stock exactly equal to the cost is enough.
  EXPECT_EQ(goal_tail(s, {}, g), "ready now.");
  EXPECT_EQ(upper_first(goal_tail(s, {}, g)), "Ready now.");
  EXPECT_EQ(next_goal_text(s, {}, g), "Age goal: Wood pile, ready now.");

  s.resources[R("ore")] = 0;
  s.resources[R("gold")] = 0;
  // The slowest resource decides: gold needs 100 / 1 = 100 seconds and ore 50 / 1 = 50, so the
  // answer is 100 seconds, or 1m 40s.
  EXPECT_EQ(upper_first(goal_tail(s, rates_of({{"gold", 1}, {"ore", 1}}), g)), "In about 1m 40s.");
  EXPECT_EQ(next_goal_text(s, rates_of({{"gold", 1}, {"ore", 1}}), g),
            "Age goal: Wood pile in about 1m 40s.");

  // The names are looked up because they change with the age.
  const std::string ore = Eras::label(s, "resources", "ore");
  const std::string miner = Eras::label(s, "jobs", "miner");
  // Ore has neither stock nor income, so no time can be given, and the tail names the job that
  // brings it instead.
  EXPECT_EQ(goal_tail(s, rates_of({{"gold", 1}}), g),
            "needs " + ore + ". Put a villager on " + miner + " on the Work tab.");
  // The one-sentence form leaves this advice out.
  EXPECT_EQ(next_goal_text(s, rates_of({{"gold", 1}}), g).find(", needs"), std::string::npos);

  GoalOption hint;
  hint.name = "Build a Wood pile";
  hint.prefix = "Age goal: ";
  hint.unlock = true;
  EXPECT_EQ(next_goal_text(s, {}, hint), "Age goal: Build a Wood pile.");
  // An empty option gives an empty string, not a lone full stop.
  EXPECT_EQ(next_goal_text(s, {}, GoalOption{}), "");

  // Progress: the mean of the parts, the worst the earliest lagging resource.
  s.resources[R("gold")] = 50;
  s.resources[R("ore")] = 50;
  const GoalProgress p = goal_progress(s, g);
  // Gold is at 50 / 100 = 0.5 and ore at 50 / 50 = 1, so the mean is 0.75. Each resource weighs
  // the same; by amounts it would be 100 / 150, about 0.67.
  EXPECT_DOUBLE_EQ(p.fraction, 0.75);
  EXPECT_EQ(p.worst, int(R("gold")));
}

}  // namespace
}  // namespace tarrowen
