/*
 * Checks how changes in a running game turn into GameEvents. Most tests edit gm->state directly
 * and then let one second pass, after which the manager raises events for what is new. An age
 * advance and an offline catch-up raise theirs within their own calls. Events wait in a pending
 * list until take_events hands them over and empties it, so tests drain it first where start-up
 * events would disturb their counts.
 */
#include "core/game_events.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/achievements.hpp"
#include "core/chronicle.hpp"
#include "core/daily.hpp"
#include "core/game_manager.hpp"
#include "core/simulation/tick.hpp"
#include "core/simulation/unlocks.hpp"
#include "support/fake_env.hpp"
#include "support/save_fixtures.hpp"

namespace tarrowen {
namespace {

using Kind = GameEvent::Kind;

class GameEventsTest : public ::testing::Test {
 protected:
  testing::FakeEnv fake;
  ScopedEnv scope{fake};
  testing::TempFolder folder{"events"};
  // Declared last so that the manager is destroyed first, while the fake environment and the
  // folder still exist.
  std::unique_ptr<GameManager> gm;

  void SetUp() override {
    gm = std::make_unique<GameManager>(folder.path());
    gm->start();
  }
  // One second of live play, the wall clock moving with it.
  void second(GameManager& g) {
    // The wall clock moves by the same amount as the frame; otherwise the difference could be
    // taken for time away.
    fake.now += 1.0;
    g.update(1.0);
  }
  void second() { second(*gm); }
  // The ids of the taken events of one kind.
  static std::vector<std::string> ids(const std::vector<GameEvent>& events, Kind kind) {
    std::vector<std::string> out;
    for (const GameEvent& e : events)
      if (e.kind == kind) out.push_back(e.id);
    return out;
  }
};

TEST_F(GameEventsTest, EachKindIsRaisedOnceAtTheNextSecond) {
  struct Case {
    const char* what;
    Kind kind;
    std::string id;
    std::function<void(GameState&)> make;
  };
  // The cases run in order on one game and their changes stay in place, so each one also shows
  // that earlier news is not repeated.
  const std::vector<Case> cases = {
      {"a job opens", Kind::job_unlocked, "miner",
       [](GameState& s) {
         // The bit is OR-ed in so that jobs already open stay open.
         s.lifetime["unlocked"] = Js::whole(s.lifetime, "unlocked", 0) | Simulation::_job_bit("miner");
       }},
      {"a specialty slot opens", Kind::specialty_offered, "Ida",
       [](GameState& s) {
         s.lifetime["spec_offers"] = Js::whole(s.lifetime, "spec_offers", 0) + 1;
         s.lifetime["spec_who"] = "Ida";
       }},
      {"a store fills", Kind::store_filled, "herbs",
       [](GameState& s) { *s.res_ptr("herbs") = Simulation::cap(s, "herbs"); }},
      {"an achievement is met", Kind::achievement_earned, "busy_hands",
       [](GameState& s) { s.lifetime["taps"] = 1000; }},
      {"a new day comes", Kind::day_rolled, "",
       [this](GameState& s) { s.daily["day"] = Daily::day_of(fake.now) - 1; }},
  };
  // Lets the game settle for one second and throws away what the start raised, so each case sees
  // only its own change.
  second();
  gm->take_events();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t gems = gm->state.gems;
    c.make(gm->state);
    EXPECT_EQ(gm->events().size(), 0u) << "nothing is told before the game's next second";
    second();
    std::vector<GameEvent> got = gm->take_events();
    // Comparing the whole list makes a duplicate event fail as well as a missing one.
    EXPECT_EQ(ids(got, c.kind), std::vector<std::string>{c.id});
    if (c.kind == Kind::achievement_earned) {
      EXPECT_EQ(gm->state.gems, gems + Achievements::find(c.id)->amber);  // granted without a screen
      EXPECT_TRUE(Achievements::is_done(gm->state, c.id));
    }
    if (c.kind == Kind::day_rolled) {
      // front() relies on the day event being the first one raised in that second.
      EXPECT_EQ(got.front().amount, Daily::day_of(fake.now));
      EXPECT_FALSE(Daily::needs_roll(gm->state, fake.now));
    }
    second();
    EXPECT_TRUE(ids(gm->take_events(), c.kind).empty()) << "told once";
  }
}

TEST_F(GameEventsTest, TheAdvanceRecordsItsLineAndEvent) {
  gm->take_events();
  // A full copy lets the test show that a refused advance changes nothing at all.
  const GameState before = gm->state;
  EXPECT_FALSE(gm->advance());  // the ticket is not met
  EXPECT_EQ(gm->state, before);
  EXPECT_EQ(gm->events().size(), 0u);

  // One of each building of the first age is enough to meet the ticket.
  for (const auto& b : Defs::BUILDINGS)
    if (b.age == 0) gm->state.buildings[static_cast<size_t>(Defs::building_index(b.id))] = 1;
  ASSERT_TRUE(gm->advance());
  const std::vector<GameEvent> got = gm->take_events();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, Kind::age_advanced);
  EXPECT_EQ(got[0].id, "Bronze Age");
  EXPECT_EQ(got[0].amount, 0);
  EXPECT_EQ(Chronicle::entries(gm->state).back().e, "era");
}

