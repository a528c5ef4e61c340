/*
 * Checks what the screen tells the player about achievements, a new age and time away, and that
 * telling never changes what is granted. GameManager::update grants at once; the screen reports
 * later, in its own frames, and holds achievements back while the overlay is in use. The tests
 * move time by hand, through the fake clocks with update and frame, or through rig.tick().
 */
#include "shell/game_news.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "core/xp.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/toast_card.hpp"
#include "shell_env.hpp"
#include "support/save_fixtures.hpp"
#include "support/sim_village.hpp"
#include "support/sound_log.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;

// Two fighters, one a few actions short of Master rank, and a village just short of a million gold.
GameState busy_start(int64_t now) {
  // The gaps of 40 xp and 150 gold are small enough for both thresholds to be crossed within the
  // simulated hour, and not before it.
  GameState s;
  s.villagers[0].job = "fighter";
  *s.villagers[0].xp_ptr("combat") = Simulation::xp_at(Achievements::MASTER_LEVEL) - 40.0;
  testing::add_villager(s, "knight", "fighter");
  s.lifetime["gold"] = 1e6 - 150.0;
  s.last_saved_unix = now;
  return s;
}

// Holds copies, so a snapshot stays as it was while the game runs on and after its GameManager is
// gone.
struct Granted {
  Json achievements;
  int64_t gems = 0;
};

Granted granted(const GameState& s) { return {s.achievements, s.gems}; }

TEST(GameNews, AnHourGrantsTheSameAchievementsAndAmberWithOrWithoutAScreen) {
  // Both runs load the same save. The temporary stream closes at the end of the statement, so the
  // file is complete before the manager reads it.
  const auto seed = [](const std::filesystem::path& folder) {
    std::ofstream(folder / "save.json") << testing::save_text(busy_start(1'700'000'000));
  };
  Granted alone;
  {
    // The inner block ends this fake environment before ScreenRig sets up its own.
    testing::FakeEnv fake;
    ScopedEnv scoped{fake};
    const std::filesystem::path folder = test::temp_folder("hour_alone");
    seed(folder);
    GameManager gm(folder);
    gm.start();
    // Taken after start(), so gems granted while loading do not count as earned in the hour.
    const Granted at_start = granted(gm.state);
    // 36000 steps of 0.1 s make 3600 s. The second run must use the same steps, as the results are
    // compared for equality.
    for (int i = 0; i < 36000; ++i) {
      fake.now += 0.1;
      gm.update(0.1);
    }
    alone = granted(gm.state);
    // The hour earned something of its own: the new villager, the Master and the million.
    for (const char* id : {"first_hire", "master", "full_coffers"})
      EXPECT_TRUE(Achievements::is_done(gm.state, id)) << id;
    EXPECT_GT(alone.gems, at_start.gems);
  }
  ScreenRig rig("hour_screen", seed);
  test::SoundLog sounds;
  for (int i = 0; i < 36000; ++i) {
    rig.fake.now += 0.1;
    // The monotonic clock counts milliseconds, so 100 here matches the 0.1 s above.
    rig.fake.mono_ms += 100;
    rig.gm.update(0.1);
    rig.screen->frame(0.1);
  }
  const Granted shown = granted(rig.gm.state);
  EXPECT_EQ(shown.achievements, alone.achievements);
  EXPECT_EQ(shown.gems, alone.gems);
  // Without this check the equal results would also pass with a screen that never reported
  // anything.
  EXPECT_GT(std::count(sounds.ids.begin(), sounds.ids.end(), "collect"), 0) << "the screen told of them";
}

TEST(GameNews, AchievementsWaitForAnEmptyOverlayAndComeTogether) {
  for (const bool demo : {false, true}) {
    SCOPED_TRACE(demo ? "demo" : "play");
    ScreenRig rig(demo ? "news_demo" : "news_wait");
    MainScreen& m = *rig.screen;
    // The demo case is played with saving off; its achievements are granted all the same but never
    // told, even once the overlay is empty.
    rig.gm.saving_enabled = !demo;
    rig.tick();
    m.open_info(QStringLiteral("Info"), QStringLiteral("Something to read"));
    GameState& s = rig.gm.state;
    testing::add_villager(s, "knight", "");
    s.lifetime["taps"] = 1000;
    rig.gm.update(1.0);
    EXPECT_TRUE(Achievements::is_done(s, "first_hire"));  // granted at once, told later
    for (int t = 0; t < 12; ++t) rig.tick();
    EXPECT_EQ(m.live_toast(), nullptr);
    m.clear_overlay(false);
    for (int t = 0; t < 10; ++t) rig.tick();
    if (demo) {
      EXPECT_EQ(m.live_toast(), nullptr);
      continue;
    }
    ASSERT_NE(m.live_toast(), nullptr);
    // Two achievements earned during the wait share one toast with a single Amber total.
    EXPECT_EQ(m.live_toast()->text()->text(), QStringLiteral("A friendly face and Busy hands: +2 Amber"));
  }
}

TEST(GameNews, AnAdvanceCelebratesAtTheNextTick) {
  ScreenRig rig("news_advance");
  MainScreen& m = *rig.screen;
  rig.tick();
  // Raises unbuilt buildings to level 1 and leaves higher ones alone, so that advance() succeeds.
  for (auto& level : rig.gm.state.buildings) level = std::max<int64_t>(level, 1);
  ASSERT_TRUE(rig.gm.advance());
  EXPECT_EQ(test::in_overlay<Label>(m, "celebration_title"), nullptr);
  rig.tick();
  ASSERT_NE(test::in_overlay<Label>(m, "celebration_title"), nullptr);
  EXPECT_EQ(test::in_overlay<Label>(m, "celebration_title")->text(), QStringLiteral("Bronze Age"));
}

TEST(GameNews, TheDemoVillageAndItsTimeAwayAreNoNews) {
  ScreenRig rig("news_demo_away", DevArgs::Record{{"demo", "true"}, {"away", "true"}});
  ASSERT_NE(rig.gm.away, nullptr);
  // With no slots opened, the loop below would pass without testing anything.
  ASSERT_FALSE(rig.gm.away->specs.empty()) << "the time away opened specialty slots";
  rig.gm.update(1.0);
  for (const GameEvent& e : rig.gm.events().pending()) {
    EXPECT_NE(e.kind, GameEvent::Kind::specialty_offered) << e.id;
    EXPECT_NE(e.kind, GameEvent::Kind::job_unlocked) << e.id;
  }
}

}  // namespace
}  // namespace tarrowen
