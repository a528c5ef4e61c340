/*
 * Checks how developer arguments become a map of strings and how that map then shapes a village or
 * a screen. DevArgs::parse builds the Record, small readers such as start_page and sheet_index
 * interpret single entries, and apply_demo rewrites the state of a GameManager. Tests that pass a
 * Record to a ScreenRig let events run for a few milliseconds before they look at the overlay, the
 * sheet title or the toast.
 */
#include "shell/dev_args.hpp"

#include <gtest/gtest.h>

#include "core/notices.hpp"
#include "core/prestige.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/tick.hpp"
#include "core/xp.hpp"
#include "pages/work/job_sheet.hpp"
#include "shell/top_bar.hpp"
#include "shell_env.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {
namespace {

TEST(DevArgs, ParsesKeysAndValuesAndReadsNothingInRelease) {
  const QStringList args = {"--demo", "--era=3", "page=2", "--era=5", "--shot=/tmp/a=b.png"};
  const DevArgs::Record r = DevArgs::parse(args, true);
  // A key without "=" is stored as "true", so flags and values share one map.
  EXPECT_EQ(r.at("demo"), "true");
  EXPECT_EQ(r.at("era"), "5");  // a later one wins
  // The leading dashes are optional: "page=2" gives the same key as "--page=2" would.
  EXPECT_EQ(r.at("page"), "2");
  EXPECT_EQ(r.at("shot"), "/tmp/a=b.png");  // split at the first "=" only
  EXPECT_TRUE(DevArgs::parse(args, false).empty());
}

TEST(DevArgs, StartPageAndNumbersAreClamped) {
  struct Case {
    const char* page;
    int want;
  };
  // Numbers outside 0 to 2 go to the nearer end, so "9" gives 2 and "-3" gives 0. Text that is no
  // number counts as 0, and so does the "true" of a bare flag.
  for (const Case& c : {Case{"9", 2}, Case{"-3", 0}, Case{"word", 0}, Case{"1", 1}, Case{"true", 0}})
    EXPECT_EQ(DevArgs::start_page({{"page", c.page}}), c.want) << c.page;
  EXPECT_EQ(DevArgs::number("1.5"), 1.5);
  // NaN compares false with every bound, so a range check alone would let it through; it has to
  // become 0 here.
  EXPECT_EQ(DevArgs::number("nan"), 0.0);
  EXPECT_EQ(DevArgs::shot_frames({}), 40);
  // A wait of 0 is raised to one frame; the 40 applies only when the key is absent.
  EXPECT_EQ(DevArgs::shot_frames({{"wait", "0"}}), 1);
  // "sheet=N" is a villager's sheet; "sheet" alone the job sheet of the second villager.
  EXPECT_EQ(DevArgs::sheet_index({{"sheet", "2"}}), 2);
  // -1 means no villager's sheet was asked for.
  EXPECT_EQ(DevArgs::sheet_index({{"sheet", "true"}}), -1);
  EXPECT_EQ(DevArgs::sheet_index({}), -1);
  EXPECT_TRUE(DevArgs::job_sheet({{"sheet", "true"}}));
  // "0" is a valid villager index, so it must not be taken for a bare flag or for "off".
  EXPECT_FALSE(DevArgs::job_sheet({{"sheet", "0"}}));
}

TEST(DevArgs, DemoVillageAndItsModifiers) {
  test::app();
  GameManager gm(test::temp_folder("demo"));
  gm.start();
  const int64_t now = 1'700'000'000;
  ASSERT_TRUE(DevArgs::apply_demo(
      gm, {{"demo", "true"}, {"built", "true"}, {"rich", "true"}, {"stall", "true"}}, now));
  // The demo replaces the state in place, so the same call also switches saving off.
  EXPECT_FALSE(gm.saving_enabled);
  const GameState& s = gm.state;
  EXPECT_EQ(s.villagers.size(), 4u);
  EXPECT_EQ(s.villagers[3].name, "Mira");
  EXPECT_EQ(s.res("gold"), 380.0);
  EXPECT_EQ(s.res("fish"), 0.0);
  EXPECT_EQ(s.level("lab"), 6);
  EXPECT_EQ(s.max_villagers, 5);
  EXPECT_EQ(s.prestige_currency, 6);
  EXPECT_EQ(s.run_max_gold, 60000.0);
  EXPECT_FALSE(DevArgs::apply_demo(gm, {{"era", "3"}}, now));  // nothing without "demo"
}

TEST(DevArgs, EraIsClampedAndANegativeAwayMovesNothingIntoTheFuture) {
  test::app();
  GameManager gm(test::temp_folder("demo_era"));
  const int64_t now = 1'700'000'000;
  struct Case {
    const char* era;
    int age;
  };
  // One manager serves all the rows, so each call must set the age afresh: "x" comes after "3" and
  // still has to give 0.
  for (const Case& c : {Case{"-2", 0}, Case{"12", 9}, Case{"3", 3}, Case{"x", 0}}) {
    DevArgs::apply_demo(gm, {{"demo", "true"}, {"era", c.era}}, now);
    EXPECT_EQ(gm.state.age, c.age) << c.era;
  }
  // Taking -2 away from `now` would put the last save later than `now` and make the elapsed time
  // negative.
  DevArgs::apply_demo(gm, {{"demo", "true"}, {"away", "-2"}}, now);
  EXPECT_LE(gm.state.last_saved_unix, now);
  EXPECT_EQ(gm.away, nullptr);
  DevArgs::apply_demo(gm, {{"demo", "true"}, {"away", "1"}}, now);
  ASSERT_NE(gm.away, nullptr);
  EXPECT_TRUE(gm.away->preview);
  EXPECT_EQ(gm.away->seconds, Simulation::OFFLINE_CAP_SECONDS);  // capped at the offline cap
  // The call before left a preview in gm.away, so null here also shows that a new demo drops the
  // old one.
  DevArgs::apply_demo(gm, {{"demo", "true"}, {"away", "0"}}, now);
  EXPECT_EQ(gm.away, nullptr);  // too short to show
}

TEST(DevArgs, AwayShowsAPreviewCardThatIsNeverSeenAndZeroShowsNone) {
  // Counts the overlay's elements by object name; each comparison adds 0 or 1.
  auto cards = [](MainScreen& m) {
    int n = 0;
    for (const auto& e : m.overlay()->elements()) n += e.w->objectName() == QLatin1String("away_card");
    return n;
  };
  {
    test::ScreenRig rig("dev_away1", {{"demo", "true"}, {"away", "1"}});
    test::wait_ms(5);
    ASSERT_EQ(cards(*rig.screen), 1);
    ASSERT_NE(rig.gm.away, nullptr);
    EXPECT_TRUE(rig.gm.away->preview);
    EXPECT_EQ(rig.gm.away->seconds, Simulation::OFFLINE_CAP_SECONDS);
    rig.screen->clear_overlay(false);
    test::wait_ms(20);
    EXPECT_NE(rig.gm.away, nullptr);  // a preview never reports itself seen
  }
  {
    test::ScreenRig rig("dev_away0", {{"demo", "true"}, {"away", "0"}});
    test::wait_ms(5);
    EXPECT_EQ(cards(*rig.screen), 0);
  }
}

TEST(DevArgs, NewsFilesTheSampleAndOpensTheSheetUnlessBell) {
  {
    test::ScreenRig rig("dev_news", {{"news", "true"}});
    test::wait_ms(5);
    EXPECT_EQ(rig.screen->sheet_title(), QStringLiteral("Village news"));
    EXPECT_GE(Notices::entries(rig.gm.state).size(), 6u);
    EXPECT_TRUE(Notices::has_key(rig.gm.state, "full:wood"));
    // Mira is the fourth villager of the demo village. This rig runs without "demo", so the entry
    // about her counts as done.
    EXPECT_TRUE(Notices::done(rig.gm.state, Notices::entries(rig.gm.state)[0]));  // no "Mira" in this game
  }
  {
    test::ScreenRig rig("dev_news_bell", {{"news", "bell"}});
    test::wait_ms(5);
    EXPECT_TRUE(rig.screen->overlay()->empty());
    // The badge shows that "bell" still filed the entries and only left the sheet closed.
    EXPECT_GT(test::TopBarProbe::bell_badge(*rig.screen->top_bar())->count(), 0);
  }
}

TEST(DevArgs, SheetOpensTheSecondVillagersJobSheetAndTheLastNamedStaysOpen) {
  {
    // Both "stats" and "sheet" ask for a sheet; the title tells which one is left open. Index 1 is
    // the second villager.
    test::ScreenRig rig("dev_sheet", {{"demo", "true"}, {"stats", "true"}, {"sheet", "true"}});
    test::wait_ms(5);
    EXPECT_EQ(rig.screen->sheet_title(), Work::job_sheet_title(rig.gm.state, 1));
  }
  {
    // A new game has one villager: there is no second one to open.
    test::ScreenRig rig("dev_sheet_alone", {{"sheet", "true"}});
    test::wait_ms(5);
    EXPECT_TRUE(rig.screen->overlay()->empty());
  }
}

TEST(DevArgs, TheSweepsVillagesAreWhatTheyClaim) {
  test::app();
  GameManager gm(test::temp_folder("demo_kinds"));
  gm.start();
  const int64_t now = 1'700'000'000;
  ASSERT_TRUE(
      DevArgs::apply_demo(gm, {{"demo", "true"}, {"fresh", "true"}, {"era", "4"}, {"scale", "1.15"}}, now));
  EXPECT_EQ(gm.state.age, 4);
  // Compared with a default GameState instead of a fixed number, so a change to the starting
  // villagers does not break the test.
  EXPECT_EQ(gm.state.villagers.size(), GameState().villagers.size());  // a game just begun
  EXPECT_EQ(Js::num(gm.state.settings, "text_scale"), 1.15);

  ASSERT_TRUE(DevArgs::apply_demo(gm, {{"demo", "true"}, {"tiers", "true"}, {"full", "true"}}, now));
  ASSERT_EQ(gm.state.villagers.size(), 4u);
  // Villager t has tier t, so the four of them cover tiers 0 to 3, each with a best skill of level
  // 10 or more.
  for (int t = 0; t < 4; ++t) {
    const VillagerRecord& v = gm.state.villagers[size_t(t)];
    EXPECT_EQ(v.tier, t);
    EXPECT_GE(Simulation::level_for_xp(Simulation::best_xp(v)), 10) << v.name;
  }
  EXPECT_EQ(gm.state.res("wood"), Simulation::cap(gm.state, "wood"));

  // Runs through the last age too: "ready" must make can_advance true even at AGE_COUNT - 1.
  for (int age = 0; age < Defs::AGE_COUNT; ++age) {
    ASSERT_TRUE(
        DevArgs::apply_demo(gm, {{"demo", "true"}, {"ready", "true"}, {"era", std::to_string(age)}}, now));
    EXPECT_TRUE(Prestige::can_advance(gm.state)) << "age " << age;
  }
}

TEST(DevArgs, EverySheetTheSweepOpensOpens) {
  // `toast` marks a row whose result is looked for in live_toast() and not in the overlay.
  struct Case {
    DevArgs::Record args;
    bool toast = false;
  };
  const std::vector<Case> cases = {
      {{{"hire", "true"}}},
      {{{"reveal", "3"}}},
      {{{"building", "dock"}}},
      {{{"restart", "true"}}},
      {{{"prompt", "true"}}},
      {{{"info", "true"}}},
      {{{"ranking", "true"}}},
      {{{"try", "true"}}},
      {{{"ready", "true"}, {"advance", "true"}}},
      {{{"reset", "true"}, {"rich", "true"}}},
      {{{"toast", "wrapped"}}, true},
  };
  for (const Case& c : cases) {
    DevArgs::Record args = c.args;
    // "demo" goes into the copy only, so c.args.begin() below still names one of the row's own
    // keys in a failure message.
    args["demo"] = "true";
    test::ScreenRig rig("dev_sheets", args);
    test::wait_ms(5);
    const std::string name = c.args.begin()->first;
    if (c.toast)
      EXPECT_NE(rig.screen->live_toast(), nullptr) << name;
    else
      EXPECT_FALSE(rig.screen->overlay()->empty()) << name;
  }
}

}  // namespace
}  // namespace tarrowen
