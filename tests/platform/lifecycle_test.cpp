/*
 * Drives the platform layer without a window or event loop: application states are handed straight
 * to the lifecycle object, and its last event, callbacks, save file and scheduler calls are
 * checked after each step. The steps build on each other, so their order matters. A second test
 * checks the data folder override.
 */
#include "platform/lifecycle.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_manager.hpp"
#include "core/notify.hpp"
#include "platform/data_folder.hpp"
#include "support/fake_env.hpp"
#include "support/fake_scheduler.hpp"

namespace tarrowen {
namespace {

std::filesystem::path folder(const char* name) {
  auto p = std::filesystem::path(TARROWEN_BINARY_DIR) / "test_data" / "platform" / name;
  // Leftovers from an earlier run must go, or the later check for save.json could pass without any
  // save.
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// Each application state maps onto one game manager event, once per change.
TEST(Lifecycle, StatesMapOntoTheGameManager) {
  testing::FakeEnv fake;
  ScopedEnv scoped(fake);
  // The unique_ptr inside notify takes ownership; this raw pointer only looks in and must not be
  // deleted.
  auto* sched = new testing::FakeScheduler();
  Notify notify{std::unique_ptr<NotificationScheduler>(sched)};
  const auto dir = folder("life");
  // The game manager gets a bare pointer to notify, so notify is declared first and destroyed
  // after it.
  GameManager gm(dir, &notify);
  gm.start();
  int paused = 0, resumed = 0;
  Platform::Lifecycle life(gm, {[&] { ++paused; }, [&] { ++resumed; }});

  life.on_state(Qt::ApplicationInactive);  // before the first activation: nothing
  EXPECT_STREQ(life.last(), "");
  life.on_state(Qt::ApplicationActive);  // the first activation is no resume
  EXPECT_STREQ(life.last(), "");
  life.on_state(Qt::ApplicationInactive);
  EXPECT_STREQ(life.last(), "focus_lost");
  EXPECT_TRUE(std::filesystem::exists(dir / "save.json"));
  EXPECT_TRUE(sched->scheduled.empty());  // focus loss only saves
  life.on_state(Qt::ApplicationHidden);
  EXPECT_STREQ(life.last(), "paused");
  life.on_state(Qt::ApplicationSuspended);  // still away: no second pause
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(sched->scheduled.size(), 1u);
  // Counted before the return, so the later check sees only cancellations made by resuming.
  const size_t cancels = sched->cancelled.size();
  // Moves the fake clock 7200 seconds, the two hours away, without waiting.
  fake.now += 7200;
  life.on_state(Qt::ApplicationActive);
  EXPECT_STREQ(life.last(), "resumed");
  EXPECT_EQ(resumed, 1);
  EXPECT_GT(sched->cancelled.size(), cancels);
  ASSERT_NE(gm.away, nullptr);  // two hours were caught up
  life.on_close_requested();
  EXPECT_STREQ(life.last(), "closed");
  EXPECT_EQ(sched->scheduled.size(), 2u);
}

TEST(DataFolder, AnOverrideIsCreatedAndUsed) {
  const auto dir =
      std::filesystem::path(TARROWEN_BINARY_DIR) / "test_data" / "platform" / "override" / "deep";
  // With the folder gone, the is_directory check below proves that the calls created it.
  std::filesystem::remove_all(dir);
  Platform::set_data_folder(dir);
  EXPECT_EQ(Platform::data_folder(), dir);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  Platform::set_data_folder({});
}

}  // namespace
}  // namespace tarrowen
