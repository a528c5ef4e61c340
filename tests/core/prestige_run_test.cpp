/*
 * Plays the prestige rules on whole game states. A run's best gold is worth crowns, and only the
 * part above what was already claimed is paid. do_prestige() pays and clears the run; advance()
 * does the same but also needs the ticket, which is buildings, crowns and charter goals, and then
 * moves to the next age or, from age 9, founds a colony. The helpers build a well-filled run or a
 * state that just meets its ticket, and many checks compare against a copy taken beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/prestige.hpp"
#include "core/xp.hpp"

namespace tarrowen {
namespace {

using Prestige::CharterGoal;

// The pointer is used unchecked, so the id must be one that level_ptr() knows.
void set_level(GameState& s, std::string_view id, int64_t level) { *s.level_ptr(id) = level; }

// Every building the age offers at level 1: the ticket's building part.
void build_all_available(GameState& s) {
  // Buildings of later ages stay unbuilt, and std::max keeps a level that is already higher.
  for (const auto& b : Defs::BUILDINGS)
    if (b.age <= s.age) set_level(s, b.id, std::max<int64_t>(s.level(b.id), 1));
}

// Returns a reference into the record, so it must not be kept across a change to the villager
// list.
double& xp(VillagerRecord& v, std::string_view skill) { return *v.xp_ptr(skill); }

TEST(PrestigeRun, NewGameTicketIsTheFirstAgesBuildings) {
  GameState s;
  EXPECT_EQ(Prestige::pending_gain(s), 0);
  EXPECT_FALSE(Prestige::can_prestige(s));
  EXPECT_DOUBLE_EQ(Prestige::gold_for_next_crown(s), 3000.0);
  EXPECT_EQ(Prestige::crowns_needed(s), 0);
  EXPECT_TRUE(Prestige::charter(s).empty());
  // With no goals listed, the charter counts as done, so it cannot block the first advance. Only
  // the buildings do.
  EXPECT_TRUE(Prestige::charter_done(s));
  EXPECT_EQ(Prestige::missing_buildings(s),
            (std::vector<std::string>{"sawmill", "forge", "chapel", "tavern", "walls"}));
  EXPECT_FALSE(Prestige::can_advance(s));
  EXPECT_EQ(Prestige::next_goal(s), "Bronze Age");
  EXPECT_EQ(Prestige::goal_phrase(s), "advance to the Bronze Age");
  EXPECT_EQ(Prestige::crowns_text(s), "Claimed 0 of 0 for the Bronze Age");
}

// The tavern is left out of the set below, yet nothing is missing: with both places open it is no
// longer required.
TEST(PrestigeRun, TavernIsNotAskedForWhileEveryPlaceIsOpen) {
  GameState s;
  s.max_villagers = 2;  // age 0 allows two places
  for (std::string_view id : {"sawmill", "forge", "chapel", "walls"}) set_level(s, id, 1);
  EXPECT_TRUE(Prestige::missing_buildings(s).empty());
  EXPECT_TRUE(Prestige::can_advance(s));
}

TEST(PrestigeRun, CrownsPendingAboveTheBestRunOnly) {
  struct Case {
    int age;
    int64_t claimed;
    double run_gold;
    int64_t pending;
  };
  // Pending is the run's worth less the claimed crowns, never below 0. With 6 claimed, 147000 is
  // worth 7 and pays 1, while 100000 is worth 5 and pays 0. Age 9 applies the colony factor, so
  // 100000 gives 8 there but 5 at age 8.
  const Case cases[] = {
      {0, 0, 2999, 0},   {0, 0, 3000, 1},   {0, 0, 108000, 6}, {0, 6, 100000, 0},
      {0, 6, 147000, 1}, {9, 0, 100000, 8}, {8, 0, 100000, 5}, {9, 8, 100000, 0},
  };
  for (const Case& c : cases) {
    GameState s;
    s.age = c.age;
    s.prestige_claimed = s.prestige_currency = c.claimed;
    s.run_max_gold = c.run_gold;
    EXPECT_EQ(Prestige::pending_gain(s), c.pending) << "age " << c.age << " gold " << c.run_gold;
  }
}

TEST(PrestigeRun, NextCrownAndAdvanceGoldFollowTheFactor) {
  GameState s;
  s.prestige_claimed = s.prestige_currency = 6;
  // The seventh crown needs 3000 * 7 * 7.
  EXPECT_DOUBLE_EQ(Prestige::gold_for_next_crown(s), 147000.0);
  // The second argument counts crowns to look past: 6 claimed + 2 + 1 makes the ninth, hence 81.
  EXPECT_DOUBLE_EQ(Prestige::gold_for_next_crown(s, 2), 3000.0 * 81);
  s.age = 2;  // ticket 15: 9 more crowns above the 6 claimed
  EXPECT_DOUBLE_EQ(Prestige::gold_for_advance(s), 3000.0 * 15 * 15);
  s.prestige_currency = 20;  // held above claimed lowers what the run must reach
  EXPECT_DOUBLE_EQ(Prestige::gold_for_advance(s), 3000.0);
  s.prestige_currency = 30;
  EXPECT_DOUBLE_EQ(Prestige::gold_for_advance(s), 0.0);
  s.age = 9;
  s.prestige_currency = s.prestige_claimed = 20000;
  // The ticket is 35000 and 20000 are held and claimed, so the run must be worth all 35000. The
  // colony factor of 1.5 divides that before it is squared.
  EXPECT_DOUBLE_EQ(Prestige::gold_for_advance(s), (35000 / 1.5) * (35000 / 1.5) * 3000.0);
}

TEST(PrestigeRun, MultiplierCountsCrownsHeldAndColonies) {
  GameState s;
  s.prestige_currency = 6;
  EXPECT_DOUBLE_EQ(Prestige::multiplier(s), 1.6);
  s.colonies = 1;
  EXPECT_DOUBLE_EQ(Prestige::multiplier(s), 1.6 * 1.1);
  // The crowns come from the argument instead of the state, but the colony still counts, which
  // leaves 1.1.
  EXPECT_DOUBLE_EQ(Prestige::multiplier_with(s, 0), 1.1);
}

// A run with something of everything, two villagers with xp and a spare slot.
GameState busy_run(int64_t claimed, int age) {
  GameState s;
  s.age = age;
  s.prestige_claimed = s.prestige_currency = claimed;
  s.run_max_gold = 300000.0;  // worth 10 crowns
  for (double& r : s.resources) r = 55.0;
  for (int64_t& b : s.buildings) b = 3;
  s.villagers[0].progress = 2.5;
  xp(s.villagers[0], "combat") = 1000.0;
  VillagerRecord m = new_villager("Bryn", "mage");
  m.job = "alchemist";
  xp(m, "mining") = Simulation::xp_at(7);  // earned a slot, never opened
  s.villagers.push_back(m);
  s.max_villagers = 2;
  s.gems = 9;
  s.perks = {"gather"};
  // These records are filled so that a reset which wrongly clears them shows up as a difference.
  s.lifetime["taps"] = 40;
  s.settings["trophies"] = Json{{"banner", false}};
  s.achievements["first_hire"] = 17;
  return s;
}

TEST(PrestigeRun, ResetClearsTheRunAndKeepsTheRest) {
  GameState s = busy_run(0, 0);
  const GameState before = s;
  // 300000 / 3000 = 100, whose root is 10, and nothing was claimed before.
  EXPECT_EQ(Prestige::do_prestige(s), 10);
  EXPECT_EQ(s.prestige_currency, 10);
  EXPECT_EQ(s.prestige_claimed, 10);
  for (double r : s.resources) EXPECT_EQ(r, 0.0);
  for (int64_t b : s.buildings) EXPECT_EQ(b, 0);
  EXPECT_EQ(s.run_max_gold, 0.0);
  // The very first reset clears every xp: no crown was claimed before it.
  for (const VillagerRecord& v : s.villagers) {
    EXPECT_EQ(v.progress, 0.0);
    for (double x : v.xp) EXPECT_EQ(x, 0.0);
  }
  // The earned but unopened mining choice survives as an open slot.
  const int mining = Defs::skill_index("mining");
  // An empty string marks a slot that is open but not chosen. Its level comes from xp, so the
  // reset has to look at the level before it wipes the xp, or the earned choice would be lost.
  EXPECT_EQ(s.villagers[1].spec[mining], std::vector<std::string>{""});
  // Untouched: villagers' identity and jobs, places, age, Amber, perks, records.
  EXPECT_EQ(s.villagers.size(), 2u);
  EXPECT_EQ(s.villagers[1].job, "alchemist");
  EXPECT_EQ(s.max_villagers, before.max_villagers);
  EXPECT_EQ(s.age, 0);
  EXPECT_EQ(s.gems, 9);
  EXPECT_EQ(s.perks, before.perks);
  EXPECT_EQ(s.lifetime, before.lifetime);
  EXPECT_EQ(s.settings, before.settings);
  EXPECT_EQ(s.achievements, before.achievements);
}

TEST(PrestigeRun, ElderWisdomKeepsTenPercentOfEachSkill) {
  struct Case {
    int64_t claimed;
    int age;
    double keep;
  };
  // One claimed crown or one past advance is enough to keep a tenth. The last case shows that an
  // advance counts even when it brought no crowns.
  const Case cases[] = {{0, 0, 0.0}, {1, 0, 0.1}, {0, 1, 0.1}};
  for (const Case& c : cases) {
    GameState s = busy_run(c.claimed, c.age);
    s.run_max_gold = 3000.0 * 400;  // 20 crowns: above any claim here
    EXPECT_DOUBLE_EQ(Prestige::reset_preview(s).xp_keep, c.keep);
    ASSERT_GT(Prestige::do_prestige(s), 0);
    EXPECT_DOUBLE_EQ(s.villagers[0].xp_in("combat"), 1000.0 * c.keep) << c.claimed << "/" << c.age;
    EXPECT_DOUBLE_EQ(s.villagers[1].xp_in("mining"), Simulation::xp_at(7) * c.keep);
  }
}

TEST(PrestigeRun, RefusalsChangeNothing) {
  GameState s = busy_run(10, 1);  // 10 crowns claimed: a 10-crown run pays nothing
  const GameState before = s;
  EXPECT_EQ(Prestige::do_prestige(s), 0);
  EXPECT_FALSE(Prestige::advance(s));  // the bronze charter is not met
  // Comparing the whole state catches a refusal that had already changed something before it gave
  // up.
  EXPECT_EQ(s, before);
}

TEST(PrestigeRun, AdvanceWithoutCrownsStillClearsTheRun) {
  GameState s;
  // Age 0 asks for no crowns and has no charter, so the buildings alone make the ticket and the
  // run needs no gold.
  build_all_available(s);
  s.resources[0] = 40.0;
  xp(s.villagers[0], "combat") = 500.0;
  s.lifetime["fish"] = 12.5;
  ASSERT_TRUE(Prestige::advance(s));
  EXPECT_EQ(s.age, 1);
  EXPECT_EQ(s.gems, Defs::GEM_ERA);
  EXPECT_EQ(s.prestige_currency, 0);
  EXPECT_EQ(s.resources[0], 0.0);
  for (int64_t b : s.buildings) EXPECT_EQ(b, 0);
  EXPECT_EQ(s.villagers[0].xp_in("combat"), 0.0);  // first advance: no wisdom yet
  // The advance stores the lifetime totals as a baseline, from which the next age's "made" goals
  // are counted. There is one entry per resource, and one with no total yet is stored as 0.
  const Json& base = s.lifetime["age_base"];
  ASSERT_TRUE(base.is_object());
  ASSERT_EQ(base.size(), 9u);
  EXPECT_EQ(base.begin().key(), "gold");
  EXPECT_DOUBLE_EQ(base["fish"].get<double>(), 12.5);
  EXPECT_DOUBLE_EQ(base["gold"].get<double>(), 0.0);
}

// Makes the state meet its whole ticket (crowns through run gold).
void meet_ticket(GameState& s) {
  build_all_available(s);
  // A copy, so the writes to lifetime in the loop cannot disturb it.
  const Json base = Js::object(s.lifetime, "age_base");
  for (const auto& row : Defs::AGE_CHARTER[std::min(s.age, 9)]) {
    switch (row.kind) {
      case Defs::GoalKind::Made:
        // The goal measures what was made since the baseline, so the total has to lie n above it,
        // not just reach n.
        s.lifetime[std::string(row.id)] = Js::num(base, row.id) + static_cast<double>(row.n);
        break;
      case Defs::GoalKind::Villagers:
        while (static_cast<int64_t>(s.villagers.size()) < row.n)
          s.villagers.push_back(new_villager("Extra", "bard"));
        break;
      case Defs::GoalKind::Skill:
        xp(s.villagers[0], "combat") = Simulation::xp_at(static_cast<int>(row.n));
        break;
      case Defs::GoalKind::Level:
        set_level(s, row.id, std::max(s.level(row.id), row.n));
        break;
      case Defs::GoalKind::Levels:
        // Raises the first count buildings in index order and never lowers one.
        for (int i = 0; i < row.count; ++i) s.buildings[i] = std::max(s.buildings[i], row.n);
        break;
    }
  }
  // Only worth above the claimed crowns is paid, so the run must be worth claimed plus the
  // shortfall. With 50000 held and claimed and a ticket of 59200, 9200 are short and the run must
  // be worth 59200. If nothing is short, the gold is left as it was.
  const int64_t short_by = Prestige::crowns_needed(s) - s.prestige_currency;
  if (short_by > 0)
    s.run_max_gold = Prestige::gold_for_worth(static_cast<double>(s.prestige_claimed + short_by),
                                              Prestige::colony_factor(s));
}

int automatons(const GameState& s) {
  return static_cast<int>(std::count_if(s.villagers.begin(), s.villagers.end(),
                                        [](const VillagerRecord& v) { return v.automaton; }));
}

TEST(PrestigeRun, TheAutomatonJoinsOnceFromTheIndustrialAge) {
  GameState s;
  s.age = 4;
  meet_ticket(s);
  const int64_t places = s.max_villagers;
  ASSERT_TRUE(Prestige::advance(s));
  ASSERT_EQ(s.age, 5);
  ASSERT_EQ(automatons(s), 1);
  // Read only before the loop below: meet_ticket() may add villagers, which can move the vector's
  // storage and leave this reference dangling.
  const VillagerRecord& bot = s.villagers.back();
  EXPECT_EQ(bot.name, "Automaton");
  EXPECT_EQ(bot.cls, "artisan");
  EXPECT_EQ(bot.job, "");
  // The newcomer brings its own place, so it does not use up one meant for a hired villager.
  EXPECT_EQ(s.max_villagers, places + 1);
  // Four more advances lead to age 9, and the next founds a colony. None of them may add a second
  // automaton or another place.
  for (int age = 5; age < 9; ++age) {
    meet_ticket(s);
    ASSERT_TRUE(Prestige::advance(s)) << age;
  }
  meet_ticket(s);
  ASSERT_TRUE(Prestige::advance(s));  // a colony
  EXPECT_EQ(s.age, 9);
  EXPECT_EQ(s.colonies, 1);
  EXPECT_EQ(automatons(s), 1);
  EXPECT_EQ(s.max_villagers, places + 1);
}

TEST(PrestigeRun, AnAgeBeforeTheMachinesAddsNoAutomaton) {
  GameState s;
  s.age = 3;
  meet_ticket(s);
  // Reaches age 4, one short of the age at which the automaton joins.
  ASSERT_TRUE(Prestige::advance(s));
  EXPECT_EQ(automatons(s), 0);
}

TEST(PrestigeRun, ColonyAdvanceFoundsAndPays) {
  GameState s;
  s.age = 9;
  s.colonies = 2;
  s.prestige_currency = s.prestige_claimed = 50000;
  // The price follows the colonies already founded: index 2 costs 59200, and the same index names
  // the goal Tau Landing.
  EXPECT_EQ(Prestige::crowns_needed(s), 59200);
  EXPECT_EQ(Prestige::next_goal(s), "Tau Landing");
  EXPECT_EQ(Prestige::goal_phrase(s), "found Tau Landing");
  meet_ticket(s);
  EXPECT_TRUE(Prestige::charter(s).empty());
  ASSERT_TRUE(Prestige::advance(s));
  EXPECT_EQ(s.age, 9);
  EXPECT_EQ(s.colonies, 3);
  // The run pays the missing 9200 as part of the advance, and the ticket is a threshold, not a
  // price: the crowns stay held.
  EXPECT_EQ(s.prestige_currency, 59200);
  EXPECT_EQ(s.gems, 5);
  EXPECT_EQ(Prestige::next_goal(s), "Lyra Fields");
}

TEST(PrestigeRun, CharterLinesOfEveryKind) {
  GameState s;
  s.age = 3;  // level lab 1; made bars 100,000; villagers 5
  s.lifetime["age_base"] = Json{{"bars", 1000.0}};
  // 41000.9 less the baseline of 1000 is 40000.9, shown rounded down as 40000.
  s.lifetime["bars"] = 41000.9;
  auto goals = Prestige::charter(s);
  ASSERT_EQ(goals.size(), 3u);
  EXPECT_EQ(goals[0], (CharterGoal{"Build the Alchemy lab", 0, 1}));
  EXPECT_EQ(goals[1], (CharterGoal{"Make 100,000 Iron bars in this age", 40000, 100000}));
  EXPECT_EQ(goals[2], (CharterGoal{"Grow to 5 villagers", 1, 5}));
  EXPECT_FALSE(Prestige::charter_done(s));

  s.age = 2;  // level dock 3; made grain 150; skill 20
  set_level(s, "dock", 7);
  // One level above the goal, to show that progress stops at 20 just as the harbour's 7 stops at
  // 3.
  xp(s.villagers[0], "fishing") = Simulation::xp_at(21);
  goals = Prestige::charter(s);
  EXPECT_EQ(goals[0], (CharterGoal{"Harbour to level 3", 3, 3}));  // capped at need
  EXPECT_EQ(goals[1].text, "Make 150 Wheat in this age");
  EXPECT_EQ(goals[2], (CharterGoal{"A villager at skill level 20", 20, 20}));

  s.age = 8;  // levels: 10 buildings at 100
  // This goal counts buildings that reach the level, not levels, so four at 100 read as 4 of 10.
  for (int i = 0; i < 4; ++i) s.buildings[i] = 100;
  goals = Prestige::charter(s);
  EXPECT_EQ(goals[0], (CharterGoal{"10 buildings at level 100", 4, 10}));
  EXPECT_EQ(goals[2].text, "Make 200 billion Nutripacks in this age");
}

TEST(PrestigeRun, MadeGoalsCountFromTheAgesBaseAcrossResets) {
  GameState s;
  s.age = 1;
  s.lifetime["age_base"] = Json{{"fish", 30.0}};
  s.lifetime["fish"] = 60.0;
  EXPECT_EQ(Prestige::charter(s)[0].have, 30);
  s.run_max_gold = 3000;
  ASSERT_EQ(Prestige::do_prestige(s), 1);
  // The reset paid a crown but left both the lifetime total and the baseline alone, so progress
  // towards the charter survives it: still 60 - 30.
  EXPECT_EQ(Prestige::charter(s)[0].have, 30);
  s.lifetime["fish"] = 10.0;  // a damaged total never reads negative
  EXPECT_EQ(Prestige::charter(s)[0].have, 0);
}

TEST(PrestigeRun, CrownsTextWithAndWithoutARun) {
  GameState s;
  s.age = 1;
  s.prestige_currency = s.prestige_claimed = 4;
  // With no crowns pending, the "this run" part is left out.
  EXPECT_EQ(Prestige::crowns_text(s), "Claimed 4 of 6 for the Classical Age");
  s.run_max_gold = 108000;
  // 108000 is worth 6, of which 4 are claimed, so the run adds 2.
  EXPECT_EQ(Prestige::crowns_text(s), "Claimed 4 + this run 2 = 6 of 6 for the Classical Age");
  s.age = 9;
  s.colonies = 1;
  s.run_max_gold = 0;
  EXPECT_EQ(Prestige::crowns_text(s), "Claimed 4 of 45500 for the colony Vega Hearth");
}

TEST(PrestigeRun, WastedResetWhenTheTicketIsInReach) {
  GameState s;
  s.age = 1;
  s.run_max_gold = 108000;  // 6 crowns: the bronze ticket
  // An advance clears the run and pays its crowns anyway, so a reset just before it gives up the
  // run for nothing. Crowns alone decide this: no building or charter goal has been met here.
  EXPECT_TRUE(Prestige::reset_is_wasted(s));
  s.run_max_gold = 75000;  // 5 crowns
  EXPECT_FALSE(Prestige::reset_is_wasted(s));
  s.run_max_gold = 0;
  s.prestige_currency = s.prestige_claimed = 6;
  EXPECT_FALSE(Prestige::reset_is_wasted(s));  // in reach, but nothing pending
}

TEST(PrestigeRun, PreviewDescribesTheResetWithoutMakingIt) {
  GameState s = busy_run(4, 1);
  // Empty stock and unbuilt buildings have nothing to lose, so the preview leaves them out. That
  // makes 8 of 9 resources and 11 of 12 buildings, and later ones move up an index.
  s.resources[2] = 0.0;
  s.buildings[5] = 0;
  const GameState before = s;
  const Prestige::ResetPreview p = Prestige::reset_preview(s);
  EXPECT_EQ(s, before);
  EXPECT_EQ(p.gain, 6);
  ASSERT_EQ(p.resources.size(), 8u);
  EXPECT_EQ(p.resources[0], (std::pair<std::string, double>{"gold", 55.0}));
  EXPECT_EQ(p.resources[2].first, "fish");
  ASSERT_EQ(p.buildings.size(), 11u);
  EXPECT_EQ(p.buildings[5].first, "farmstead");
  EXPECT_DOUBLE_EQ(p.xp_keep, 0.1);
  // Counts the villagers with xp to lose: one has combat, the other mining.
  EXPECT_EQ(p.skilled, 2);
  EXPECT_DOUBLE_EQ(p.mult_now, 1.4);
  EXPECT_DOUBLE_EQ(p.mult_after, 2.0);
  // After the reset 10 crowns are claimed, so the next is the eleventh: 3000 * 11 * 11.
  EXPECT_DOUBLE_EQ(p.next_gold, 3000.0 * 121);
  EXPECT_TRUE(p.wasted);  // 4 + 6 covers the bronze ticket of 6
  EXPECT_EQ(p.to_next, 0);
  s.age = 2;
  // The next ticket is 15, and 4 held + 6 pending leave 5.
  EXPECT_EQ(Prestige::reset_preview(s).to_next, 5);
}

TEST(PrestigeRun, RulesTextFollowsTheAge) {
  GameState s;
  const std::string first = Prestige::rules_text(s);
  EXPECT_NE(first.find("You have 0 crowns: x1.00."), std::string::npos);
  EXPECT_NE(first.find("[b]Ticket:[/b] the next age needs one of every building."), std::string::npos);
  EXPECT_NE(first.find("this run's Shells turns into crowns"), std::string::npos);
  // Before the first crown or advance the list ends at plain "villager levels". The note on
  // keeping 10% must appear only once a reset really keeps it, as in the later text.
  EXPECT_NE(first.find("[ul]Shells and stock\nbuildings\nvillager levels[/ul]"), std::string::npos);
  s.age = 1;
  s.prestige_currency = s.prestige_claimed = 1;
  const std::string later = Prestige::rules_text(s);
  // A single crown takes the singular, while 0 above takes the plural.
  EXPECT_NE(later.find("You have 1 crown: x1.10."), std::string::npos);
  EXPECT_NE(
      later.find("[b]Ticket:[/b] the Classical Age needs 6 crowns, plus:\n[ul]one of every building\nthis "
                 "age's three Charter goals[/ul]"),
      std::string::npos);
  EXPECT_NE(later.find("villager levels (they keep 10% of their xp)[/ul]"), std::string::npos);
  s.age = 9;
  // Age 9 has no charter, so the list closes right after the buildings.
  EXPECT_NE(
      Prestige::rules_text(s).find("the colony Kepler's Rest needs 35000 crowns, plus:\n[ul]one of every "
                                   "building[/ul]"),
      std::string::npos);
}

}  // namespace
}  // namespace tarrowen
