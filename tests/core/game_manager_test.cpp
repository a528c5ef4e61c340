#include "core/game_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/chronicle.hpp"
#include "core/notify.hpp"
#include "core/save_system.hpp"
#include "support/fake_env.hpp"
#include "support/fake_scheduler.hpp"
#include "support/save_fixtures.hpp"

namespace tarrowen {
namespace {

namespace fs = std::filesystem;

class GameManagerTest : public ::testing::Test {
 protected:
  testing::FakeEnv fake;
  ScopedEnv scope{fake};
  testing::TempFolder folder{"gm"};
  testing::FakeScheduler* scheduler = nullptr;
  std::unique_ptr<Notify> notify;
  std::unique_ptr<GameManager> gm;
  // The offline summaries raised so far.
  int emitted() const {
    int n = 0;
    for (const GameEvent& e : gm->events().pending()) n += e.kind == GameEvent::Kind::offline_summary;
    return n;
  }

  void SetUp() override {
    auto owned = std::make_unique<testing::FakeScheduler>();
    scheduler = owned.get();
    notify = std::make_unique<Notify>(std::move(owned));
    gm = std::make_unique<GameManager>(folder.path(), notify.get());
    gm->start();
  }
  // One frame: the wall clock moves with the frame time.
  void frame(double delta) {
    fake.now += delta;
    gm->update(delta);
  }
  bool exists(const char* name) const { return fs::exists(folder.path() / name); }
};

TEST_F(GameManagerTest, FramesRunWholeStepsAndCarryTheRest) {
  const double progress = gm->state.villagers[0].progress;
  frame(0.35);  // three steps, 0.05 s carried
  EXPECT_NEAR(gm->acc(), 0.05, 1e-9);
  const double per_step = (gm->state.villagers[0].progress - progress) / 3.0;
  EXPECT_GT(per_step, 0.0);
  frame(0.05);  // the carry completes a fourth step
  EXPECT_NEAR(gm->acc(), 0.0, 1e-9);
  EXPECT_NEAR(gm->state.villagers[0].progress - progress, 4 * per_step, 1e-9);
  frame(2.5);  // at most 1 s of steps; the rest is dropped
  EXPECT_NEAR(gm->acc(), 0.0, 1e-9);
  EXPECT_NEAR(gm->state.villagers[0].progress - progress, 14 * per_step, 1e-9);
}

TEST_F(GameManagerTest, SavesFromActionsLeaveNoAutosaveAndNoRotation) {
  for (int i = 0; i < 6000; ++i) {
    frame(0.1);
    if (i % 100 == 99) gm->save();
  }
  EXPECT_TRUE(exists("save.json"));
  EXPECT_FALSE(exists("save.1.json"));
}

TEST_F(GameManagerTest, AutosavesEveryThirtySecondsAndRotatesAfterFiveMinutes) {
  std::vector<double> saves;
  double t = 0;
  double last_since = 0;
  for (int i = 0; i < 3300; ++i) {
    frame(0.1);
    t += 0.1;
    if (gm->since_save() < last_since) saves.push_back(t);
    last_since = gm->since_save();
    if (t < 299.0) {
      EXPECT_FALSE(exists("save.1.json")) << t;
    }
  }
  ASSERT_GE(saves.size(), 10u);
  EXPECT_NEAR(saves[0], 30.0, 0.2);
  EXPECT_NEAR(saves[1], 60.0, 0.3);
  EXPECT_TRUE(exists("save.1.json"));  // the autosave at 300 s rotated
  EXPECT_LT(gm->since_backup(), 31.0);
}

TEST_F(GameManagerTest, ResumeAfterTwoHoursCatchesUpOnceAndCancelsTheReminder) {
  gm->on_paused();
  ASSERT_EQ(scheduler->scheduled.size(), 1u);
  EXPECT_EQ(scheduler->scheduled[0].delay, Simulation::offline_cap(gm->state));
  size_t cancels = scheduler->cancelled.size();
  fake.now += 7200;
  gm->on_resumed();
  EXPECT_EQ(scheduler->cancelled.size(), cancels + 1);
  ASSERT_TRUE(gm->away);
  EXPECT_EQ(gm->away->seconds, 7200);
  EXPECT_EQ(emitted(), 1);
  ASSERT_EQ(gm->events().pending().back().away, gm->away);
  frame(0.1);
  EXPECT_EQ(emitted(), 1);
}

// The frame timer stood still while the game was away, so the first frame
// after a resume carries the whole absence; the catch-up already credited it.
TEST_F(GameManagerTest, TheFirstFrameAfterAResumeDoesNotStampTheFuture) {
  gm->on_paused();
  fake.now += 7200;
  gm->on_resumed();
  gm->update(7200);
  EXPECT_LE(gm->sim_wall(), fake.now + GameManager::MAX_FRAME_SECONDS);
  gm->save();
  EXPECT_LE(gm->state.last_saved_unix, static_cast<int64_t>(fake.now) + 1);
  gm->on_paused();
  fake.now += 3600;  // the next hour away is credited, less the second that frame ran live
  gm->on_resumed();
  ASSERT_TRUE(gm->away);
  EXPECT_EQ(gm->away->seconds, 7200 + 3600 - 1);
}

TEST_F(GameManagerTest, ShortAbsencesMergeOnlyIntoAPendingSummary) {
  fake.now += 40;
  gm->on_resumed();
  EXPECT_FALSE(gm->away);
  fake.now += 600;
  gm->on_resumed();
  ASSERT_TRUE(gm->away);
  GameManager::Away first = gm->away;
  fake.now += 40;
  gm->on_resumed();
  ASSERT_TRUE(gm->away);
  EXPECT_NE(gm->away, first);
  EXPECT_EQ(gm->away->seconds, 640);
  // Closing the older card leaves the merged one pending; an equal copy is not the same card.
  gm->away_seen(first);
  EXPECT_TRUE(gm->away);
  gm->away_seen(std::make_shared<const AwaySummary>(*gm->away));
  EXPECT_TRUE(gm->away);
  gm->away_seen(gm->away);
  EXPECT_FALSE(gm->away);
}

TEST_F(GameManagerTest, StartOverRemovesTheFilesAndKeepsSettingsAndAmberItems) {
  gm->state.settings["theme"] = "dark";
  gm->state.entitlements["long_shift"] = "gems";
  gm->state.gems = 40;
  gm->save(true);
  gm->save(true);
  gm->save(true);
  for (const char* f : {"save.tmp", "save.newer.json"}) std::ofstream(folder.path() / f) << "{}";
  gm->reset_game();
  EXPECT_FALSE(exists("save.1.json"));
  EXPECT_FALSE(exists("save.2.json"));
  EXPECT_FALSE(exists("save.tmp"));
  EXPECT_FALSE(exists("save.newer.json"));
  EXPECT_TRUE(exists("save.json"));
  EXPECT_EQ(Js::text(gm->state.settings, "theme"), "dark");
  EXPECT_TRUE(gm->state.entitlements.contains("long_shift"));
  EXPECT_EQ(gm->state.gems, 0);
  auto loaded = SaveSystem::load_game(folder.path());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Js::text(loaded->settings, "theme"), "dark");
}

TEST_F(GameManagerTest, WithSavingDisabledNothingIsWrittenAndNoGapIsCaughtUp) {
  testing::TempFolder empty{"gm_demo"};
  GameManager demo(empty.path());
  demo.start();
  demo.saving_enabled = false;
  fake.now += 10;
  demo.update(0.1);
  EXPECT_FALSE(demo.away);
  for (int i = 0; i < 400; ++i) {
    fake.now += 0.1;
    demo.update(0.1);
  }
  demo.save();
  demo.leaving();
  EXPECT_TRUE(fs::is_empty(empty.path()));
  // Leaving the demo schedules no reminder either.
  gm->saving_enabled = false;
  const size_t scheduled = scheduler->scheduled.size();
  gm->leaving();
  EXPECT_EQ(scheduler->scheduled.size(), scheduled);
  gm->saving_enabled = true;
  // A start-over in the demo must not wipe the real files either.
  gm->save();
  GameManager demo_on_real(folder.path());
  demo_on_real.start();
  demo_on_real.saving_enabled = false;
  demo_on_real.reset_game();
  EXPECT_TRUE(exists("save.json"));
}

TEST_F(GameManagerTest, AGapFrameIsCreditedOnceNotAlsoLive) {
  frame(0.1);
  fake.now += 100;
  GameState expected = gm->state;
  expected.last_saved_unix = std::max(expected.last_saved_unix, static_cast<int64_t>(gm->sim_wall()));
  Simulation::apply_offline(expected, static_cast<int64_t>(fake.now));
  gm->update(100);  // the stall's frame: caught up at the offline pace, not also run live
  EXPECT_EQ(gm->state.resources, expected.resources);
  EXPECT_EQ(gm->state.villagers, expected.villagers);
  EXPECT_NEAR(gm->acc(), 0.0, 1e-12);
}

TEST_F(GameManagerTest, ClockSetBackCreditsNothingAndForwardAgainDoesNotCreditTwice) {
  const int64_t stamped = gm->state.last_saved_unix;
  fake.now -= 1000;  // the clock is set back
  for (int i = 0; i < 50; ++i) frame(0.1);
  EXPECT_FALSE(gm->away);
  gm->save();
  EXPECT_GE(gm->state.last_saved_unix, stamped);  // nothing moved back
  fake.now += 1000;  // and corrected again: the live span is not credited a second time
  frame(0.1);
  EXPECT_FALSE(gm->away);
  EXPECT_EQ(Chronicle::count(gm->state), 0);
  // A forward jump is credited, capped.
  fake.now += 200'000;
  frame(0.1);
  ASSERT_TRUE(gm->away);
  EXPECT_EQ(gm->away->seconds, Simulation::offline_cap(gm->state));
  EXPECT_TRUE(gm->away->capped);
}

// A session shorter than the backup interval still leaves the loaded game as
// the first backup: the first save after a load rotates, later ones do not.
TEST_F(GameManagerTest, TheFirstSaveAfterALoadRotatesSoShortSessionsLeaveABackup) {
  std::ofstream(folder.path() / "save.json", std::ios::binary) << testing::save_text(testing::marked(41));
  GameManager session(folder.path());
  session.start();
  ASSERT_EQ(session.state.gems, 41);
  for (int i = 0; i < 50; ++i) {
    fake.now += 0.1;
    session.update(0.1);
  }
  session.state.gems = 42;
  session.save();
  std::optional<Json> backup = SaveSystem::read_file(folder.path(), "save.1.json");
  ASSERT_TRUE(backup);
  EXPECT_EQ((*backup)["state"]["gems"], 41);
  EXPECT_LT(session.since_backup(), 1.0);
  session.state.gems = 43;
  session.save();
  EXPECT_EQ(SaveSystem::read_file(folder.path(), "save.1.json")->at("state")["gems"], 41);
  EXPECT_FALSE(exists("save.2.json"));
  EXPECT_EQ(SaveSystem::load_game(folder.path())->gems, 43);
}

// A main file that fails to load is copied aside before the first save can
// replace it, byte for byte, with or without a good backup behind it.
// A main file too large to read is moved aside by a rename. The player is told
// which save was loaded, from when, and where the unread file is kept.
TEST_F(GameManagerTest, ARefusedMainFileIsKeptAsideBeforeTheNextSave) {
  auto files = testing::damaged_files();
  std::string huge = testing::save_text(testing::marked(99));
  huge.resize(9u << 20, ' ');  // 9 MiB, past the bound of what is read
  files.emplace_back("a file of 9 MiB", huge);
  GameState backup_game = testing::marked(5);
  backup_game.last_saved_unix = 1'767'000'000;
  for (const auto& [kind, bad] : files) {
    for (bool backup : {false, true}) {
      SCOPED_TRACE(kind + (backup ? " with a backup" : ""));
      testing::TempFolder dir{"gm_damaged"};
      std::ofstream(dir.path() / "save.json", std::ios::binary) << bad;
      if (backup) std::ofstream(dir.path() / "save.1.json") << testing::save_text(backup_game);
      GameManager session(dir.path());
      session.start();
      EXPECT_EQ(session.state.gems, backup ? 5 : 0);
      ASSERT_TRUE(session.load_notice);
      EXPECT_EQ(session.load_notice->loaded, backup ? "save.1.json" : "");
      EXPECT_EQ(session.load_notice->saved_at, backup ? 1'767'000'000 : 0);
      EXPECT_EQ(session.load_notice->kept, "save.damaged.json");
      EXPECT_FALSE(session.load_notice->newer);
      EXPECT_FALSE(fs::exists(dir.path() / "save.damaged.json"));  // loading alone writes nothing
      session.save();
      ASSERT_TRUE(session.last_save().ok) << session.last_save().reason;
      std::ifstream in(dir.path() / "save.damaged.json", std::ios::binary);
      ASSERT_TRUE(in);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);
      // Later saves, rotating ones too, and a start-over leave the copy alone.
      session.save(true);
      session.save(true);
      session.reset_game();
      EXPECT_TRUE(fs::exists(dir.path() / "save.damaged.json"));
    }
  }
}

// A save written by a newer version is kept aside and the player told so; a
// main file that loads as it is tells nothing.
TEST_F(GameManagerTest, ANewerSaveIsToldWithWhereItsCopyIsKept) {
  const std::string loads_v99 =
      R"({"version":99,"state":{"villagers":[{"name":"Ivo"}],"gems":31,"last_saved_unix":1767000000}})";
  const std::string foreign_v99 = R"({"version":99,"state":{"people":[]}})";
  struct Case {
    const char* what;
    std::string main;
    bool backup;
    bool told;
    const char* loaded;
    int64_t gems;
  } cases[] = {
      {"a newer save that loads", loads_v99, false, true, "save.json", 31},
      {"a newer save this version cannot read", foreign_v99, true, true, "save.1.json", 5},
      {"a newer save and no backup", foreign_v99, false, true, "", 0},
      {"a good save", testing::save_text(testing::marked(8)), true, false, "", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir{"gm_newer"};
    std::ofstream(dir.path() / "save.json", std::ios::binary) << c.main;
    if (c.backup) std::ofstream(dir.path() / "save.1.json") << testing::save_text(testing::marked(5));
    GameManager session(dir.path());
    session.start();
    EXPECT_EQ(session.state.gems, c.gems);
    ASSERT_EQ(session.load_notice.has_value(), c.told);
    if (!c.told) continue;
    EXPECT_EQ(session.load_notice->loaded, c.loaded);
    EXPECT_TRUE(session.load_notice->newer);
    EXPECT_EQ(session.load_notice->kept, "save.newer.json");
    EXPECT_TRUE(fs::exists(dir.path() / "save.newer.json"));
  }
}

// Play under a clock set a day back is paid once, live: when the clock returns,
// in the same session or at the next start, only the real gap is time away.
TEST_F(GameManagerTest, PlayUnderAClockSetBackIsNeverPaidAgainWhenItReturns) {
  const double day = 86'400;
  const double saved = std::floor(fake.now);
  GameState game = gm->state;
  game.last_saved_unix = static_cast<int64_t>(saved);
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restarted after the clock returned" : "the clock returns while playing");
    testing::TempFolder dir{"gm_clock"};
    std::ofstream(dir.path() / "save.json") << testing::save_text(game);
    fake.now = saved - day;  // the clock stands a day back
    GameManager session(dir.path());
    session.start();
    EXPECT_FALSE(session.away);
    for (int i = 0; i < 200; ++i) {  // 20 s of live play
      fake.now += 0.1;
      session.update(0.1);
    }
    session.leaving();
    GameState control = *SaveSystem::load_game(dir.path());
    fake.now = saved + 25;  // the clock is right again, 5 s after the play ended
    AwaySummary back;
    if (restart) {
      GameManager again(dir.path());
      again.start();
      for (const GameEvent& e : again.events().pending())
        EXPECT_NE(e.kind, GameEvent::Kind::offline_summary) << "nothing to greet";
      // Paid exactly as the plain gap from the end of the play.
      control.lifetime.erase(std::string(Simulation::CLOCK_BACK));
      control.last_saved_unix += static_cast<int64_t>(day);
      back = Simulation::apply_offline(control, static_cast<int64_t>(fake.now));
      EXPECT_EQ(again.state.resources, control.resources);
      EXPECT_EQ(again.state.last_saved_unix, static_cast<int64_t>(fake.now));
    } else {
      back = session.catch_up(fake.now);
    }
    // 5 s, give or take the second the whole-second stamps round away (not the 25 s of old).
    EXPECT_NEAR(back.seconds, 5, 1);
    EXPECT_EQ(back.elapsed, back.seconds);
  }
}

// A save stamped far ahead (a clock once set 10 days forward, or 1e300) is
// taken as now at the start, with no credit, and blocks no later absence.
TEST_F(GameManagerTest, AFutureStampIsTakenAsNowAndBlocksNothing) {
  for (double ahead : {10.0 * 86'400, 1e300}) {
    SCOPED_TRACE(ahead);
    testing::TempFolder dir{"gm_future"};
    Json saved = testing::marked(3).to_dict();
    saved["last_saved_unix"] = fake.now + ahead;
    std::ofstream(dir.path() / "save.json") << SaveSystem::encode(SaveSystem::make_envelope(saved));
    GameManager session(dir.path());
    session.start();
    EXPECT_FALSE(session.away);
    EXPECT_EQ(session.state.last_saved_unix, static_cast<int64_t>(fake.now));
    EXPECT_EQ(session.state.resources, testing::marked(3).resources);
    session.leaving();
    fake.now += 7200;  // two hours away
    GameManager later(dir.path());
    later.start();
    ASSERT_TRUE(later.away);
    EXPECT_EQ(later.away->seconds, 7200);
    fake.now -= 7200;
  }
}

// A failed save keeps the game running, is told once per streak, and the next
// save tries again.
TEST_F(GameManagerTest, AFailedSaveIsReportedOncePerStreakAndRetried) {
  gm->save();
  EXPECT_TRUE(gm->last_save().ok);
  EXPECT_FALSE(gm->last_save().streak_started);
  const fs::path blocker = folder.path() / "save.tmp";
  fs::create_directory(blocker);  // the temporary file cannot be written
  ::testing::internal::CaptureStderr();
  gm->save();
  const GameManager::SaveOutcome first = gm->last_save();
  frame(0.1);
  gm->save();
  const GameManager::SaveOutcome second = gm->last_save();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(first.ok);
  EXPECT_TRUE(first.streak_started);
  EXPECT_EQ(first.reason, "is a directory (save.tmp)");
  EXPECT_FALSE(second.ok);
  EXPECT_FALSE(second.streak_started);
  EXPECT_EQ(told, "Your village could not be saved: is a directory (save.tmp).\n");
  fs::remove(blocker);
  gm->state.gems = 77;
  gm->save();
  EXPECT_TRUE(gm->last_save().ok);
  EXPECT_TRUE(gm->last_save().reason.empty());
  EXPECT_EQ(SaveSystem::load_game(folder.path())->gems, 77);
  fs::create_directory(blocker);
  gm->save();
  EXPECT_TRUE(gm->last_save().streak_started);  // a new streak is told again
  fs::remove(blocker);
}

// Anything in a save file's place at start loads the next file or a new game.
TEST_F(GameManagerTest, StartsPastAnythingInASaveFilesPlace) {
  for (testing::Blocker b : testing::BLOCKERS) {
    SCOPED_TRACE(testing::blocker_name(b));
    testing::TempFolder dir{"gm_blocked"};
    testing::put_blocker(dir.path() / "save.json", b);
    std::ofstream(dir.path() / "save.2.json") << testing::save_text(testing::marked(9));
    GameManager session(dir.path());
    session.start();
    EXPECT_EQ(session.state.gems, 9);
  }
}

}  // namespace
}  // namespace tarrowen
