/*
 * Checks the wording the shell shows the player: load notices, counts, statistics rows,
 * achievement announcements, dates, goal numbers, the feedback mail link and the celebration's
 * reward line. The functions under test are static, so each test hands in plain values or a fresh
 * GameState and compares the returned text in full, down to commas and full stops. Time zone
 * offsets are passed in as a function from an instant to seconds, which keeps the dates
 * independent of the machine the tests run on. A deliberate change of wording has to be made here
 * as well.
 */
#include "shell/shell_texts.hpp"

#include <gtest/gtest.h>

#include "core/game_state.hpp"
#include "shell/celebration_card.hpp"

namespace tarrowen {
namespace {

// Which save was loaded, from when, and where the file not used is kept.
TEST(ShellText, ALoadNoticeSaysWhatWasLoadedAndWhatWasKept) {
  const int64_t noon = 1'767'182'640;  // 31 Dec 2025, 12:04 UTC
  // An offset of zero for any instant, so the expected 12:04 holds in every time zone.
  const auto utc = [](int64_t) { return int64_t{0}; };
  struct Case {
    // The values are filled in by position: the file loaded, its time, the file kept aside, and
    // whether the kept file comes from a newer version. The first two false cases differ just in
    // the file loaded: save.1.json is told as a backup, save.tmp as the player's own save. An
    // empty name means nothing could be loaded, and its time of 0 must not turn up as a date.
    GameManager::LoadNotice notice;
    const char* told;
  } cases[] = {
      {{"save.1.json", noon, "save.damaged.json", false},
       "Your last save could not be read, so the village was loaded from the backup of 31 Dec 2025, 12:04. "
       "The unread file is kept as save.damaged.json in the save folder."},
      {{"save.tmp", noon, "save.damaged.json", false},
       "Your last save could not be read, so the village was loaded from your save of 31 Dec 2025, 12:04. "
       "The unread file is kept as save.damaged.json in the save folder."},
      {{"", 0, "save.damaged.json", false},
       "Your last save could not be read and no backup could be used, so a new village was started. "
       "The unread file is kept as save.damaged.json in the save folder."},
      {{"save.json", noon, "save.newer.json", true},
       "Your last save of 31 Dec 2025, 12:04 comes from a newer version of Tarrowen. It was loaded as well "
       "as "
       "this version can, and the original is kept as save.newer.json in the save folder."},
      {{"save.2.json", noon, "save.newer.json", true},
       "Your last save comes from a newer version of Tarrowen, so the village was loaded from the backup of "
       "31 Dec 2025, 12:04. The newer file is kept as save.newer.json in the save folder."},
  };
  for (const Case& c : cases) EXPECT_EQ(ShellText::load_notice(c.notice, utc), QString::fromUtf8(c.told));
}

TEST(ShellText, CountsFollowThePluralRule) {
  EXPECT_EQ(ShellText::count(1, "crown", "crowns"), QStringLiteral("1 crown"));
  EXPECT_EQ(ShellText::count(2, "crown", "crowns"), QStringLiteral("2 crowns"));
  EXPECT_EQ(ShellText::count(0, "villager", "villagers"), QStringLiteral("0 villagers"));
  GameState s;  // one villager, nothing claimed
  // One crown next to zero perks puts the singular and the plural into the same row below.
  s.prestige_claimed = 1;
  const auto rows = ShellText::stats_rows(s);
  // An assertion that stops the test, because the lines after it index rows 0 to 3.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].second, QString());  // nothing produced yet
  EXPECT_EQ(rows[1].second, QStringLiteral("0 actions, 0 taps, 0 buildings built"));
  EXPECT_EQ(rows[2].second, QStringLiteral("Age 1 of 10, 1 crown earned, 0 crown perks chosen"));
  EXPECT_EQ(rows[3].second, QStringLiteral("0 of 90 discoveries, 0 Amber in hand"));
  s.lifetime["taps"] = 1;
  s.lifetime["wood"] = 1500;
  EXPECT_EQ(ShellText::stats_rows(s)[1].second, QStringLiteral("0 actions, 1 tap, 0 buildings built"));
  // Wood is worded as Sticks in this state, and 1500 is shortened to 1.50K.
  EXPECT_EQ(ShellText::stats_rows(s)[0].second, QStringLiteral("1.50K Sticks"));
  // The import row says 0 crowns while prestige_claimed is 1 and the statistics say 1 crown
  // earned: the two texts do not read the same figure.
  EXPECT_EQ(ShellText::import_row(s).second, QStringLiteral("Stone Age, 0 crowns, 1 villager"));
}

TEST(ShellText, AnnouncementsForOneTwoAndThree) {
  Achievements::AchievementRow a{
      .id = "a", .name = "Busy hands", .desc = "", .need = 1, .amber = 2, .trophy = ""};
  Achievements::AchievementRow b{
      .id = "b", .name = "First roof", .desc = "", .need = 1, .amber = 1, .trophy = ""};
  Achievements::AchievementRow c{
      .id = "c", .name = "Deep mine", .desc = "", .need = 1, .amber = 3, .trophy = ""};
  // The Amber is summed over the list: 2, then 2 + 1 = 3, then 2 + 1 + 3 = 6. One or two names are
  // spelled out; three give way to a count.
  EXPECT_EQ(ShellText::announcement({a}), QStringLiteral("Busy hands: +2 Amber"));
  EXPECT_EQ(ShellText::announcement({a, b}), QStringLiteral("Busy hands and First roof: +3 Amber"));
  EXPECT_EQ(ShellText::announcement({a, b, c}), QStringLiteral("3 achievements unlocked: +6 Amber"));
}

TEST(ShellText, DatesUseTheOffsetInForceAtThatInstant) {
  // 00:30 UTC on 1 January 2024, seen 60 minutes behind UTC.
  const int64_t t = 1'704'069'000;
  // 00:30 less 3600 seconds is 23:30 the evening before, so the day, the month and the year all
  // change.
  EXPECT_EQ(ShellText::date(t, [](int64_t) { return int64_t{-3600}; }), QStringLiteral("31 Dec 2023"));
  EXPECT_EQ(ShellText::date(t, [](int64_t) { return int64_t{0}; }), QStringLiteral("1 Jan 2024"));
  // The offset is asked for the earning time itself, not for today.
  int64_t asked = 0;
  // The lambda stores the instant it is asked about; the date text itself does not matter here.
  ShellText::date(t, [&asked](int64_t u) {
    asked = u;
    return int64_t{0};
  });
  EXPECT_EQ(asked, t);
}

TEST(ShellText, GoalNumbersAreGroupedBelowAMillion) {
  // The fraction is cut off, not rounded: rounding 999,999.9 would show a million in the grouped
  // form, which belongs to smaller numbers.
  EXPECT_EQ(ShellText::goal_num(999'999.9), QStringLiteral("999,999"));
  EXPECT_EQ(ShellText::goal_num(1'000'000), QStringLiteral("1.00M"));
}

TEST(ShellText, TheFeedbackMailIsEncoded) {
  GameState s;
  // Spaces, commas and line breaks in the subject and body are percent-encoded (%20, %2C, %0D%0A),
  // while the address stays as given. The body opens with two line breaks, which leaves room to
  // write above the details.
  EXPECT_EQ(
      ShellText::feedback_mail(s, "a@b.c", "1.2", "Debian"),
      QStringLiteral("mailto:a@b.c?subject=Tarrowen%20feedback&body=%0D%0A%0D%0A---%0D%0AVersion%201.2%2C%20"
                     "Debian%2C%20age%201%2C%200%20crowns%2C%201%20villager"));
}

TEST(Celebration, RewardLines) {
  // The closing sentence is the same for each reward, so the cases differ in what comes before it.
  // With no crowns and no production bonus, nothing but the Amber is named.
  const QString tail = QStringLiteral(". Your villagers came along, ready to learn their trades anew.");
  EXPECT_EQ(Celebration::reward_line("Amber", 0, false), QStringLiteral("+5 Amber") + tail);
  EXPECT_EQ(Celebration::reward_line("Amber", 1, false),
            QStringLiteral("+5 Amber, +1 crown (each makes everything 10% faster)") + tail);
  EXPECT_EQ(Celebration::reward_line("Amber", 2, false),
            QStringLiteral("+5 Amber, +2 crowns (each makes everything 10% faster)") + tail);
  EXPECT_EQ(Celebration::reward_line("Amber", 0, true),
            QStringLiteral("+5 Amber, +10% production for good") + tail);
}

}  // namespace
}  // namespace tarrowen
