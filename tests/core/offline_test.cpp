#include "core/simulation/offline.hpp"

#include <gtest/gtest.h>

#include "core/chronicle.hpp"
#include "core/game_state.hpp"
#include "core/simulation/tick.hpp"
#include "support/fake_env.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;

class OfflineTest : public ::testing::Test {
 protected:
  testing::FakeEnv fake;
  ScopedEnv scope{fake};
  GameState s;
  const int64_t t0 = 1'700'000'000;
  void SetUp() override { s.last_saved_unix = t0; }
};

TEST_F(OfflineTest, NeverSavedSimulatesNothingButStillRollsTheDay) {
  s.last_saved_unix = 0;
  AwaySummary a = apply_offline(s, t0);
  EXPECT_EQ(a.seconds, 0);
  EXPECT_FALSE(a.capped);
  EXPECT_FALSE(a.comeback);
  EXPECT_EQ(s.last_saved_unix, t0);
  EXPECT_TRUE(s.daily.contains("tasks"));
}

TEST_F(OfflineTest, AbsencesAreCappedWithAReturnLine) {
  struct Case {
    int64_t away;
    int64_t seconds;
    bool capped;
  } cases[] = {{7'200, 7'200, false}, {100'000, 28'800, true}, {30, 30, false}};
  for (const auto& c : cases) {
    GameState g;
    g.last_saved_unix = t0;
    AwaySummary a = apply_offline(g, t0 + c.away);
    EXPECT_EQ(a.seconds, c.seconds) << c.away;
    EXPECT_EQ(a.capped, c.capped) << c.away;
    EXPECT_EQ(a.elapsed, c.away);
    EXPECT_EQ(g.last_saved_unix, t0 + c.away);
  }
  GameState g;
  g.last_saved_unix = t0;
  apply_offline(g, t0 + 100'000);
  auto lines = Chronicle::entries(g);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().e, "return");
  EXPECT_NE(lines.back().text.find("8h 0m"), std::string::npos) << lines.back().text;
}

