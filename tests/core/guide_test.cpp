/*
 * Plays through the beginner's guide by changing a village the way a player would and asking
 * Guide::advance which step is current. advance gives a step's id, or an empty text once the guide
 * is over, and Guide::card turns an id into the words shown. Progress and hint marks are kept in
 * the state's settings, so they travel with the village.
 */
#include "core/guide.hpp"

#include <gtest/gtest.h>

#include "core/game_state.hpp"

namespace tarrowen {
namespace {

// Returns a copy, so call it again after the guide has acted.
Json hints(const GameState& s) { return Js::object(s.settings, "hints"); }

TEST(Guide, WalksANewVillageThroughItsFirstSteps) {
  GameState s;
  Guide::Context ctx;
  EXPECT_EQ(Guide::advance(s, ctx), "tap");
  s.lifetime["taps"] = 3;
  EXPECT_EQ(Guide::advance(s, ctx), "shells");
  s.resources[0] = 20;
  EXPECT_EQ(Guide::advance(s, ctx), "job");
  s.villagers[0].job = "woodcutter";
  EXPECT_EQ(Guide::advance(s, ctx), "longhouse");
  // The "longhouse" step is met by the building keyed "tavern"; below, "boost" is met by "sawmill"
  // in the same way.
  s.buildings[Defs::building_index("tavern")] = 1;
  s.max_villagers = 2;
  EXPECT_EQ(Guide::advance(s, ctx), "hire");
  s.villagers.push_back(new_villager("Bea", "ranger"));
  EXPECT_EQ(Guide::advance(s, ctx), "inspect");
  // Inspecting leaves no trace in the village, so the context reports it.
  ctx.inspected = true;
  EXPECT_EQ(Guide::advance(s, ctx), "boost");
  s.buildings[Defs::building_index("sawmill")] = 1;
  EXPECT_EQ(Guide::advance(s, ctx), "tools");
  s.lifetime["bars"] = 1.0;
  EXPECT_EQ(Guide::advance(s, ctx), "goal");
  EXPECT_EQ(Guide::advance(s, ctx), "goal");  // only finish ends it
  Guide::finish(s);
  EXPECT_FALSE(Guide::running(s));
  EXPECT_EQ(Guide::advance(s, ctx), "");
  for (auto h : Guide::COVERS) EXPECT_TRUE(hints(s).contains(std::string(h))) << h;
}

TEST(Guide, StepsAlreadyMetArePassedOverAtOnce) {
  GameState s;
  Guide::Context ctx;
  // This call starts the guide while the village is still new. Without it the tavern and second
  // villager would mark the village as old, as in the next test.
  EXPECT_EQ(Guide::advance(s, ctx), "tap");
  s.lifetime["taps"] = 5;
  s.buildings[Defs::building_index("tavern")] = 1;
  s.villagers.push_back(new_villager("Bea", "ranger"));
  ctx.inspect_ready = false;
  // One call goes from "tap" to "boost". "shells" and "job" are passed with no shells and Aldric's
  // job unchanged, and "inspect" because it isn't ready.
  EXPECT_EQ(Guide::advance(s, ctx), "boost");
}

TEST(Guide, AnOldVillageWithoutProgressStartsDone) {
  GameState s;
  s.buildings[Defs::building_index("tavern")] = 1;
  s.villagers.push_back(new_villager("Bea", "ranger"));
  EXPECT_FALSE(Guide::running(s));
  EXPECT_EQ(Guide::advance(s, {}), "");
  EXPECT_EQ(Js::text(Js::object(s.settings, "guide"), "why"), "old");
  Guide::replay(s);
  EXPECT_TRUE(Guide::running(s));
  // A replay still skips what the village has met, so it begins at "inspect".
  EXPECT_EQ(Guide::advance(s, {}), "inspect");
}

// Hints outside OLD_HINTS, such as "tavern", stay unmarked.
TEST(Guide, SkipMarksOnlyTheOldHints) {
  GameState s;
  Guide::skip(s);
  EXPECT_FALSE(Guide::running(s));
  for (auto h : Guide::OLD_HINTS) EXPECT_TRUE(hints(s).contains(std::string(h)));
  EXPECT_FALSE(hints(s).contains("tavern"));
  EXPECT_FALSE(hints(s).contains("era_goal"));
}

TEST(Guide, CardsSpeakTheAgesWords) {
  GameState s;
  // 35 shells show as 20 / 20, since the count stops at the goal.
  s.resources[0] = 35;
  s.villagers[0].job = "woodcutter";
  GuideCard shells = Guide::card(s, "shells");
  EXPECT_EQ(shells.title, "Collect 20 Shells (20 / 20)");
  EXPECT_EQ(shells.action, "job");
  // rfind from position 0 tests the prefix only, leaving the rest of the text free.
  EXPECT_EQ(
      shells.body.rfind("First put Aldric back on Hunter: tap Job on the card. Next goal: a Longhouse", 0),
      0u)
      << shells.body;
  s.villagers[0].job = "fighter";
  EXPECT_EQ(Guide::card(s, "shells").action, "cards");
  EXPECT_EQ(Guide::card(s, "tap").title, "Tap Aldric to help");
  EXPECT_EQ(
      Guide::card(s, "tap").body,
      "Aldric works as Hunter and earns Shells, which buys buildings and villagers. Tap the card on the Work "
      "tab to speed up the work.");
  GuideCard house = Guide::card(s, "longhouse");
  EXPECT_EQ(house.title, "Build a Longhouse (0 / 10 Sticks)");
  EXPECT_EQ(house.body,
            "Wait for 10 Sticks, then build the Longhouse on the Village tab. It makes room for one more "
            "villager.");
  EXPECT_EQ(house.target, "tavern");
  EXPECT_EQ(Guide::card(s, "hire", 25.0).body,
            "Hire at the bottom of the Work tab (25 Shells). Each candidate has a class, a tier and traits.");
  EXPECT_EQ(
      Guide::card(s, "boost").body,
      "A Wood pile makes every Gatherer 10% faster and opens the next job. Build it on the Village tab.");
  GuideCard goal = Guide::card(s, "goal");
  EXPECT_EQ(goal.title, "Your goal: the Bronze Age");
  EXPECT_EQ(goal.button, "Got it");
  // An unknown step gives an empty card.
  EXPECT_TRUE(Guide::card(s, "dance").empty());
  s.age = 9;
  EXPECT_EQ(Guide::card(s, "goal").title, "Your goal: the Stellar Age");
}

}  // namespace
}  // namespace tarrowen
