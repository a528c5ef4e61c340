/*
 * Puts text on the clipboard, opens the import sheet on a rigged main screen and checks what
 * becomes of the running game. A refused code ends in a toast, while a good one opens a sheet of
 * two rows, the first keeping the present game and the second replacing it. Starting over asks
 * through two rows in the same way. The clipboard outlives each test, so each one that imports
 * sets its own text first.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "core/notices.hpp"
#include "core/save_system.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/toast_card.hpp"
#include "shell_env.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_ms;

TEST(ImportSheet, RefusedCodesToastAndChangeNothing) {
  ScreenRig rig("import_refused");
  MainScreen& m = *rig.screen;
  wait_ms(5);
  std::string good = SaveSystem::export_code(rig.gm.state);
  std::string damaged = good;
  // The middle character becomes 'A', or 'B' if it was 'A' already, so the code always differs
  // from the good one while keeping its length.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  for (const std::string& code : {std::string(), std::string("hello from another game"), damaged}) {
    const Json before = rig.gm.state.lifetime;
    const size_t news = Notices::entries(rig.gm.state).size();
    QGuiApplication::clipboard()->setText(QString::fromStdString(code));
    ImportSheet(m).open_clipboard();
    ASSERT_NE(m.live_toast(), nullptr) << code;
    EXPECT_EQ(m.live_toast()->text()->text(),
              QStringLiteral("No save code found. Copy the whole code first, starting with TARROWEN1:"));
    EXPECT_TRUE(m.overlay()->empty());
    EXPECT_EQ(Notices::entries(rig.gm.state).size(), news);
    EXPECT_EQ(rig.gm.state.lifetime, before);
  }
}

TEST(ImportSheet, LoadingReplacesTheGameWithNoTimeAwayAndNoNewsOfItsJobs) {
  ScreenRig rig("import_good");
  MainScreen& m = *rig.screen;
  rig.tick();
  GameState other;
  other.villagers.front().name = "Brannoc";
  other.prestige_currency = 1;
  other.last_saved_unix = 1000;
  // 0x1FF sets the nine lowest bits, one for each job.
  other.lifetime["unlocked"] = int64_t{0x1FF};  // every job open in the loaded game
  QGuiApplication::clipboard()->setText(QString::fromStdString(SaveSystem::export_code(other)));
  ImportSheet(m).open_clipboard();
  wait_ms(5);
  auto r = test::overlay_rows(m);
  ASSERT_EQ(r.size(), 2u);
  r[0]->click();  // keep
  EXPECT_NE(rig.gm.state.villagers.front().name, "Brannoc");
  ImportSheet(m).open_clipboard();
  wait_ms(5);
  r = test::overlay_rows(m);
  ASSERT_EQ(r.size(), 2u);
  // Leaving the Village page first gives the page check below something to prove.
  m.show_page(Kit::PAGE_AGES);
  r[1]->click();
  EXPECT_EQ(rig.gm.state.villagers.front().name, "Brannoc");
  // The old stamp of 1000 must give way to the present time, or the gap between them would count
  // as time away.
  EXPECT_EQ(rig.gm.state.last_saved_unix, static_cast<int64_t>(rig.fake.now));
  EXPECT_EQ(m.current_page(), Kit::PAGE_VILLAGE);
  // The slow pass that looks for new jobs runs on one tick in ten, so twelve ticks take in at
  // least one.
  for (int i = 0; i < 12; ++i) rig.tick();
  EXPECT_FALSE(Notices::has_key(rig.gm.state, "job:miner"));
}

TEST(ImportSheet, StartingOverErasesTheVillage) {
  ScreenRig rig("reset");
  MainScreen& m = *rig.screen;
  rig.gm.state.gems = 40;
  ImportSheet(m).open_reset();
  wait_ms(5);
  auto r = test::overlay_rows(m);
  ASSERT_EQ(r.size(), 2u);
  r[1]->click();
  EXPECT_EQ(rig.gm.state.gems, 0);
  EXPECT_TRUE(m.overlay()->empty());
  EXPECT_EQ(m.current_page(), Kit::PAGE_VILLAGE);
}

// A fresh game opens its first jobs on its first step, after the screen's next slow pass has looked:
// neither a start-over nor an import of such a game may announce them.
TEST(ImportSheet, ANewGameAnnouncesNoJobItAlreadyHad) {
  for (const bool import : {false, true}) {
    ScreenRig rig(import ? "new_game_import" : "new_game_reset");
    MainScreen& m = *rig.screen;
    rig.tick();
    if (import) {
      QGuiApplication::clipboard()->setText(QString::fromStdString(SaveSystem::export_code(GameState{})));
      ImportSheet(m).open_clipboard();
    } else {
      ImportSheet(m).open_reset();
    }
    wait_ms(5);
    auto r = test::overlay_rows(m);
    ASSERT_EQ(r.size(), 2u);
    r[1]->click();
    // Without this the test could pass for the wrong reason: jobs already recorded would not be
    // new to the first slow pass.
    ASSERT_EQ(Js::whole(rig.gm.state.lifetime, "unlocked", 0), 0) << "the new game has not stepped yet";
    rig.tick();  // the slow pass sees the game before its first step
    // Each round moves the game and the screen on by a tenth of a second, so 25 rounds cover 2.5
    // seconds of play and at least two slow passes.
    for (int i = 0; i < 25; ++i) {
      rig.gm.update(0.1);
      rig.tick();
    }
    EXPECT_NE(Js::whole(rig.gm.state.lifetime, "unlocked", 0), 0) << "its first jobs are recorded by now";
    for (const Json& e : Notices::entries(rig.gm.state))
      EXPECT_NE(Js::text(e, "k"), "job") << import << ": " << Js::text(e, "text");
    EXPECT_EQ(Notices::unseen(rig.gm.state), 0) << import;
    // Another toast may be up by now; only one about a new job is wrong.
    if (ToastCard* card = m.live_toast()) {
      EXPECT_FALSE(card->text()->text().startsWith(QStringLiteral("New job"))) << import;
    }
  }
}

TEST(ImportSheet, FeedbackOpensTheExactMailLink) {
  ScreenRig rig("feedback");
  MainScreen& m = *rig.screen;
  // A stock widget whose slot takes the link stands in for the system's mail program.
  QTextBrowser catcher;
  QString got;
  QObject::connect(&catcher, &QTextBrowser::sourceChanged,
                   [&got](const QUrl& u) { got = u.toString(QUrl::FullyEncoded); });
  // The handler holds for the whole process, so it is taken off again right after the call, while
  // the catcher is still alive.
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "setSource");
  SettingsPanel::send_feedback(m);
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  EXPECT_EQ(got, SettingsPanel::feedback_mail(m));
  EXPECT_TRUE(got.startsWith(QStringLiteral("mailto:hello@tarrowen.app?subject=Tarrowen%20feedback&body=")));
}

}  // namespace
}  // namespace tarrowen
