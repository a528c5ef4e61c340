/*
 * Tests the card that greets a player after time away, from its wording up to clicks on a running
 * screen. The first two tests call AwayText on plain values; the others build a ScreenRig and look
 * for widgets on its overlay by object name. What ties the latter together is gm.away: it holds
 * the summary while its card is open and turns null once the card has been seen, except for a
 * preview. Several checks therefore come after a wait that lets events run.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>

#include "core/notices.hpp"
#include "core/perks.hpp"
#include "core/save_system.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/rates.hpp"
#include "pages/village/goal.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/welcome_back_card.hpp"
#include "shell_env.hpp"
#include "support/sound_log.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_ms;

// Sets seconds and elapsed alike. Each call makes a new object, and comparing the results compares
// pointers, so a test has to keep the summary it hands out to recognise it later.
GameManager::Away summary(int64_t seconds) {
  AwaySummary a;
  a.seconds = seconds;
  a.elapsed = seconds;
  a.gains = {{"gold", 120}, {"wood", 30}};
  return std::make_shared<const AwaySummary>(a);
}

// Adds one for each element whose own widget has the card's object name, so other things on the
// overlay don't count.
int cards(MainScreen& m) {
  int n = 0;
  for (const auto& e : m.overlay()->elements()) n += e.w->objectName() == QLatin1String("away_card");
  return n;
}

TEST(WelcomeBack, PaceLines) {
  // Exactly half has its own wording; the other paces are given in percent, so 0.6 reads as 60%.
  EXPECT_EQ(AwayText::pace(0.5), QStringLiteral("a relaxed half pace"));
  EXPECT_EQ(AwayText::pace(0.6), QStringLiteral("60% of their usual pace"));
  EXPECT_EQ(AwayText::pace(0.75), QStringLiteral("75% of their usual pace"));
  GameState s;
  AwaySummary a;
  // 28'800 s / 3600 = 8 h. The capped note names these hours, the uncapped one leaves them out.
  a.seconds = 28'800;
  a.capped = true;
  EXPECT_TRUE(AwayText::pace_note(s, a).startsWith(QStringLiteral(
      "Your villagers worked for 8\u00A0h at a relaxed half pace, then put their feet up. The Long shift")));
  a.capped = false;
  EXPECT_EQ(AwayText::pace_note(s, a), QStringLiteral("Your villagers kept working at a relaxed half pace."));
}

TEST(WelcomeBack, UsedAndStoresNotes) {
  GameState s;
  AwaySummary a;
  // Negative gains are materials used up. Five kinds are enough for the line to end in "and
  // more."; with nothing in full, the stores note stays empty.
  a.gains = {{"wood", -1}, {"ore", -2}, {"fish", -3}, {"herbs", -4}, {"bars", -5}};
  EXPECT_TRUE(AwayText::used_line(s, a).endsWith(QStringLiteral(" and more.")));
  EXPECT_EQ(AwayText::stores_note(s, a), QString());
  a.full = {{"wood", 60}, {"ore", 120}, {"fish", 180}, {"herbs", 240}};
  EXPECT_TRUE(AwayText::stores_note(s, a).contains(QStringLiteral(" and more. Spend")));
  AwaySummary still;
  EXPECT_TRUE(AwayText::stores_note(s, still).startsWith(QStringLiteral("Nobody had work")));
  // The summary is unchanged and only the stock grows, so the note must also read the state it is
  // given, not just the summary.
  s.resources[1] = 1e12;
  EXPECT_TRUE(AwayText::stores_note(s, still).startsWith(QStringLiteral("Your stores were full")));
}

TEST(WelcomeBack, TooShortIsSeenAtOnceAndOneSummaryGivesOneCard) {
  ScreenRig rig("away_card");
  MainScreen& m = *rig.screen;
  test::SoundLog sounds;
  wait_ms(5);
  // Sweeps away whatever start-up laid on the overlay, so the empty() checks and counts below
  // concern only this test's summaries.
  m.clear_overlay(false);

  // 59 s and 60 s sit on either side of the limit: the first is dropped without a card, the second
  // gets one.
  auto short_one = summary(59);
  rig.gm.away = short_one;
  m.on_offline(short_one);
  EXPECT_EQ(rig.gm.away, nullptr);
  EXPECT_TRUE(m.overlay()->empty());

  auto a = summary(60);
  rig.gm.away = a;
  const size_t news = Notices::entries(rig.gm.state).size();
  m.on_offline(a);
  m.on_offline(a);  // the signal and the start-up call
  EXPECT_EQ(cards(m), 1);
  EXPECT_EQ(Notices::entries(rig.gm.state).size(), news + 1);
  EXPECT_EQ(std::count(sounds.ids.begin(), sounds.ids.end(), "offline"), 1);
  // Showing the card is not enough to count as seen; the same pointer stays in place until the
  // card is closed.
  EXPECT_EQ(rig.gm.away, a);

  // Collect clears the card and the summary is seen.
  Button* collect = nullptr;
  for (const auto& e : m.overlay()->elements())
    if (auto* b = e.w->findChild<Button*>("away_collect")) collect = b;
  ASSERT_NE(collect, nullptr);
  QTest::mouseClick(collect, Qt::LeftButton);
  EXPECT_TRUE(m.overlay()->empty());
  EXPECT_EQ(std::count(sounds.ids.begin(), sounds.ids.end(), "collect"), 1);
  // The overlay is empty right after the click, but gm.away is checked only after events have had
  // time to run.
  wait_ms(400);
  EXPECT_EQ(rig.gm.away, nullptr);
}

// A comeback greets with the boost, then where the village stands and its next goal in one sentence.
TEST(WelcomeBack, AComebackSaysWhereTheVillageIsAndItsNextGoal) {
  ScreenRig rig("away_comeback");
  MainScreen& m = *rig.screen;
  wait_ms(5);
  m.clear_overlay(false);
  AwaySummary a;
  a.seconds = a.elapsed = 3 * 86400;
  a.gains = {{"gold", 120}};
  a.comeback = true;
  rig.gm.state.boost_left = 1800;
  auto away = std::make_shared<const AwaySummary>(a);
  rig.gm.away = away;
  m.on_offline(away);
  Label* where = nullptr;
  for (const auto& e : m.overlay()->elements())
    if (auto* l = e.w->findChild<Label*>("away_where")) where = l;
  ASSERT_NE(where, nullptr);
  const GameState& s = rig.gm.state;
  const Simulation::Amounts rates = Simulation::net_rates(s);
  const std::string goal = next_goal_text(s, rates, goal_option(s, rates));
  // Every text ends with an empty string, so without this check the endsWith() below would pass
  // even with no goal.
  ASSERT_FALSE(goal.empty());
  EXPECT_TRUE(where->text().startsWith(QStringLiteral("You are in ")));
  EXPECT_TRUE(where->text().endsWith(QString::fromStdString(goal))) << where->text().toStdString();
}

TEST(WelcomeBack, TheBackKeyAlsoReportsTheCardSeenAndAPreviewNever) {
  ScreenRig rig("away_back");
  MainScreen& m = *rig.screen;
  wait_ms(5);
  auto a = summary(600);
  rig.gm.away = a;
  m.on_offline(a);
  m.back();
  wait_ms(400);
  EXPECT_EQ(rig.gm.away, nullptr);

  // The summary behind the pointer is const, so it is copied to set the preview flag and then
  // shared anew.
  AwaySummary p = *summary(600);
  p.preview = true;
  auto preview = std::make_shared<const AwaySummary>(p);
  rig.gm.away = preview;
  m.on_offline(preview);
  m.clear_overlay(false);
  wait_ms(50);
  EXPECT_EQ(rig.gm.away, preview);
}

TEST(WelcomeBack, AWaitingSummaryShowsRightAfterStartUp) {
  ScreenRig rig("away_start");
  // Set before rebuild() and with no on_offline() call, so the card can only come from the
  // start-up path.
  rig.gm.away = summary(7200);
  rig.rebuild();
  wait_ms(5);
  EXPECT_EQ(cards(*rig.screen), 1);
}

TEST(WelcomeBack, ASaveFromTwoHoursAgoGreetsWithTheCatchUpsGains) {
  testing::FakeEnv clock;  // the rig's own clock takes over below; this one only dates the save
  ScreenRig rig("away_blackbox", [&clock](const std::filesystem::path& folder) {
    GameState s;
    // With FakeEnv's default time this is 1'700'000'000 - 7200 = 1'699'992'800. The exact 7200
    // expected below relies on the rig's clock starting at that same time.
    s.last_saved_unix = static_cast<int64_t>(clock.now) - 7200;
    ASSERT_TRUE(SaveSystem::save_game(s, folder));
  });
  MainScreen& m = *rig.screen;
  wait_ms(5);
  ASSERT_NE(rig.gm.away, nullptr);
  EXPECT_EQ(rig.gm.away->elapsed, 7200);
  ASSERT_EQ(cards(m), 1);
  Label* time = nullptr;
  int cells = 0;
  for (const auto& e : m.overlay()->elements()) {
    if (auto* l = e.w->findChild<Label*>("away_time")) time = l;
    cells += static_cast<int>(e.w->findChildren<Panel*>("away_cell").size());
  }
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->text(), QStringLiteral("You were away for 2\u00A0h"));
  {
    // Squeezed so that the line could end after the number, the number goes down with its unit.
    QTextLayout layout(time->text(), time->font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    // Wide enough for the text up to the "2" plus one pixel, but not for the unit. An ordinary
    // space would leave "h" alone on the last line; the no-break space takes "2" down with it.
    const qreal width =
        QFontMetricsF(time->font()).horizontalAdvance(QStringLiteral("You were away for 2")) + 1;
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines << time->text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    EXPECT_EQ(lines.back(), QStringLiteral("2\u00A0h")) << lines.join(QLatin1Char('|')).toStdString();
  }
  int made = 0;
  // Gold and losses get no cell, so only positive gains of other resources are counted and
  // compared with the cells found.
  for (const auto& [r, n] : rig.gm.away->gains) made += r != "gold" && n > 0;
  EXPECT_GT(made + (rig.gm.away->gain("gold") > 0), 0);
  EXPECT_EQ(cells, made);
  for (const auto& e : m.overlay()->elements())
    if (auto* b = e.w->findChild<Button*>("away_collect")) QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(m.overlay()->empty());
  wait_ms(400);
  EXPECT_EQ(rig.gm.away, nullptr);
}

TEST(WelcomeBack, TheReminderQuestionComesOnceAndNoThanksSwitchesReminders) {
  ScreenRig rig("away_question");
  MainScreen& m = *rig.screen;
  WelcomeBackCard::ask_notifications(m);
  // The question is marked as asked as soon as it opens, before any answer.
  EXPECT_TRUE(Js::flag(rig.gm.state.settings, "notif_asked"));
  EXPECT_EQ(m.sheet_title(), QStringLiteral("A note when they stop working?"));
  const std::vector<QAbstractButton*> rows = test::overlay_rows(m);
  ASSERT_EQ(rows.size(), 2u);
  rows[1]->click();
  // The fallback is true, so this passes only if the click really stored false.
  EXPECT_FALSE(Js::flag(rig.gm.state.settings, "notifications", true));
  EXPECT_TRUE(m.overlay()->empty());
}

}  // namespace
}  // namespace tarrowen
