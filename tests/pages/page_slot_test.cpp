// The page slots: every page is made with the game manager and the Hud, and
// its refresh reads the live game without changing it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <filesystem>
#include <memory>

#include "core/game_manager.hpp"
#include "pages/ages/ages_page.hpp"
#include "pages/village/village_page.hpp"
#include "pages/work/work_page.hpp"
#include "support/fake_env.hpp"
#include "support/page_folder.hpp"
#include "support/qt_app.hpp"
#include "support/recording_hud.hpp"

namespace tarrowen {
namespace {

struct PageRig {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameManager gm{test::page_folder("slot")};
  test::RecordingHud hud;
};

TEST(PageSlots, EveryPageRefreshesFromTheLiveGameWithoutChangingIt) {
  PageRig rig;
  rig.gm.start();
  VillagePage village(rig.gm, rig.hud);
  WorkPage work(rig.gm, rig.hud);
  AgesPage ages(rig.gm, rig.hud);
  const GameState before = rig.gm.state;
  for (Page* p : {static_cast<Page*>(&village), static_cast<Page*>(&work), static_cast<Page*>(&ages)}) {
    p->refresh(rig.gm.state);
    p->invalidate();
    EXPECT_EQ(p->built_for(), -1);
    p->refresh(rig.gm.state);
  }
  EXPECT_EQ(rig.gm.state, before);
  // Refreshing asks nothing of the main screen.
  EXPECT_TRUE(rig.hud.sheets.empty());
  EXPECT_TRUE(rig.hud.toasts.empty());
  EXPECT_EQ(rig.hud.clears, 0);
}

TEST(PageSlots, TheWorkPagesViewLivesInTheHudsMemory) {
  PageRig rig;
  rig.gm.start();
  auto work = std::make_unique<WorkPage>(rig.gm, rig.hud);
  EXPECT_FALSE(work->showing_skills());
  work->show_skills(true);
  EXPECT_TRUE(work->showing_skills());
  EXPECT_TRUE(rig.hud.memory().skills_view);
  // A page made again on the same Hud (a rebuilt screen) opens where the last one was.
  work = std::make_unique<WorkPage>(rig.gm, rig.hud);
  EXPECT_TRUE(work->showing_skills());
  auto* list = work->findChild<QAbstractButton*>(QStringLiteral("villagers"));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isChecked());
  // Another Hud keeps its own: nothing leaks between screens of different runs.
  test::RecordingHud other;
  EXPECT_FALSE(WorkPage(rig.gm, other).showing_skills());
  work->show_skills(false);
  EXPECT_FALSE(rig.hud.memory().skills_view);
}

}  // namespace
}  // namespace tarrowen