TEST_F(OfflineTest, CapsAndPaces) {
  EXPECT_EQ(offline_cap(s), 28'800);
  s.perks = {"long_rest"};
  EXPECT_EQ(offline_cap(s), 43'200);
  s.entitlements["long_offline"] = "gems";
  EXPECT_EQ(offline_cap(s), 100'800);
  GameState p;
  EXPECT_DOUBLE_EQ(offline_efficiency(p), 0.5);
  p.perks = {"night_shift"};
  EXPECT_DOUBLE_EQ(offline_efficiency(p), 0.6);
  p.age = 7;
  EXPECT_DOUBLE_EQ(offline_efficiency(p), 0.85);
  p.perks.clear();
  EXPECT_DOUBLE_EQ(offline_efficiency(p), 0.75);
}

TEST_F(OfflineTest, ComebackBoostAfterThreeDaysOrOneWithHomecoming) {
  struct Case {
    int64_t away;
    bool homecoming;
    bool comeback;
  } cases[] = {{259'200, false, true}, {259'199, false, false}, {86'400, true, true}, {86'399, true, false}};
  for (const auto& c : cases) {
    GameState g;
    g.last_saved_unix = t0;
    if (c.homecoming) g.perks = {"homecoming"};
    AwaySummary a = apply_offline(g, t0 + c.away);
    EXPECT_EQ(a.comeback, c.comeback) << c.away;
    EXPECT_EQ(g.boost_left, c.comeback ? COMEBACK_SECONDS : 0.0) << c.away;
  }
}

// A stamp later than the clock (a clock set back, or a save stamped by one set
// forward) is taken as now, once, with nothing credited; it blocks no later absence.
TEST_F(OfflineTest, AStampAheadOfTheClockIsTakenAsNowOnceWithNothingCredited) {
  struct Case {
    const char* what;
    int64_t stamp;
    int64_t paid_an_hour_later;  // a jump past the gap may be the clock's return: the gap is never paid
  } cases[] = {
      {"a clock set back 500 s", t0 + 500, 3100},
      {"a clock once set 10 days forward", t0 + 10 * 86'400, 3600},
      {"a stamp of 1e300", GameState::from_dict(Json{{"last_saved_unix", 1e300}}).last_saved_unix, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState g = s;
    g.last_saved_unix = c.stamp;
    const auto before = g.resources;
    AwaySummary a = apply_offline(g, t0);
    EXPECT_EQ(a.seconds, 0);
    EXPECT_LT(a.elapsed, 0);
    EXPECT_FALSE(a.comeback);
    EXPECT_EQ(g.last_saved_unix, t0);
    EXPECT_EQ(g.resources, before);
    AwaySummary later = apply_offline(g, t0 + 3600);
    EXPECT_EQ(later.seconds, c.paid_an_hour_later);
    EXPECT_EQ(later.elapsed, c.paid_an_hour_later);
    EXPECT_EQ(g.last_saved_unix, t0 + 3600);
  }
}

// Time played or paid while the clock stood back is never paid again when the
// clock returns: only what lies beyond the gap is time away.
TEST_F(OfflineTest, AClockThatReturnsPaysOnlyTheRealGap) {
  const int64_t day = 86'400;
  apply_offline(s, t0 - day);  // started with the clock a day back
  ASSERT_EQ(s.last_saved_unix, t0 - day);
  s.last_saved_unix += 20;                                     // 20 s of live play under that clock
  AwaySummary behind = apply_offline(s, t0 - day + 20 + 100);  // away 100 s, the clock still back
  EXPECT_EQ(behind.seconds, 100);
  GameState control = s;
  AwaySummary back = apply_offline(s, t0 + 120 + 5);  // the clock restored, 5 s later
  EXPECT_EQ(back.seconds, 5);
  EXPECT_EQ(back.elapsed, 5);
  EXPECT_FALSE(back.comeback);
  EXPECT_FALSE(s.lifetime.contains(CLOCK_BACK));
  // Paid as a plain 5 s gap would be.
  control.lifetime.erase(std::string(CLOCK_BACK));
  control.last_saved_unix = t0 + 120;
  apply_offline(control, t0 + 125);
  EXPECT_EQ(s.resources, control.resources);
  // From then on absences are paid as ever.
  EXPECT_EQ(apply_offline(s, t0 + 125 + 7200).seconds, 7200);
}

TEST_F(OfflineTest, WorkDoneAwayShowsInTheGains) {
  s.villagers[0].job = "woodcutter";
  AwaySummary a = apply_offline(s, t0 + 3'600);
  EXPECT_GT(a.gain("wood"), 0.0);
  EXPECT_EQ(a.gain("ore"), 0.0);
  for (const auto& [r, g] : a.gains) EXPECT_NE(g, 0.0) << r;
}

TEST_F(OfflineTest, AStoreAlreadyFullIsNeverRecorded) {
  s.villagers[0].job = "woodcutter";
  tick(s, 0.0);
  s.resources[Defs::resource_index("wood")] = cap(s, "wood");
  AwaySummary a = apply_offline(s, t0 + 3'600);
  for (const auto& [r, t] : a.full) EXPECT_NE(r, "wood");
}

TEST(AwaySummary, WorthShowingAndMerging) {
  AwaySummary a;
  a.seconds = 59;
  EXPECT_FALSE(away_worth_showing(a));
  a.seconds = 60;
  EXPECT_TRUE(away_worth_showing(a));

  AwaySummary x;
  x.seconds = 600;
  x.elapsed = 610;
  x.full = {{"wood", 120}};
  x.gains = {{"wood", 50.0}, {"ore", -3.0}};
  x.moments = {"a", "b"};
  x.specs = {"Io"};
  AwaySummary y;
  y.seconds = 300;
  y.elapsed = 300;
  y.capped = true;
  y.full = {{"wood", 60}, {"ore", 240}};
  y.gains = {{"ore", 3.0}, {"fish", 2.0}};
  y.moments = {"c", "d"};
  y.specs = {"Io"};
  AwaySummary m = merge_away(x, y);
  EXPECT_EQ(m.full, (std::vector<std::pair<std::string, int64_t>>{{"wood", 120}, {"ore", 840}}));
  EXPECT_EQ(m.gains, (std::vector<std::pair<std::string, double>>{{"wood", 50.0}, {"fish", 2.0}}));
  EXPECT_EQ(m.seconds, 900);
  EXPECT_EQ(m.elapsed, 910);
  EXPECT_TRUE(m.capped);
  EXPECT_FALSE(m.comeback);
  EXPECT_EQ(m.moments, (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(m.specs, (std::vector<std::string>{"Io", "Io"}));
}

}  // namespace
}  // namespace tarrowen
