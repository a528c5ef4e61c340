/*
 * Opens the achievements sheet on prepared game states and reads its rows, figures, bars and
 * trophy switches back through their object names. The state has to be prepared before the sheet
 * opens, because opening checks for newly earned achievements and the tests then read the rows as
 * they stand. Small helpers find the panel, a row in it and a label in that row. The trophy test
 * also closes and reopens the sheet and loads the save, to show that a switch keeps its position.
 */
#include <gtest/gtest.h>

#include "core/achievements.hpp"
#include "core/save_system.hpp"
#include "shell/achievements_panel.hpp"
#include "shell/main_screen.hpp"
#include "shell/settings_switch.hpp"
#include "shell_env.hpp"
#include "ui/thin_bar.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_until;

// Searched again on every call, so no pointer to a closed panel is kept here.
AchievementsPanel* sheet(MainScreen& m) {
  return test::in_overlay<AchievementsPanel>(m, "achievements_panel");
}

// A null root is accepted, and a missing label reads as empty text. A failed lookup therefore
// appears as a text mismatch instead of a crash.
QString text_of(QWidget* root, const char* name) {
  Label* l = root ? root->findChild<Label*>(QString::fromLatin1(name)) : nullptr;
  return l ? l->text() : QString();
}

/// The row of achievement `id` in "All achievements" (the last one of that name).
QWidget* ach_row(MainScreen& m, std::string_view id) {
  // The id is a string view, which need not end in a zero byte, so its length is passed along.
  const auto rows =
      sheet(m)->findChildren<QWidget*>(QStringLiteral("ach_") + QString::fromLatin1(id.data(), id.size()));
  return rows.isEmpty() ? nullptr : rows.last();
}

TEST(AchievementsSheet, ANewGameShowsAnEmptyHallTheClosestAndSecretRows) {
  ScreenRig rig("ach_new");
  MainScreen& m = *rig.screen;
  m.open_achievements();
  ASSERT_NE(sheet(m), nullptr);
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Achievements"));
  EXPECT_EQ(text_of(sheet(m), "hall_title"), QStringLiteral("Trophy hall: +0% production"));
  EXPECT_EQ(text_of(sheet(m), "hall_line"),
            QStringLiteral("0 of 20 earned, 0 of 60 Amber collected. Each one adds 1% for good."));
  // Every achievement once under "All achievements", the closest three once more above.
  const auto closest = Achievements::closest(rig.gm.state, 3);
  // The row counts below depend on exactly three: those three ids appear twice, all others once.
  ASSERT_EQ(closest.size(), 3u);
  for (const auto& a : Achievements::LIST) {
    const auto rows = sheet(m)->findChildren<QWidget*>(QStringLiteral("ach_") +
                                                       QString::fromLatin1(a.id.data(), a.id.size()));
    const bool near = std::find(closest.begin(), closest.end(), a) != closest.end();
    EXPECT_EQ(rows.size(), near ? 2 : 1) << a.id;
  }
  // Secret achievements give away neither name nor progress, so the row must have no bar and no
  // figures, while the reward is still shown.
  for (const char* id : {"founder", "star_network"}) {
    QWidget* r = ach_row(m, id);
    ASSERT_NE(r, nullptr) << id;
    EXPECT_EQ(text_of(r, "ach_name"), QStringLiteral("???"));
    EXPECT_EQ(text_of(r, "ach_desc"), QStringLiteral("Keep exploring to find out."));
    EXPECT_TRUE(text_of(r, "ach_reward").startsWith(QStringLiteral("Reward: ")));
    EXPECT_EQ(r->findChild<ThinBar*>(), nullptr);
    EXPECT_EQ(r->findChild<Label*>(QStringLiteral("ach_figures")), nullptr);
  }
  // Ages count from 1; a later age's name stays hidden in the row and its bar's name.
  QWidget* age = ach_row(m, "age_1");
  EXPECT_EQ(text_of(age, "ach_figures"), QStringLiteral("1 / 2"));
  QWidget* stars = ach_row(m, "age_9");
  EXPECT_EQ(stars->findChild<ThinBar*>()->accessibleName(), QStringLiteral("To the stars progress"));
  // Only the part after the separator is compared, so the amount the new game currently holds does
  // not matter.
  EXPECT_EQ(text_of(ach_row(m, "full_coffers"), "ach_figures").section(" / ", 1), QStringLiteral("1.00M"));
  // A locked trophy names what earns it and cannot be pressed.
  auto* lantern = sheet(m)->findChild<SettingsRow*>(QStringLiteral("trophy_star_lanterns"));
  EXPECT_EQ(lantern->sub()->text(), QStringLiteral("Earn To the stars to unlock"));
  EXPECT_FALSE(lantern->isEnabled());
}