TEST_F(GameEventsTest, AReloadOrAReplacedGameTellsNothingItAlreadyHeld) {
  GameState& s = gm->state;
  s.lifetime["unlocked"] = Js::whole(s.lifetime, "unlocked", 0) | Simulation::_job_bit("miner");
  // Three offers arriving within one second raise a single event, so the total below is four: job,
  // specialty, achievement and store.
  s.lifetime["spec_offers"] = 3;
  s.lifetime["taps"] = 1000;
  *s.res_ptr("herbs") = Simulation::cap(s, "herbs");
  second();
  std::vector<GameEvent> got = gm->take_events();
  // The day roll is not part of what is counted here, so it is dropped before the size check.
  std::erase_if(got, [](const GameEvent& e) { return e.kind == Kind::day_rolled; });
  ASSERT_EQ(got.size(), 4u);
  // The second manager loads from the same folder, so the changes must be on disk before it
  // starts.
  gm->save();

  GameManager again(folder.path());
  again.start();
  for (int i = 0; i < 3; ++i) second(again);
  EXPECT_EQ(again.events().size(), 0u);

  // A game put in place whole (an import, the demo): what it holds is no news either.
  GameState other;
  other.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;
  other.lifetime["spec_offers"] = 5;
  // Stamped with the present moment so that the replaced game brings no absence to catch up on.
  other.last_saved_unix = static_cast<int64_t>(fake.now);
  again.state = std::move(other);
  // Must come after the new state is in place, so that its open jobs and offers count as already
  // known.
  again.game_replaced();
  second(again);
  for (const GameEvent& e : again.take_events())
    EXPECT_EQ(e.kind, Kind::day_rolled) << "told of the new game: " << e.id;  // its first day is rolled
}

TEST_F(GameEventsTest, TheOfflineCatchUpRaisesOneSummaryMergedUntilTaken) {
  auto summaries = [](const std::vector<GameEvent>& events) {
    std::vector<GameEvent> out;
    for (const GameEvent& e : events)
      if (e.kind == Kind::offline_summary) out.push_back(e);
    return out;
  };
  gm->take_events();
  fake.now += 40;  // too short to tell
  gm->on_resumed();
  EXPECT_TRUE(summaries(gm->take_events()).empty());
  fake.now += 7200;
  gm->on_resumed();
  // Reads the pending events without taking them, because the next absence can merge only into a
  // summary that is still waiting.
  std::vector<GameEvent> got = summaries({gm->events().pending().begin(), gm->events().pending().end()});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].away, gm->away);
  fake.now += 600;  // merged into the summary still pending: one event, the merged one
  gm->on_resumed();
  got = summaries(gm->take_events());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].away, gm->away);
  // The sum is 7800 seconds. The first 40 are not in it, since that absence left no summary to
  // merge into.
  EXPECT_EQ(got[0].away->seconds, 7200 + 600);
}

// The list is bounded and drops its oldest entries first. A newer specialty offer replaces the
// waiting one, so Bo stands directly after job 199 and Ida is gone.
TEST(GameEventList, AGameNobodyReadsKeepsOnlyTheLatest) {
  GameEvents list;
  for (int i = 0; i < 200; ++i) list.push(GameEvent::make(Kind::job_unlocked, std::to_string(i)));
  list.push(GameEvent::make(Kind::specialty_offered, "Ida", 1));
  list.push(GameEvent::make(Kind::specialty_offered, "Bo", 1));  // one offer stands for all
  ASSERT_EQ(list.size(), GameEvents::MAX);
  const std::vector<GameEvent> got = list.take();
  EXPECT_EQ(got.back().id, "Bo");
  EXPECT_EQ(got[got.size() - 2].id, "199");
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace tarrowen
