/*
 * Feeds a Pacer made-up clock times and screen conditions, then checks which hint it gives and
 * which flags it leaves under "hints" in the game's settings. The pacer carries its timing from
 * one check to the next, so the order of the calls within a test matters.
 */
#include "shell/hints.hpp"

#include <gtest/gtest.h>

#include "core/game_state.hpp"
#include "core/guide.hpp"

namespace tarrowen {
namespace {

using Hints::Pacer;
using Hints::Screen;

// With the guide marked done, the guide no longer holds the hints back.
GameState guided_out() {
  GameState s;
  s.settings["guide"] = Json::object({{"done", true}});
  return s;
}

TEST(Hints, NoneWhileTheGuideRuns) {
  GameState s;
  s.settings["guide"] = Json::object({{"done", false}});
  ASSERT_TRUE(Guide::running(s));
  Pacer p;
  EXPECT_FALSE(p.check(s, {.now_ms = 100'000}).has_value());
  EXPECT_FALSE(Js::has_object(s.settings, "hints") && !Js::object(s.settings, "hints").empty());
}

TEST(Hints, TheOpeningHintsComeInTurnAtLeastTwentySecondsApart) {
  GameState s = guided_out();
  Pacer p;
  auto first = p.check(s, {.now_ms = 1000});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, "start1");
  EXPECT_FALSE(first->note.has_value());  // the opening hints file no news
  EXPECT_TRUE(Js::flag(Js::object(s.settings, "hints"), "start1"));
  // The first hint came at 1000, so the twenty seconds end at 21'000 and this check is one
  // millisecond early.
  EXPECT_FALSE(p.check(s, {.now_ms = 20'999}));
  auto second = p.check(s, {.now_ms = 21'000});
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, "start2");
  // The third waits a minute for a tap...
  EXPECT_FALSE(p.check(s, {.now_ms = 60'000}));
  // The minute counts from the second hint: 21'000 + 60'000 = 81'000.
  auto third = p.check(s, {.now_ms = 81'000});
  ASSERT_TRUE(third);
  EXPECT_EQ(third->id, "start3");
  EXPECT_TRUE(Js::flag(Js::object(s.settings, "hints"), "start"));
}

TEST(Hints, NeverOverAToastOrASheet) {
  GameState s = guided_out();
  Pacer p;
  // Both refusals use the same pacer and time as the last check, so a refusal may neither use up
  // the hint nor start the wait.
  EXPECT_FALSE(p.check(s, {.toast_live = true, .now_ms = 1000}));
  EXPECT_FALSE(p.check(s, {.overlay_busy = true, .now_ms = 1000}));
  EXPECT_TRUE(p.check(s, {.now_ms = 1000}));
}

TEST(Hints, ATapBeforeAnyOpeningHintLeadsToTheThird) {
  GameState s = guided_out();
  // Taps already counted make the first two hints pointless: they are flagged as given without
  // being shown.
  s.lifetime["taps"] = 3;
  Pacer p;
  auto h = p.check(s, {.now_ms = 1000});
  ASSERT_TRUE(h);
  EXPECT_EQ(h->id, "start3");
  const Json hints = Js::object(s.settings, "hints");
  for (const char* id : {"start1", "start2", "start3", "start"}) EXPECT_TRUE(Js::flag(hints, id)) << id;
}

TEST(Hints, OpeningTheWorkTabSkipsTheFirstSilently) {
  GameState s = guided_out();
  Pacer p;
  auto h = p.check(s, {.on_work_page = true, .now_ms = 1000});
  ASSERT_TRUE(h);
  EXPECT_EQ(h->id, "start2");
}

TEST(Hints, LaterHintsFileASeenEntryAndAStalledCrafterIsNamed) {
  GameState s = guided_out();
  // The "start" flag marks the whole opening set as done, which lets the later hints have their
  // turn.
  s.settings["hints"] = Json::object({{"start", true}});
  s.villagers.front().name = "Edda";
  s.villagers.front().job = "smith";
  const auto st = Hints::any_stalled(s);
  ASSERT_TRUE(st.found());
  Pacer p;
  auto h = p.check(s, {.now_ms = 1000});
  ASSERT_TRUE(h);
  EXPECT_EQ(h->id, "stall");
  EXPECT_TRUE(h->text.startsWith(QStringLiteral("Edda is waiting for ")));
  ASSERT_TRUE(h->note.has_value());
  EXPECT_EQ(h->note->k, QStringLiteral("info"));
  EXPECT_TRUE(h->note->seen);
}

}  // namespace
}  // namespace tarrowen
