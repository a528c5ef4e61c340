/*
 * Checks the village news from its pure helpers up to the live screen. News::Watch runs over a
 * bare GameState at hand-picked times, and what it files is read back through Notices::entries.
 * The watch reports changes between passes, so each state change needs a pass of its own. The last
 * test drives a real MainScreen, where filed notices raise the bell's badge and opening the sheet
 * clears it.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTest>

#include "core/game_state.hpp"
#include "core/notices.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/tick.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "shell/main_screen.hpp"
#include "shell/news_feed.hpp"
#include "shell/news_sheet.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/top_bar.hpp"
#include "shell_env.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_ms;

constexpr int64_t T0 = 1'700'000'000;

// One entry takes 84, so six take 6 × 84 = 504. Ten would take 840 and are held to 520, and an
// empty list keeps the height of one entry.
TEST(News, SheetHeightFollowsTheEntriesUpToItsCap) {
  EXPECT_EQ(News::sheet_min_height(0), 84);
  EXPECT_EQ(News::sheet_min_height(1), 84);
  EXPECT_EQ(News::sheet_min_height(6), 504);
  EXPECT_EQ(News::sheet_min_height(10), 520);
}

TEST(News, AStoreThatFillsAgainWithinHalfAnHourFilesOnce) {
  GameState s;
  const size_t wood = static_cast<size_t>(Defs::resource_index("wood"));
  const double cap = Simulation::cap(s, "wood");
  News::Watch w;
  w.pass(s, T0);  // the first pass records only
  auto fulls = [&s] {
    int n = 0;
    for (const Json& e : Notices::entries(s)) n += Js::text(e, "k") == "full";
    return n;
  };
  s.resources[wood] = cap;
  w.pass(s, T0 + 1);
  EXPECT_EQ(fulls(), 1);
  s.resources[wood] = 0;
  // Emptying the store marks its entry as done but leaves it in the list, so entry 0 can still be
  // read.
  w.pass(s, T0 + 2);
  EXPECT_TRUE(Notices::done(s, Notices::entries(s)[0]));
  s.resources[wood] = cap;
  // This is 599 s after the entry was filed, inside the 1800 s window, so the count and the filing
  // time both stay as they were.
  w.pass(s, T0 + 600);
  EXPECT_EQ(fulls(), 1);
  EXPECT_EQ(Js::whole(Notices::entries(s)[0], "t"), T0 + 1);
  s.resources[wood] = 0;
  // The watch must see the store empty before it can count as filling again. The next pass comes
  // 1900 s after T0 + 1, past the half hour, so the entry's time moves on.
  w.pass(s, T0 + 1900);
  s.resources[wood] = cap;
  w.pass(s, T0 + 1901);
  EXPECT_EQ(fulls(), 1);  // a fresh one in the old one's place
  EXPECT_EQ(Js::whole(Notices::entries(s)[0], "t"), T0 + 1901);
}

TEST(News, ConditionsHoldingAtTheFirstPassAreNoNews) {
  GameState s;
  const size_t wood = static_cast<size_t>(Defs::resource_index("wood"));
  s.resources[wood] = Simulation::cap(s, "wood");
  News::Watch w;
  EXPECT_TRUE(w.fresh());
  w.pass(s, T0);
  EXPECT_FALSE(w.fresh());
  for (const Json& e : Notices::entries(s)) EXPECT_NE(Js::text(e, "k"), "full");
}

TEST(News, AwayNewsListsThreeGainsGoldFirstAndTheSpecialtyChoices) {
  GameState s;
  AwaySummary a;
  a.seconds = 3600;
  a.elapsed = 7200;
  // Ore is dropped as a loss, gold moves to the front, and herbs falls out as the fourth gain. The
  // 2 h come from elapsed (7200 s), not from seconds (3600).
  a.gains = {{"wood", 12}, {"ore", -3}, {"fish", 4}, {"gold", 1500}, {"herbs", 2}};
  a.specs = {"Mira"};
  News::away_notices(s, a, T0);
  const Json& list = Notices::entries(s);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(Js::text(list[1], "k"), "away");
  EXPECT_EQ(Js::text(list[1], "text"), "Back after 2\u00A0h: +1.50K Shells, +12 Sticks, +4 Fish");
  EXPECT_EQ(Js::text(list[0], "key"), "spec:Mira");
  EXPECT_EQ(list[0].at("seen"), false);
  EXPECT_EQ(list[1].at("seen"), true);
  AwaySummary none;
  none.seconds = 120;
  EXPECT_EQ(News::away_text(s, none), QStringLiteral("Back after 2\u00A0min. Nothing came in this time."));
}

TEST(News, TheBadgeCountsUnseenNewsAndOpeningTheSheetClearsIt) {
  ScreenRig rig("news_sheet");
  MainScreen& m = *rig.screen;
  m.news().open();
  // min_h holds the scroller for the sheet's first frames.
  EXPECT_EQ(m.sheets().scroll()->height(), 84);
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Village news"));
  bool empty_line = false;
  for (const auto& e : m.overlay()->elements()) empty_line |= e.w->findChild<Label*>("news_empty") != nullptr;
  EXPECT_TRUE(empty_line);
  m.clear_overlay(false);

  for (int i = 0; i < 10; ++i)
    m.notice(QStringLiteral("surprise"), QStringLiteral("Visitor %1 left.").arg(i), "village");
  Badge* badge = test::TopBarProbe::bell_badge(*m.top_bar());
  // The badge keeps the true count. Only its text stops at 9+, while the accessible name still
  // says 10.
  EXPECT_EQ(badge->count(), 10);
  EXPECT_EQ(badge->text(), QStringLiteral("9+"));
  EXPECT_EQ(test::TopBarProbe::bell(*m.top_bar())->accessibleName(), QStringLiteral("Village news, 10 new"));
  QTest::mouseClick(test::TopBarProbe::bell(*m.top_bar()), Qt::LeftButton);
  EXPECT_EQ(m.sheets().scroll()->height(), 520);
  wait_ms(20);
  EXPECT_EQ(badge->count(), 0);
  EXPECT_FALSE(badge->isVisible());
  int rows = 0, fresh = 0;
  for (const auto& e : m.overlay()->elements()) {
    rows += static_cast<int>(e.w->findChildren<Panel*>("news_row").size());
    fresh += static_cast<int>(e.w->findChildren<Panel*>("news_new").size());
  }
  EXPECT_EQ(rows, 10);
  EXPECT_EQ(fresh, 10);  // this opening still shows them as new

  // "Show me" of a visitor entry closes the sheet and shows the Village page.
  m.show_page(Kit::PAGE_WORK);
  // The Work page was shown first, so landing on the Village page proves that go() changed it.
  NewsSheet(m).go(QStringLiteral("village"), QString());
  EXPECT_TRUE(m.overlay()->empty());
  EXPECT_EQ(m.current_page(), Kit::PAGE_VILLAGE);
  // A villager: its sheet, whose way back is the news list.
  m.news().open();
  // The first villager's name is handed over, which is why the expected title is that of index 0.
  NewsSheet(m).go(QStringLiteral("villager"), QString::fromStdString(rig.gm.state.villagers.front().name));
  EXPECT_EQ(m.sheet_title(), VillagerInfo::title_of(rig.gm.state, 0));
  m.back();
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Village news"));
  // A villager who is gone: the overlay closes.
  m.news().open();
  NewsSheet(m).go(QStringLiteral("villager"), QStringLiteral("Nobody"));
  EXPECT_TRUE(m.overlay()->empty());
}

}  // namespace
}  // namespace tarrowen
