/*
 * Tests the short messages that slide in above the tab bar, the news entries filed along with
 * them, and the icon flights and puffs drawn on the effects layer. Each test acts on a real
 * MainScreen from a ScreenRig, then looks at live_toast, at the entries in the game state, or at
 * both. Motion runs in real time, so the waits are taken from the theme's durations with some
 * margin. Display options are global to the program, and a test that changes one sets it again
 * before it ends. The later tests follow load and save failures from the files on disk to the
 * message.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "core/guide.hpp"
#include "core/notices.hpp"
#include "shell/guide_coach.hpp"
#include "shell/main_screen.hpp"
#include "shell/toast_card.hpp"
#include "shell/top_bar.hpp"
#include "shell_env.hpp"
#include "support/save_fixtures.hpp"
#include "support/sound_log.hpp"
#include "ui/choice_row.hpp"
#include "ui/kit.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_ms;

int news_count(GameState& s) { return static_cast<int>(Notices::entries(s).size()); }

TEST(Toast, FilesAsItsNoteSays) {
  ScreenRig rig("toast_filing");
  MainScreen& m = *rig.screen;
  GameState& s = rig.gm.state;
  // Counts are compared with their starting values, so news already filed when the screen was
  // built does no harm.
  const int before = news_count(s);
  const int unseen = Notices::unseen(s);

  // Without a note the toast is filed under its own text as plain info, and as already seen, so
  // the unseen count stays put.
  m.toast(QStringLiteral("Built a well."));
  ASSERT_EQ(news_count(s), before + 1);
  const Json& first = Notices::entries(s)[0];
  EXPECT_EQ(Js::text(first, "k"), "info");
  EXPECT_EQ(Js::text(first, "text"), "Built a well.");
  EXPECT_EQ(Notices::unseen(s), unseen);

  ToastNote job;
  job.k = QStringLiteral("job");
  job.key = QStringLiteral("job:miner");
  job.go = QStringLiteral("work");
  // The news text is shorter than the toast's: the advice to open the Work tab is shown but not
  // filed.
  job.text = QStringLiteral("New job: Miner.");
  job.seen = false;
  m.toast(QStringLiteral("New job: Miner. Pick it on the Work tab."), job);
  // The second toast has the same key and must not add an entry. The total is before + 2: one for
  // the well, one for the job.
  m.toast(QStringLiteral("New job: Miner. Pick it on the Work tab."), job);
  ASSERT_EQ(news_count(s), before + 2);
  EXPECT_EQ(Js::text(Notices::entries(s)[0], "key"), "job:miner");
  EXPECT_EQ(Js::text(Notices::entries(s)[0], "text"), "New job: Miner.");
  EXPECT_EQ(Notices::unseen(s), unseen + 1);
  EXPECT_EQ(test::TopBarProbe::bell_badge(*m.top_bar())->count(), unseen + 1);

  // An explicit nullopt shows the toast without filing it, unlike leaving the argument out.
  m.toast(QStringLiteral("No save code found."), std::nullopt);
  EXPECT_EQ(news_count(s), before + 2);
  ASSERT_NE(m.live_toast(), nullptr);
  EXPECT_EQ(m.live_toast()->text()->text(), QStringLiteral("No save code found."));
}

TEST(Toast, ANewerToastRemovesTheLiveOneAtOnceAndAPressFadesItOut) {
  ScreenRig rig("toast_replace");
  MainScreen& m = *rig.screen;
  Guide::finish(rig.gm.state);  // no coach above the tab bar
  // The coach learns of the finished guide when it polls, so it is made to do so now.
  if (GuideCoach* c = GuideCoach::on_screen(m)) c->poll();
  m.toast(QStringLiteral("First"), std::nullopt);
  // A QPointer turns null when the card is deleted, so the checks further down can ask about a
  // card that may be gone.
  QPointer<ToastCard> first = m.live_toast();
  ASSERT_TRUE(first);
  // Lets the slide end first; the position is not final before that.
  wait_ms(300);
  // It rests above the tab bar, 16 px from each side, and above the coach's card while that shows.
  EXPECT_EQ(first->x(), Toasts::SIDE);
  EXPECT_EQ(first->width(), m.width() - 2 * Toasts::SIDE);
  // The lower edge of a resting toast: the lift above the screen's bottom, or 8 px above the
  // coach's card if that is higher up.
  int rest = m.height() - Toasts::LIFT;
  if (GuideCoach* coach = GuideCoach::on_screen(m); coach && coach->isVisible()) {
    rest = std::min(rest, coach->mapTo(&m, QPoint()).y() - 8);
    EXPECT_LE(first->geometry().bottom(), coach->mapTo(&m, QPoint()).y())
        << "the coach's Show me stays clear";
  }
  // QRect's bottom is the last row inside the rectangle, one less than the edge, hence the + 1.
  EXPECT_EQ(first->geometry().bottom() + 1, rest);
  m.toast(QStringLiteral("Second"), std::nullopt);
  // The old card must be out of sight as soon as toast returns, but its deletion may wait for the
  // event loop. The short wait below gives it that turn before the pointer is checked.
  EXPECT_TRUE(!first || first->isHidden());
  ToastCard* second = m.live_toast();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first.data());
  wait_ms(50);
  EXPECT_FALSE(first);

  QPointer<ToastCard> guard(second);
  QTest::mousePress(second, Qt::LeftButton, {}, QPoint(20, 10));
  // After the press the card no longer counts as live, yet it still exists while it fades, which
  // is why a separate guard follows it.
  EXPECT_EQ(m.live_toast(), nullptr);
  EXPECT_TRUE(guard->leaving());
  QTest::mousePress(second, Qt::LeftButton, {}, QPoint(20, 10));  // already leaving: nothing more
  // The fade time is in seconds, so it is turned into milliseconds, with 150 ms to spare.
  wait_ms(static_cast<int>(Kit::MOTION.fade * 1000) + 150);
  EXPECT_FALSE(guard);
}

// A toast slides and fades in, and out again, as one still picture: the card is
// drawn for that picture, and again only once it rests.
TEST(Toast, ComesAndGoesAsOneStillPicture) {
  ScreenRig rig("toast_still");
  MainScreen& m = *rig.screen;
  // Kept so that the last line can restore it. Motion has to be on here, as the test is about the
  // fade.
  const bool reduce = UiTheme::display().reduce_motion;
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
  struct PaintCount : QObject {
    int n = 0;
    // Counts paint events and returns false, so the card still receives and draws them.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } paints;
  m.toast(QStringLiteral("Unlocked: A long road walked"), std::nullopt);
  QPointer<ToastCard> card = m.live_toast();
  ASSERT_TRUE(card);
  card->installEventFilter(&paints);
  wait_ms(150);  // fading and sliding in
  // While the card moves, a graphics effect holds its picture, so moving and fading need no new
  // drawing of the card: at most one paint in all.
  ASSERT_NE(card->graphicsEffect(), nullptr);
  EXPECT_LE(paints.n, 1);
  wait_ms(250);  // at rest: drawn as itself
  EXPECT_EQ(card->graphicsEffect(), nullptr);
  EXPECT_DOUBLE_EQ(Tween::opacity(card), 1.0);
  // Asks for a repaint of the resting card, to be sure the filter does count when the card is
  // drawn as itself.
  card->update();
  wait_ms(30);
  // The new starting point: the way out may add at most one paint to it.
  const int resting = paints.n;
  EXPECT_GT(resting, 0);
  QTest::mousePress(card, Qt::LeftButton, {}, QPoint(20, 10));
  // Half the fade time, so the card is caught while it is leaving and still exists.
  wait_ms(static_cast<int>(Kit::MOTION.fade * 1000) / 2);  // fading and sliding out
  ASSERT_TRUE(card);
  EXPECT_LE(paints.n - resting, 1);
  UiTheme::set_option(&DisplayOptions::reduce_motion, reduce);
}

TEST(Toast, FlightsLandOncePerIconAndNoneWithReducedMotion) {
  ScreenRig rig("toast_fly");
  MainScreen& m = *rig.screen;
  int landed = 0;
  const QPointF from = m.mapToGlobal(QPointF(200, 600));
  // The callback runs once for each icon, not once for the flight, so three icons must bring
  // landed to 3.
  m.fly(QStringLiteral("gems"), from, m.header_point("gems"), 3, [&landed] { ++landed; });
  wait_ms(static_cast<int>(Kit::MOTION.fly * 1000) + 400);
  EXPECT_EQ(landed, 3);
  // An id without a label of its own aims at the gold amount.
  EXPECT_EQ(m.header_label("gold_typo"), m.header_label("gold"));

  UiTheme::set_option(&DisplayOptions::reduce_motion, true);
  // Taken once the flights are over; the checks below compare against this number, whatever else
  // lives on the layer.
  const int icons = static_cast<int>(m.fx_layer()->children().size());
  m.fly(QStringLiteral("gems"), from, m.header_point("gems"), 3, [&landed] { ++landed; });
  m.puff(from);
  // With reduced motion neither call puts anything on the layer. The landing callback does not run
  // either: landed is still 3 after the wait.
  EXPECT_EQ(static_cast<int>(m.fx_layer()->children().size()), icons);
  wait_ms(700);
  EXPECT_EQ(landed, 3);
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);

  m.puff(from);
  // A puff adds five pieces, and they remove themselves within the wait below.
  EXPECT_EQ(static_cast<int>(m.fx_layer()->children().size()), icons + 5);
  wait_ms(650);
  EXPECT_EQ(static_cast<int>(m.fx_layer()->children().size()), icons);
}

TEST(Toast, AnOverlayLandsEveryFlightAtOnce) {
  // Icons still in the air when a sheet or a dialog opens land there and then: none
  // hangs over the dimmed header, and each lands once, not again later.
  const std::vector<std::function<void(MainScreen&)>> overlays = {
      [](MainScreen& m) {
        m.open_sheet(QStringLiteral("Sheet"), {choice_row(QStringLiteral("Row"), [] {})});
      },
      [](MainScreen& m) { m.open_info(QStringLiteral("Info"), QStringLiteral("Body")); },
  };
  for (size_t k = 0; k < overlays.size(); ++k) {
    ScreenRig rig("toast_fly_overlay");
    MainScreen& m = *rig.screen;
    // Needed for the count below: isVisible is false for every icon as long as the screen itself
    // is not shown.
    m.show();
    int landed = 0;
    const QPointF from = m.mapToGlobal(QPointF(200, 600));
    m.fly(QStringLiteral("gems"), from, m.header_point("gems"), 3, [&landed] { ++landed; });
    // The duration is in seconds, so times 400 gives the milliseconds of 40% of a flight.
    wait_ms(static_cast<int>(Kit::MOTION.fly * 400));  // the first icons are on their way
    const auto flying = [&m] {
      int n = 0;
      // Hidden icons are left out, since one that has landed may stay on the layer until it is
      // deleted.
      for (QWidget* w : m.fx_layer()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) ++n;
      return n;
    };
    // All three must be in the air and none landed before the overlay opens; otherwise the checks
    // after it would prove nothing.
    ASSERT_EQ(flying(), 3) << k;
    ASSERT_EQ(landed, 0) << k;
    overlays[k](m);
    // No wait before this check: the flights have to end inside the call that opens the overlay.
    EXPECT_EQ(flying(), 0) << k;
    EXPECT_EQ(landed, 3) << k;
    // Longer than a whole flight, so an animation left running would land again and push the count
    // past 3.
    wait_ms(static_cast<int>(Kit::MOTION.fly * 1000) + 300);
    EXPECT_EQ(landed, 3) << k;
    EXPECT_EQ(flying(), 0) << k;
  }
}

TEST(Toast, TheAnnouncementIsAStarredToastWithUnseenNewsAndASound) {
  ScreenRig rig("toast_ach");
  MainScreen& m = *rig.screen;
  test::SoundLog sounds;
  const int unseen = Notices::unseen(rig.gm.state);
  Achievements::AchievementRow a{
      .id = "a", .name = "Busy hands", .desc = "", .need = 1, .amber = 2, .trophy = ""};
  // One call has to give the toast, the unseen entry that leads to the achievements, and a single
  // collect sound.
  m.announce_achievements({a});
  ASSERT_NE(m.live_toast(), nullptr);
  EXPECT_EQ(m.live_toast()->text()->text(), QStringLiteral("Busy hands: +2 Amber"));
  EXPECT_NE(m.live_toast()->findChild<QWidget*>("toast_star"), nullptr);
  EXPECT_EQ(m.live_toast()->text()->minimumWidth(), 256);
  const Json& e = Notices::entries(rig.gm.state)[0];
  EXPECT_EQ(Js::text(e, "k"), "ach");
  EXPECT_EQ(Js::text(e, "go"), "achievements");
  EXPECT_EQ(Notices::unseen(rig.gm.state), unseen + 1);
  EXPECT_EQ(sounds.ids, std::vector<std::string>{"collect"});
}

TEST(Toast, TheFirstHintShowsOnTheVillagePageAndFilesNoNews) {
  ScreenRig rig("toast_hint");
  MainScreen& m = *rig.screen;
  // The guide is marked done and the fake clock moved on by hand, so the next tick can bring the
  // hint without real waiting.
  rig.gm.state.settings["guide"] = Json::object({{"done", true}});
  rig.fake.mono_ms = 5000;
  const size_t news = Notices::entries(rig.gm.state).size();
  rig.tick();
  ASSERT_NE(m.live_toast(), nullptr);
  EXPECT_EQ(m.live_toast()->text()->text(), QStringLiteral("Open the Work tab: your villagers live there."));
  EXPECT_EQ(Notices::entries(rig.gm.state).size(), news);
}

// A damaged main save is told once, as a toast and as unread news, with the
// backup that was loaded and where the unread file is kept.
TEST(Toast, ADamagedSaveIsToldOnceWithWhatWasLoadedAndKept) {
  // The rig runs this on the save folder before the game loads, so the files are found as if left
  // by an earlier session.
  ScreenRig rig("toast_damaged", [](const std::filesystem::path& dir) {
    GameState backup;
    backup.gems = 5;
    backup.last_saved_unix = 1'767'000'000;
    const std::string text = testing::save_text(backup);
    // Half of the JSON text has no closing braces and cannot be parsed. The unnamed stream closes
    // at the end of the statement, so the file is complete on disk before the next step.
    std::ofstream(dir / "save.json") << text.substr(0, text.size() / 2);  // cut short
    std::ofstream(dir / "save.1.json") << text;
  });
  MainScreen& m = *rig.screen;
  // The 5 gems exist in the backup file alone as readable data, so they prove which save was
  // loaded.
  ASSERT_EQ(rig.gm.state.gems, 5);
  // Gives the event loop a turn before the toast is looked for.
  wait_ms(1);
  ASSERT_NE(m.live_toast(), nullptr);
  const QString told = m.live_toast()->text()->text();
  // The beginning and the end are compared, but not the date between them, which depends on the
  // local time zone.
  EXPECT_TRUE(
      told.startsWith(QStringLiteral("Your last save could not be read, so the village was loaded from the "
                                     "backup of ")))
      << told.toStdString();
  EXPECT_TRUE(
      told.endsWith(QStringLiteral("The unread file is kept as save.damaged.json in the save folder.")));
  const Json& entry = Notices::entries(rig.gm.state)[0];
  EXPECT_EQ(QString::fromStdString(Js::text(entry, "text")), told);
  // The fallback is true, so an entry without the flag would count as seen and fail here.
  EXPECT_FALSE(Js::flag(entry, "seen", true));
  // The notice is dropped once told, which keeps the rebuilt screen below from telling it again.
  EXPECT_FALSE(rig.gm.load_notice);
  // A new screen over the same game (a reload) does not tell it again.
  const size_t news = Notices::entries(rig.gm.state).size();
  rig.rebuild();
  wait_ms(1);
  // Goes through rig.gm, because m was bound to the screen before the rebuild.
  EXPECT_EQ(Notices::entries(rig.gm.state).size(), news);
  // The first save keeps the unread file aside, as the notice says.
  rig.gm.save();
  EXPECT_TRUE(std::filesystem::exists(rig.folder / "save.damaged.json"));
}

TEST(Toast, AFailingSaveIsToldOnceUntilASaveWorksAgain) {
  ScreenRig rig("toast_save_fail");
  MainScreen& m = *rig.screen;
  rig.tick();
  // Starts from a save that worked, so the failure below opens a new run.
  ASSERT_TRUE(rig.gm.last_save().ok);
  // The data folder becomes a plain file: nothing can be written into it.
  std::filesystem::remove_all(rig.folder);
  { std::ofstream(rig.folder) << "x"; }
  const size_t news = Notices::entries(rig.gm.state).size();
  rig.gm.save();
  ASSERT_FALSE(rig.gm.last_save().ok);
  // Each save here is followed by a tick, so that the screen can take up its result.
  rig.tick();
  ASSERT_NE(m.live_toast(), nullptr);
  EXPECT_TRUE(m.live_toast()->text()->text().startsWith(QStringLiteral("Your village could not be saved: ")));
  EXPECT_TRUE(m.live_toast()->text()->text().endsWith(QStringLiteral(".")));
  // Save failures are shown but not filed as news, unlike the damaged save above.
  EXPECT_EQ(Notices::entries(rig.gm.state).size(), news);
  ToastCard* told = m.live_toast();
  rig.gm.save();
  rig.tick();
  // The same card is still live: a second message would have replaced it with another one.
  EXPECT_EQ(m.live_toast(), told);  // the same run of failures: said once
  std::filesystem::remove(rig.folder);
  std::filesystem::create_directories(rig.folder);
  rig.gm.save();
  ASSERT_TRUE(rig.gm.last_save().ok);
  // This tick lets the screen see the save that worked, which ends the run of failures.
  rig.tick();
  std::filesystem::remove_all(rig.folder);
  { std::ofstream(rig.folder) << "x"; }
  rig.gm.save();
  rig.tick();
  EXPECT_NE(m.live_toast(), told);  // a new run of failures is said again
  // Turns the path back into a folder, so the rig ends with the kind of path it began with.
  std::filesystem::remove(rig.folder);
  std::filesystem::create_directories(rig.folder);
}

}  // namespace
}  // namespace tarrowen
