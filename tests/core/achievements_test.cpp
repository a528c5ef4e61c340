/*
 * Checks how achievements are measured, earned, paid, shown and saved. Each test sets fields of a
 * fresh game state by hand, then mostly runs Achievements::check, which records the newly met
 * rows, adds their Amber to gems, writes to the chronicle and returns those rows. A second check
 * returns nothing new, so the order of setup and checks matters. The clock and random draws are
 * fixed, which lets stamps be compared exactly.
 */
#include "core/achievements.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/env.hpp"
#include "core/game_state.hpp"
#include "core/prestige.hpp"
#include "core/xp.hpp"
#include "support/fake_env.hpp"

namespace tarrowen {
namespace {

using Achievements::AchievementRow;

// Members are built in this order and destroyed in reverse, so the scoped environment is in place
// before the game state exists and is gone before the fake it refers to.
class AchievementsTest : public ::testing::Test {
 protected:
  testing::FakeEnv fixed{1'700'000'000.5, 0.0};  // fixed draws: known stamps and chronicle lines
  ScopedEnv scoped{fixed};
  GameState s;

  // The id must be in the table: find gives nullptr for an unknown one, and this dereferences the
  // result unchecked.
  const AchievementRow& row(std::string_view id) { return *Achievements::find(id); }
  // Keeps the order of the rows, so comparing the result also checks the order in which check or
  // closest returned them.
  std::vector<std::string> ids(const std::vector<AchievementRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.emplace_back(r.id);
    return out;
  }
  std::vector<std::string> chronicle_kinds() {
    std::vector<std::string> out;
    for (const Json& e : s.chronicle) out.push_back(Js::text(e, "e"));
    return out;
  }
  // These come on top of the villager a new game already has, so add_villagers(4) makes a village
  // of five.
  void add_villagers(int n, bool automaton = false) {
    for (int i = 0; i < n; ++i) {
      VillagerRecord v = new_villager("Helper", "bard");
      v.automaton = automaton;
      s.villagers.push_back(v);
    }
  }
};

TEST_F(AchievementsTest, TableRowsInDisplayOrder) {
  ASSERT_EQ(Achievements::LIST.size(), 20u);
  for (size_t i = 0; i < Achievements::LIST.size(); ++i)
    EXPECT_EQ(Achievements::LIST[i].id, Achievements::IDS[i]);
  EXPECT_EQ(Achievements::amber_total(), 60);
  EXPECT_EQ(row("age_1").name, "Bronze Age");
  EXPECT_EQ(row("age_1").desc, "Reach the Bronze Age.");
  EXPECT_EQ(row("age_7").name, "Digital Age");
  EXPECT_EQ(row("age_9").name, "To the stars");
  EXPECT_EQ(row("age_9").desc, "Reach the Stellar Age.");
  EXPECT_EQ(row("treasury").need, 1e9);
  // The link is stored on both sides: a trophy names the achievement it comes from, and that row
  // names the trophy. Changing one side alone fails here.
  for (const auto& t : Achievements::TROPHIES) EXPECT_EQ(row(t.from).trophy, t.id);
  EXPECT_EQ(Achievements::find("nope"), nullptr);
  EXPECT_EQ(Achievements::value(s, "nope"), 0.0);
}

// The rewards_v stamp is written even when nothing is earned. It marks the state as already using
// paid rewards, so a later back payment finds nothing to do.
TEST_F(AchievementsTest, NewGameFirstCheckOnlyStampsTheVersion) {
  EXPECT_TRUE(Achievements::check(s).empty());
  EXPECT_EQ(Js::whole(s.lifetime, "rewards_v"), 1);
  EXPECT_EQ(s.gems, 0);
  EXPECT_TRUE(s.chronicle.empty());
  // One villager out of the two needed: 1 / 2 = 0.5.
  EXPECT_DOUBLE_EQ(Achievements::progress(s, row("first_hire")), 0.5);
  EXPECT_DOUBLE_EQ(Achievements::bonus(s), 1.0);
}

TEST_F(AchievementsTest, MeasuresOfEveryKind) {
  s.lifetime["builds"] = 120;
  s.lifetime["taps"] = 7;
  s.lifetime["gold"] = 2.5e6;
  s.perks = {"gather", "loot"};
  s.monuments = {"stone"};
  s.age = 4;
  s.colonies = 0;
  // Two codex entries from two ages give crowned a value of 2, while first_page stays at 0 with
  // the same entries.
  s.codex["stone:gold"] = true;
  s.codex["bronze:wood"] = true;
  *s.villagers[0].xp_ptr("mining") = Simulation::xp_at(12);
  struct Case {
    const char* id;
    double value;
  };
  // Values are raw measures and aren't capped by the row's need: builder reads 120 although 100
  // buildings are enough. The age rows measure the current age index, so age_5 reads 4 here.
  const Case cases[] = {{"first_hire", 1}, {"builder", 120},   {"busy_hands", 7}, {"full_coffers", 2.5e6},
                        {"master", 12},    {"know_it_all", 2}, {"first_page", 0}, {"monument", 1},
                        {"crowned", 2},    {"age_5", 4},       {"founder", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Achievements::value(s, c.id), c.value) << c.id;
  EXPECT_DOUBLE_EQ(Achievements::progress(s, row("builder")), 1.0);  // clamped
}

// With one starting villager and one automaton, first_hire still measures 1 and isn't earned,
// while the automaton's level 60 skill is enough for master.
TEST_F(AchievementsTest, TheAutomatonCountsForSkillsButNotForVillagers) {
  add_villagers(1, /*automaton=*/true);
  *s.villagers.back().xp_ptr("smithing") = Simulation::xp_at(60);
  EXPECT_DOUBLE_EQ(Achievements::value(s, "first_hire"), 1.0);
  const auto earned = Achievements::check(s);
  EXPECT_EQ(ids(earned), std::vector<std::string>{"master"});
}

TEST_F(AchievementsTest, ThreeAtOnceWriteOneCountedLine) {
  add_villagers(4);            // first_hire, full_house
  s.lifetime["builds"] = 100;  // builder
  const auto earned = Achievements::check(s);
  EXPECT_EQ(ids(earned), (std::vector<std::string>{"first_hire", "full_house", "builder"}));
  // Amber is paid per row even though the chronicle gets one shared line: 1 + 2 + 2 = 5.
  EXPECT_EQ(s.gems, 1 + 2 + 2);
  EXPECT_EQ(chronicle_kinds(), std::vector<std::string>{"achievements"});
  EXPECT_NE(Js::text(s.chronicle[0], "text").find("3"), std::string::npos);
  // The stamp is the clock in whole seconds: 1'700'000'000.5 loses its half.
  for (const auto& a : earned) EXPECT_EQ(Js::whole(s.achievements, a.id), 1'700'000'000);
  EXPECT_EQ(Achievements::done_count(s), 3);
  // Each earned row adds one percentage point: 1 + 3 * 0.01 = 1.03.
  EXPECT_DOUBLE_EQ(Achievements::bonus(s), 1.03);
  EXPECT_TRUE(Achievements::check(s).empty());  // earned once
  EXPECT_EQ(s.gems, 5);
}

// Two rows stay below the point where lines are merged, so each is named in its own entry, in
// table order. Three rows, as in the test above, share one.
TEST_F(AchievementsTest, TwoAtOnceWriteALineEach) {
  s.lifetime["taps"] = 1000;
  s.lifetime["gold"] = 1e6;
  EXPECT_EQ(ids(Achievements::check(s)), (std::vector<std::string>{"busy_hands", "full_coffers"}));
  EXPECT_EQ(chronicle_kinds(), (std::vector<std::string>{"achievement", "achievement"}));
  EXPECT_NE(Js::text(s.chronicle[0], "text").find("Busy hands"), std::string::npos);
  EXPECT_NE(Js::text(s.chronicle[1], "text").find("Full coffers"), std::string::npos);
  EXPECT_EQ(s.gems, 3);
}

// An older save has earned rows but no rewards_v stamp. The first pay_earlier pays for both rows,
// 10 Amber together, and later calls return 0. The check that follows must not pay them again
// either, since they are already recorded.
TEST_F(AchievementsTest, BackPayForAnOlderSaveHappensOnce) {
  s.achievements["treasury"] = 5;
  s.achievements["founder"] = 6;
  EXPECT_EQ(Achievements::pay_earlier(s), 10);
  EXPECT_EQ(s.gems, 10);
  EXPECT_EQ(Achievements::pay_earlier(s), 0);
  Achievements::check(s);
  EXPECT_EQ(s.gems, 10);
  // Through a save and load the version stays, so nothing is paid twice.
  GameState loaded = GameState::from_dict(s.to_dict());
  EXPECT_EQ(Achievements::pay_earlier(loaded), 0);
  EXPECT_EQ(loaded.gems, 10);
}

TEST_F(AchievementsTest, AchievementsSurviveResetsAndAdvances) {
  add_villagers(1);
  Achievements::check(s);
  // Every building of the first age needs a level before the village may advance.
  for (const auto& b : Defs::BUILDINGS)
    if (b.age == 0) *s.level_ptr(b.id) = 1;
  ASSERT_TRUE(Prestige::advance(s));
  EXPECT_TRUE(Achievements::is_done(s, "first_hire"));
  // Only age_1 is returned: first_hire was kept through the advance, so it isn't earned a second
  // time.
  EXPECT_EQ(ids(Achievements::check(s)), std::vector<std::string>{"age_1"});
}

TEST_F(AchievementsTest, MaskingHidesAgesAheadAndTheColonyRows) {
  s.age = 1;
  struct Case {
    const char* id;
    bool use_desc;
    const char* shown;
  };
  const Case cases[] = {
      {"age_1", false, "Bronze Age"},    {"age_3", false, "???"},
      {"age_3", true, "Reach the ???."}, {"age_9", false, "To the stars"},
      {"age_9", true, "Reach the ???."}, {"founder", true, "???"},
      {"star_network", false, "???"},    {"builder", true, "Build 100 buildings."},
  };
  for (const Case& c : cases) {
    const AchievementRow& a = row(c.id);
    EXPECT_EQ(Achievements::masked(s, a, c.use_desc ? a.desc : a.name), c.shown) << c.id;
  }
  s.age = 9;
  EXPECT_FALSE(Achievements::is_secret(s, row("founder")));
  EXPECT_EQ(Achievements::masked(s, row("founder"), row("founder").desc), "Found your first colony.");
  s.age = 1;
  s.achievements["age_3"] = 1;  // earned rows show as they are
  EXPECT_EQ(Achievements::masked(s, row("age_3"), row("age_3").name), "Medieval Age");
}

// The description follows the current age, so the same kind of row says Shells in age 0 and
// Stardust in age 9.
TEST_F(AchievementsTest, DescribeUsesTheAgesWordForGold) {
  EXPECT_EQ(Achievements::describe(s, row("full_coffers")), "Earn a million Shells in total.");
  s.age = 9;
  EXPECT_EQ(Achievements::describe(s, row("treasury")), "Earn a billion Stardust in total.");
}

TEST_F(AchievementsTest, ClosestSkipsSecretRowsAndBreaksTiesByTable) {
  s.colonies = 4;  // founder met and star_network at 0.8, both secret before the last age
  s.lifetime["taps"] = 500;
  const auto near = Achievements::closest(s, 3);
  // first_hire (1 of 2) and busy_hands (500 of 1000) both stand at 0.5, and the earlier row in the
  // table goes first.
  EXPECT_EQ(ids(near), (std::vector<std::string>{"first_hire", "busy_hands", "full_house"}));
  EXPECT_EQ(Achievements::closest(s, 0).size(), 0u);
  // A count above the number of candidates returns them all: 20 rows less the 2 secret ones.
  EXPECT_EQ(Achievements::closest(s, 100).size(), 18u);
  // Earned rows are left out of closest, which is what clears the way for founder at 1.0 and
  // star_network at 0.8.
  s.age = 9;  // the age rows are met too: mark them earned to see the colony rows
  for (const char* id : {"age_1", "age_3", "age_5", "age_7", "age_9"}) s.achievements[id] = 1;
  EXPECT_EQ(ids(Achievements::closest(s, 2)), (std::vector<std::string>{"founder", "star_network"}));
}

TEST_F(AchievementsTest, RewardTexts) {
  EXPECT_EQ(Achievements::reward_text(row("first_hire")), "1 Amber, +1% production");
  // A row with a trophy gets the trophy's name as a third part.
  EXPECT_EQ(Achievements::reward_text(row("architect")), "5 Amber, +1% production, Builder's flag");
}

// A trophy shows when its achievement is earned and its switch isn't off. The switch is kept in
// settings, which is why it outlives both a prestige and a save.
TEST_F(AchievementsTest, TrophiesFollowTheAchievementAndTheSwitch) {
  EXPECT_FALSE(Achievements::trophy_on(s, "banner"));
  Achievements::set_trophy(s, "banner", true);  // not earned: the switch does nothing
  EXPECT_FALSE(Achievements::trophy_on(s, "banner"));
  add_villagers(4);
  Achievements::check(s);
  EXPECT_TRUE(Achievements::trophy_on(s, "banner"));
  Achievements::set_trophy(s, "banner", false);
  EXPECT_FALSE(Achievements::trophy_on(s, "banner"));
  // Off through a reset and through saving and loading.
  s.run_max_gold = 3000;
  ASSERT_EQ(Prestige::do_prestige(s), 1);
  EXPECT_FALSE(Achievements::trophy_on(s, "banner"));
  GameState loaded = GameState::from_dict(s.to_dict());
  EXPECT_FALSE(Achievements::trophy_on(loaded, "banner"));
  Achievements::set_trophy(loaded, "banner", true);
  EXPECT_TRUE(Achievements::trophy_on(loaded, "banner"));
  EXPECT_FALSE(Achievements::trophy_on(loaded, "no_such_trophy"));
  // A damaged switch record reads as every trophy on, and is replaced by the next switch.
  loaded.settings["trophies"] = "broken";
  EXPECT_TRUE(Achievements::trophy_on(loaded, "banner"));
  Achievements::set_trophy(loaded, "banner", false);
  // The new record holds just the trophy that was switched; the others have no entry.
  EXPECT_EQ(loaded.settings["trophies"], (Json{{"banner", false}}));
}

TEST_F(AchievementsTest, MastersTitleAtLevelSixty) {
  VillagerRecord& v = s.villagers[0];
  *v.xp_ptr("combat") = Simulation::xp_at(59);
  // Set by hand so that the achievement is in place for both levels. Only the step from 59 to 60
  // then changes the title, and the last switch shows that the trophy is needed as well.
  s.achievements["master"] = 1;
  EXPECT_EQ(Achievements::villager_title(s, v, "Knight"), "the Knight");
  *v.xp_ptr("combat") = Simulation::xp_at(60);
  EXPECT_EQ(Achievements::villager_title(s, v, "Knight"), "the Master Knight");
  Achievements::set_trophy(s, "master_title", false);
  EXPECT_EQ(Achievements::villager_title(s, v, "Knight"), "the Knight");
}

}  // namespace
}  // namespace tarrowen