TEST(AchievementsSheet, ArchitectCountsBuildsInFullAndAnEarnedRowShowsItsDay) {
  ScreenRig rig("ach_rows");
  MainScreen& m = *rig.screen;
  // Set before opening. 250 of 1,000 fills a quarter of architect's bar, and the same count is
  // enough for builder to be earned.
  rig.gm.state.lifetime["builds"] = 250;
  m.open_achievements();
  QWidget* architect = ach_row(m, "architect");
  EXPECT_EQ(text_of(architect, "ach_figures"), QStringLiteral("250 / 1,000"));
  EXPECT_DOUBLE_EQ(architect->findChild<ThinBar*>()->value(), 0.25);
  ASSERT_TRUE(Achievements::is_done(rig.gm.state, "builder"));  // earned by the check on opening
  QWidget* builder = ach_row(m, "builder");
  EXPECT_TRUE(text_of(builder, "ach_reward").startsWith(QStringLiteral("Got: ")));
  // The expected day is worked out from the time stored in the state, so the test holds on any
  // date.
  EXPECT_EQ(text_of(builder, "ach_date"),
            QStringLiteral("Earned ") + ShellText::date(Js::whole(rig.gm.state.achievements, "builder")));
  EXPECT_EQ(builder->findChild<ThinBar*>(), nullptr);
}

TEST(AchievementsSheet, ATrophySwitchedOffStaysOffOnReopeningAndInTheSave) {
  ScreenRig rig("ach_trophy");
  MainScreen& m = *rig.screen;
  // With this entry full_house counts as earned, which is what enables the banner's row.
  rig.gm.state.achievements["full_house"] = 1700000000;
  m.open_achievements();
  auto* banner = sheet(m)->findChild<SettingsRow*>(QStringLiteral("trophy_banner"));
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->isEnabled());
  // An unlocked trophy starts switched on, so the click below turns it off.
  EXPECT_DOUBLE_EQ(banner->findChild<Switch*>()->t(), 1.0);
  banner->click();
  EXPECT_FALSE(Achievements::trophy_on(rig.gm.state, "banner"));
  m.clear_overlay(false);
  m.open_achievements();
  // The row has to be looked up again, as the earlier pointer belongs to the sheet that was
  // closed.
  banner = sheet(m)->findChild<SettingsRow*>(QStringLiteral("trophy_banner"));
  // Exactly 0 right after opening: the switch has to start in its off position, not slide there.
  EXPECT_DOUBLE_EQ(banner->findChild<Switch*>()->t(), 0.0);
  EXPECT_EQ(text_of(banner, "switch_word"), QStringLiteral("Off"));
  // The test never asks for a save, so the choice must have reached the file through the sheet's
  // own actions.
  std::optional<GameState> saved = SaveSystem::load_game(rig.folder);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(Achievements::trophy_on(*saved, "banner"));
}

TEST(AchievementsSheet, TheArgumentOpensItWithoutABackStep) {
  ScreenRig rig("ach_arg", DevArgs::Record{{"demo", "true"}, {"achievements", "true"}});
  // The sheet need not be there as soon as the screen is built, so the test waits for it.
  ASSERT_TRUE(wait_until([&] { return sheet(*rig.screen) != nullptr; }));
  EXPECT_EQ(test::in_overlay<QWidget>(*rig.screen, "sheet_back"), nullptr);
}

}  // namespace
}  // namespace tarrowen
