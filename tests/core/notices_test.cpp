/*
 * Exercises the notice list that lives as JSON under lifetime["notices"] of a game state, and the
 * reminder that Notify passes to a scheduler. An added notice goes to the front of the list, may
 * replace an older one with the same key, and later counts as unseen unless it is flagged seen or
 * its matter is done. Reading the list also repairs it in place. The Notify tests drive the pause
 * and resume cycle through a fake scheduler, whose records show what was asked of it.
 */
#include "core/notices.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/game_state.hpp"
#include "core/notify.hpp"
#include "support/fake_scheduler.hpp"

namespace tarrowen {
namespace {

// Three adds leave two entries, because the second "job:miner" takes out the first and goes to the
// front. mark_seen() had flagged the older one, and that flag must not carry over, or the fresh
// news would stay unnoticed.
TEST(Notices, KeyedEntryReplacesItsOlderOne) {
  GameState s;
  Notices::add(s, "job", "Miner opened", 100, "job:miner");
  Notices::mark_seen(s);
  Notices::add(s, "info", "Other", 110);
  Json e = Notices::add(s, "job", "Miner opened again", 120, "job:miner");
  EXPECT_EQ(Js::text(e, "text"), "Miner opened again");
  Json& list = Notices::entries(s);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(Js::text(list[0], "text"), "Miner opened again");
  EXPECT_FALSE(Js::flag(list[0], "seen"));
  EXPECT_EQ(Notices::unseen(s), 2);  // the replaced entry and "Other", posted after the sheet opened
}

TEST(Notices, MinimumGapHoldsBackARepeat) {
  GameState s;
  Notices::add(s, "full", "Wood full", 1000, "full:wood", "res", "wood");
  // An empty result means the notice was held back. The gap of 1800 runs from the stored time
  // 1000, so 2799 is one short and the old text stays, while 2800 is accepted: the limit itself
  // counts as enough.
  EXPECT_TRUE(
      Notices::add(s, "full", "Wood full!", 1000 + 1799, "full:wood", "res", "wood", false, 1800).empty());
  EXPECT_EQ(Js::text(Notices::entries(s)[0], "text"), "Wood full");
  EXPECT_FALSE(
      Notices::add(s, "full", "Wood full!", 1000 + 1800, "full:wood", "res", "wood", false, 1800).empty());
  EXPECT_EQ(Notices::entries(s).size(), 1u);
  EXPECT_EQ(Js::text(Notices::entries(s)[0], "text"), "Wood full!");
  // An entry saved with a time from before any clock is long past its gap.
  Notices::entries(s)[0]["t"] = -1e300;
  // The stored time is far outside int64_t, where a plain cast from double would be undefined, so
  // the gap check has to cope with it before comparing.
  EXPECT_FALSE(
      Notices::add(s, "full", "Wood full again", 1000, "full:wood", "res", "wood", false, 1800).empty());
  EXPECT_EQ(Notices::entries(s).size(), 1u);
}

TEST(Notices, UnkeyedEntriesPileUpToThirty) {
  GameState s;
  // The counter doubles as text and time. Thirty-one adds pass the limit of 30 by one, so "n0"
  // drops off the back and "n30" leads.
  for (int i = 0; i < 31; ++i) Notices::add(s, "info", std::string("n").append(std::to_string(i)), i);
  Json& list = Notices::entries(s);
  ASSERT_EQ(list.size(), 30u);
  EXPECT_EQ(Js::text(list[0], "text"), "n30");
  EXPECT_EQ(Js::text(list[29], "text"), "n1");
  Notices::prune(s, 5);
  EXPECT_EQ(Notices::entries(s).size(), 5u);
}

TEST(Notices, LoadCheckDropsMalformedEntries) {
  GameState s;
  // Only the first entry survives: the second has a number as its text, the third is no object and
  // the fourth has no text. A fractional time is accepted.
  s.lifetime["notices"] = Json::parse(R"([{"text": "ok", "t": 5.5}, {"text": 3, "t": 1}, "junk", {"t": 2}])");
  EXPECT_EQ(Notices::entries(s).size(), 1u);
  // The stored list itself has shrunk, so entries() repairs the state and does not just filter a
  // copy.
  EXPECT_EQ(s.lifetime["notices"].size(), 1u);
  s.lifetime["notices"] = "nonsense";
  EXPECT_TRUE(Notices::entries(s).empty());
  GameState fresh;
  EXPECT_EQ(Notices::unseen(fresh), 0);
  EXPECT_TRUE(fresh.lifetime["notices"].is_array());
}

TEST(Notices, DoneRules) {
  GameState s;
  s.villagers[0].xp[1] = 700;  // level 5 in mining: a choice is waiting
  Json spec = Notices::add(s, "spec", "Aldric can choose", 1, "", "villager", "Aldric");
  EXPECT_FALSE(Notices::done(s, spec));
  // The notice refers to its villager by name, so after the rename nobody matches and there is
  // nothing left to act on.
  s.villagers[0].name = "Renamed";
  EXPECT_TRUE(Notices::done(s, spec));

  // A daily argument reads "day:index". "20:0" is still open and "20:1" is claimed. Another day,
  // an index outside the three flags, or text that does not parse as exactly two parts all count
  // as done, so a stale or damaged notice never lingers as unseen.
  s.daily = Json::parse(R"({"day": 20, "claimed": [false, true, false]})");
  struct Case {
    const char* arg;
    bool done;
  } daily[] = {{"20:0", false}, {"20:1", true}, {"19:0", true}, {"20:3", true},
               {"20:-1", true}, {"x:0", true},  {"20", true},   {"20:0:1", true}};
  for (const auto& c : daily) {
    Json e = Json::object({{"k", "daily"}, {"arg", c.arg}});
    EXPECT_EQ(Notices::done(s, e), c.done) << c.arg;
  }
  EXPECT_TRUE(Notices::done(s, Json::object({{"k", "full"}, {"arg", "moonrock"}})));
  EXPECT_FALSE(Notices::done(s, Json::object({{"k", "ach"}})));
}

TEST(Notices, UnseenSkipsSeenAndDone) {
  GameState s;
  Notices::add(s, "info", "seen one", 1, "", "", "", true);
  // No villager is called Ghost, so this one is done at once. With the first added as already
  // seen, only "earned" is left to count.
  Notices::add(s, "spec", "nobody", 2, "", "villager", "Ghost");
  Notices::add(s, "ach", "earned", 3);
  EXPECT_EQ(Notices::unseen(s), 1);
}

TEST(Notices, Icons) {
  EXPECT_EQ(Notices::icon(Json::object({{"k", "full"}, {"arg", "wood"}})), "wood");
  EXPECT_EQ(Notices::icon(Json::object({{"k", "full"}})), "");
  EXPECT_EQ(Notices::icon(Json::object({{"k", "away"}})), "moon");
  EXPECT_EQ(Notices::icon(Json::object({{"k", "party"}})), "bubble");
}

TEST(Notices, TimeTexts) {
  // Units round down: 3599 s is 59 min and 86399 s is 23 h. A time in the future reads as "just
  // now". The no-break space keeps number and unit on one line.
  struct Ago {
    int64_t s;
    const char* text;
  } agos[] = {{-5, "just now"},          {59, "just now"},           {60, "1\u00A0min ago"},
              {3599, "59\u00A0min ago"}, {3600, "1\u00A0h ago"},     {86399, "23\u00A0h ago"},
              {86400, "1\u00A0day ago"}, {172800, "2\u00A0days ago"}};
  for (const auto& c : agos) EXPECT_EQ(Notices::ago(1000, 1000 + c.s), c.text) << c.s;
  // A saved time can be any whole number; the difference never overflows.
  EXPECT_EQ(Notices::ago(std::numeric_limits<int64_t>::max(), 1000), "just now");
  // The true difference is above the int64_t range, so it must stop at the maximum, which is then
  // divided into days.
  EXPECT_EQ(Notices::ago(std::numeric_limits<int64_t>::min(), 1000),
            std::to_string(std::numeric_limits<int64_t>::max() / 86400) + "\u00A0days ago");
  // A span shows at most two units here and leaves out a zero second one: 90000 s is 86400 + 3600,
  // hence "1 day 1 h". Anything under a minute, even a negative span, reads as 1 min.
  struct Span {
    int64_t s;
    const char* text;
  } spans[] = {{0, "1\u00A0min"},
               {119, "1\u00A0min"},
               {-40, "1\u00A0min"},
               {3600, "1\u00A0h"},
               {3660, "1\u00A0h 1\u00A0min"},
               {86400, "1\u00A0day"},
               {90000, "1\u00A0day 1\u00A0h"},
               {172800, "2\u00A0days"}};
  for (const auto& c : spans) EXPECT_EQ(Notices::span(c.s), c.text) << c.s;
}

TEST(Notify, InactiveWithoutAScheduler) {
  GameState s;
  Notify n;
  EXPECT_FALSE(n.active());
  EXPECT_FALSE(n.can_ask(s));
  // With no scheduler to call, these three must simply return; the test passes if none of them
  // crashes.
  n.app_paused(s, 100);
  n.app_resumed();
  n.ask_permission();
}

TEST(Notify, SchedulesTheWholeCapAndCancelsOnReturn) {
  auto owned = std::make_unique<testing::FakeScheduler>();
  // The raw pointer is taken before the move, since Notify owns the fake afterwards. It stays
  // valid as long as n lives.
  auto* fake = owned.get();
  Notify n(std::move(owned));
  EXPECT_EQ(fake->channels, std::vector<std::string>{"village"});
  EXPECT_EQ(fake->cancelled, std::vector<int>{1});  // a stale reminder from an earlier run
  GameState s;
  n.app_paused(s, 100'800);
  ASSERT_EQ(fake->scheduled.size(), 1u);
  EXPECT_EQ(fake->scheduled[0].delay, 100'800);
  EXPECT_EQ(fake->scheduled[0].title, "Your village is waiting");
  n.app_resumed();
  EXPECT_EQ(fake->cancelled.size(), 2u);
  // With the setting off, pausing schedules nothing, so the count stays at the one from before.
  s.settings["notifications"] = false;
  n.app_paused(s, 100);
  EXPECT_EQ(fake->scheduled.size(), 1u);
}

TEST(Notify, AskingFollowsPermissionAndTheAskedFlag) {
  auto owned = std::make_unique<testing::FakeScheduler>();
  auto* fake = owned.get();
  fake->granted = false;
  // Setup waits for the scheduler's ready signal: no channel exists until pending_ready() delivers
  // it.
  fake->ready_at_once = false;
  Notify n(std::move(owned));
  EXPECT_FALSE(n.ready());
  EXPECT_TRUE(fake->channels.empty());
  fake->pending_ready();
  EXPECT_TRUE(n.ready());
  GameState s;
  EXPECT_TRUE(n.can_ask(s));
  n.ask_permission();
  EXPECT_EQ(fake->permission_requests, 1);
  n.app_paused(s, 100);
  EXPECT_TRUE(fake->scheduled.empty());  // not granted
  // The test sets the flag by hand, as ask_permission() is given no state. Once it is set, the
  // player is not asked again even though permission is still missing.
  s.settings["notif_asked"] = true;
  EXPECT_FALSE(n.can_ask(s));
}

}  // namespace
}  // namespace tarrowen
