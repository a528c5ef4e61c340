// The main screen as the door between pages: a page asks for another page's
// sheet or row through the Hud, and what the pages remember outlives a
// rebuilt screen that shares the application's services.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "core/simulation/unlocks.hpp"
#include "pages/work/work_page.hpp"
#include "shell_env.hpp"
#include "ui/kit.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;

TEST(PageDoors, TheVillagerSheetsChangeJobOpensTheWorkPagesJobSheet) {
  ScreenRig rig("door_jobs");
  rig.tick();
  MainScreen& m = *rig.screen;
  m.open_villager(0);
  ASSERT_NE(test::in_overlay<QAbstractButton>(m, "change_job"), nullptr);
  test::in_overlay<QAbstractButton>(m, "change_job")->click();
  const QString name = QString::fromStdString(rig.gm.state.villagers[0].name);
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Job for %1").arg(name));
}

TEST(PageDoors, AFullVillagesHireButtonLeadsToTheHouseOnTheVillagePage) {
  ScreenRig rig("door_house");
  rig.tick();
  MainScreen& m = *rig.screen;
  m.go_page(Kit::PAGE_WORK);
  auto* work = qobject_cast<WorkPage*>(m.page(Kit::PAGE_WORK));
  ASSERT_NE(work, nullptr);
  work->refresh(rig.gm.state);
  ASSERT_GE(int64_t(rig.gm.state.villagers.size()), rig.gm.state.max_villagers);
  auto* hire = qobject_cast<QAbstractButton*>(work->hire_button());
  ASSERT_NE(hire, nullptr);
  hire->click();
  EXPECT_EQ(m.current_page(), Kit::PAGE_VILLAGE);
  EXPECT_EQ(m.sheet_title(), QString());
}

TEST(PageDoors, TheWorkPagesViewOutlivesARebuiltScreen) {
  ScreenRig rig("door_memory");
  ShellServices held;
  held.gm = &rig.gm;
  held.clock = &rig.clock;
  {
    MainScreen first(held);
    auto* work = qobject_cast<WorkPage*>(first.page(Kit::PAGE_WORK));
    ASSERT_NE(work, nullptr);
    work->show_skills(true);
  }
  // The application hands each new screen a copy of the same services.
  MainScreen again(held);
  auto* work = qobject_cast<WorkPage*>(again.page(Kit::PAGE_WORK));
  ASSERT_NE(work, nullptr);
  EXPECT_TRUE(work->showing_skills());
  // Fresh services (another run) start on the villager list.
  ShellServices other = held;
  other.memory = std::make_shared<ShellMemory>();
  MainScreen fresh(other);
  EXPECT_FALSE(qobject_cast<WorkPage*>(fresh.page(Kit::PAGE_WORK))->showing_skills());
}

}  // namespace
}  // namespace tarrowen
