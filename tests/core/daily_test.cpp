/*
 * Checks the daily requests and the festival against a fake clock and time zone. Daily::ensure
 * rolls when the local day changes and keeps the day, tasks, claims and festival in s.daily.
 * Claims compare those targets with the counters in s.lifetime and pay into s.gems. The zone
 * offset is remembered outside the GameState, so tests that change it must also advance the
 * monotonic clock.
 */
#include "core/daily.hpp"

#include <gtest/gtest.h>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "support/fake_env.hpp"

namespace tarrowen {
namespace {

constexpr double DAY = 86'400.0;

class DailyTest : public ::testing::Test {
 protected:
  testing::FakeEnv fake;
  // Declared after fake because it refers to it; members are destroyed in reverse order, so the
  // scope ends first.
  ScopedEnv scope{fake};
  GameState s;
  // Noon leaves twelve hours on either side, so shifts of an hour or three stay within day 20000.
  double noon = 20'000 * DAY + 12 * 3600.0;  // local day 20000 in UTC
  // The remembered offset outlives a single test, so it is dropped before and after each one.
  void SetUp() override { Daily::forget_offset(); }
  void TearDown() override { Daily::forget_offset(); }
};

TEST_F(DailyTest, FreshGameRollsAtOnceAndTheSameDayRollsNothing) {
  EXPECT_TRUE(Daily::needs_roll(s, noon));
  Daily::ensure(s, noon);
  EXPECT_EQ(Js::whole(s.daily, "day"), 20'000);
  ASSERT_TRUE(Daily::has_tasks(s));
  Json first = s.daily;
  Daily::ensure(s, noon + 3600);
  EXPECT_EQ(s.daily, first);
  // Only wood can be made at the start: the produce request is wood, 150.
  EXPECT_EQ(Js::text(s.daily["tasks"][0], "res"), "wood");
  EXPECT_EQ(Js::whole(s.daily["tasks"][0], "n"), 150);
  EXPECT_EQ(Daily::text(s, 0), "Gather 150 Sticks");
}

TEST_F(DailyTest, TheSameDayDrawsTheSameRequests) {
  GameState a, b;
  Daily::ensure(a, noon);
  // A second game rolled 1000 seconds later draws the same tasks, so the moment of the roll within
  // the day has no influence.
  Daily::ensure(b, noon + 1000);
  EXPECT_EQ(a.daily["tasks"], b.daily["tasks"]);
  GameState c;
  Daily::ensure(c, noon + 5 * DAY);
  EXPECT_EQ(Js::whole(c.daily, "day"), 20'005);
}

TEST_F(DailyTest, AZoneChangeInsideTheLocalDayRerollsNothing) {
  Daily::ensure(s, noon);
  Json rolled = s.daily;
  fake.tz_offset = 3 * 3600;  // three hours east: still the same local day at noon UTC
  // Until the refresh interval has passed the old offset stays in use, and the new zone would go
  // unnoticed.
  fake.mono_ms += Daily::OFFSET_REFRESH_MS;
  EXPECT_FALSE(Daily::needs_roll(s, noon));
  Daily::ensure(s, noon);
  EXPECT_EQ(s.daily, rolled);
  // Noon plus 13 hours is 01:00 on the next local day, so a roll is due.
  fake.tz_offset = 13 * 3600;  // now past local midnight
  fake.mono_ms += Daily::OFFSET_REFRESH_MS;
  EXPECT_TRUE(Daily::needs_roll(s, noon));
}

TEST_F(DailyTest, TheOffsetIsReadAtMostOnceAMinute) {
  Daily::day_of(noon);
  int reads = fake.tz_reads;
  // One millisecond short of a minute still uses the remembered offset; the next millisecond
  // reaches 60,000 and causes a second read.
  fake.mono_ms += 59'999;
  Daily::day_of(noon);
  EXPECT_EQ(fake.tz_reads, reads);
  fake.mono_ms += 1;
  Daily::day_of(noon);
  EXPECT_EQ(fake.tz_reads, reads + 1);
}

TEST_F(DailyTest, ClaimsPayOnceAndOnlyWhenDone) {
  Daily::ensure(s, noon);
  // The target is taken from the rolled request, so the test does not depend on which number was
  // drawn.
  int64_t taps = Js::whole(s.daily["tasks"][2], "n");
  EXPECT_FALSE(Daily::claim(s, 2));
  s.lifetime["taps"] = taps;
  EXPECT_TRUE(Daily::done(s, 2));
  EXPECT_TRUE(Daily::claim(s, 2));
  EXPECT_EQ(s.gems, 1);
  EXPECT_FALSE(Daily::claim(s, 2));
  EXPECT_EQ(s.gems, 1);
  // An index beyond the three requests is refused, not an error.
  EXPECT_FALSE(Daily::claim(s, 7));
  // A finished request left unclaimed pays at the next roll.
  s.lifetime["builds"] = 100;
  // The roll pays the finished builds request before replacing it, taking gems from 1 to 2, and
  // the new requests start unclaimed.
  Daily::ensure(s, noon + DAY);
  EXPECT_EQ(s.gems, 2);
  EXPECT_FALSE(Js::as_flag(s.daily["claimed"][1]));
}

TEST_F(DailyTest, CraftedRequestsFromTheFourthAge) {
  s.age = 3;
  Simulation::Amounts rates{};
  Daily::ensure(s, noon, rates);
  std::string res = Js::text(s.daily["tasks"][0], "res");
  EXPECT_TRUE(res == "bars" || res == "potions" || res == "meals") << res;
  EXPECT_EQ(Js::whole(s.daily["tasks"][0], "n"), 80);
  EXPECT_EQ(Daily::text(s, 0), "Make 80 " + Eras::label(s, "resources", res));
  GameState t;
  t.age = 3;
  Simulation::Amounts fast{};
  // The same day draws the same resource for this second game, so the rate is set on the one
  // requested. At 0.5 a second, 300 is ten minutes of output, above the 80 asked at zero rates.
  fast[Defs::resource_index(res)] = 0.5;
  Daily::ensure(t, noon, fast);
  EXPECT_EQ(Js::whole(t.daily["tasks"][0], "n"), 300);
}

TEST_F(DailyTest, FestivalRotatesAndClaims) {
  Simulation::Amounts none{};
  Daily::ensure(s, noon, none);
  EXPECT_EQ(Js::text(s.daily["festival"], "name"), "Woodcarvers' week");
  EXPECT_EQ(Js::whole(s.daily["festival"], "n"), 3000);
  EXPECT_EQ(Js::whole(s.lifetime, "festival_i"), 1);
  // Stalled (nothing made, nothing grown): replaced, and the rotation moves on.
  Daily::ensure(s, noon + DAY, none);
  EXPECT_EQ(Js::text(s.daily["festival"], "name"), "Herb market");
  // A festival whose resource is made stays; a finished one pays 5 and goes.
  Simulation::Amounts herbs{};
  herbs[Defs::resource_index("herbs")] = 1.0;
  Daily::ensure(s, noon + 2 * DAY, herbs);
  EXPECT_EQ(Js::text(s.daily["festival"], "name"), "Herb market");
  EXPECT_FALSE(Daily::claim_festival(s));
  // Lifetime herbs now cover the target, so the claim pays 5 and removes the festival; the repeat
  // claim then fails.
  s.lifetime["herbs"] = 5000.0;
  EXPECT_TRUE(Daily::claim_festival(s));
  EXPECT_EQ(s.gems, 5);
  EXPECT_FALSE(Daily::claim_festival(s));
  // The next roll picks the first row whose resource is made.
  Simulation::Amounts fish{};
  fish[Defs::resource_index("fish")] = 2.0;
  Daily::ensure(s, noon + 3 * DAY, fish);
  EXPECT_EQ(Js::text(s.daily["festival"], "name"), "Fishing fair");
  EXPECT_EQ(Js::whole(s.daily["festival"], "n"), 7200);  // 2/s for an hour beats 1,500
}

TEST_F(DailyTest, FestivePerkHalvesTheTarget) {
  s.perks = {"festive"};
  Daily::ensure(s, noon, Simulation::Amounts{});
  EXPECT_EQ(Js::whole(s.daily["festival"], "n"), 1500);
}

// Waits round up to whole minutes and never show less than one: 61 seconds reads as 2 min, and -5
// as 1 min. A full hour drops the minutes part.
TEST(DailyText, WaitTexts) {
  struct Case {
    double s;
    const char* text;
  } cases[] = {{0, "1\u00A0min"},
               {59, "1\u00A0min"},
               {61, "2\u00A0min"},
               {3600, "1\u00A0h"},
               {3661, "1\u00A0h 2\u00A0min"},
               {-5, "1\u00A0min"}};
  for (const auto& c : cases) EXPECT_EQ(Daily::wait_text(c.s), c.text) << c.s;
}

TEST_F(DailyTest, RefreshLine) {
  Daily::ensure(s, noon);
  EXPECT_EQ(Daily::refresh_line(s, noon), "New requests in 12\u00A0h.");
  s.daily["claimed"] = Json::array({true, true, true});
  // One second past noon leaves 43,199 seconds, which round up to 720 minutes and still read as 12
  // h.
  EXPECT_EQ(Daily::refresh_line(s, noon + 1), "All done. New requests in 12\u00A0h.");
}

}  // namespace
}  // namespace tarrowen
