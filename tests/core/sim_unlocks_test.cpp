/*
 * Checks how jobs, buildings, house places and resources open as a village grows. Progress sits in
 * GameState: job bits under "unlocked" in lifetime, amounts made in other lifetime fields,
 * building levels and the age. Queries such as job_unlocked work from that state directly, while
 * refresh_unlocks records newly open jobs in the mask and returns them. next_unlock turns the next
 * closed job or building into a kind, an id and a hint worded with the labels of the current age,
 * so a relabelled age breaks these texts even when the rules still hold.
 */
#include "core/simulation/unlocks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/simulation/buildings.hpp"
#include "support/sim_village.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;
using Jobs = std::vector<std::string_view>;

int64_t mask(const GameState& s) { return Js::whole(s.lifetime, "unlocked", 0); }

// Every job of the first age open, and every first-age building too.
GameState first_age_all_open() {
  GameState s;
  for (auto j : {"fighter", "woodcutter", "miner", "smith", "herbalist"})
    Js::slot(s.lifetime, "unlocked") = mask(s) | _job_bit(j);
  // The standing forge and the open herbalist together open the chapel, so no building of this age
  // is left for next_unlock to name.
  s.buildings[Defs::building_index("sawmill")] = 1;
  s.buildings[Defs::building_index("forge")] = 1;
  return s;
}

TEST(Unlocks, NewGameOpensFighterAndWoodcutterAndNamesTheMiner) {
  GameState s;
  // The list follows the job table, where woodcutter is first and fighter last, not the order of
  // the unlock rows, which begin with fighter.
  EXPECT_EQ(unlocked_jobs(s), (Jobs{"woodcutter", "fighter"}));
  EXPECT_TRUE(unlocked(s, "sawmill"));
  EXPECT_TRUE(unlocked(s, "tavern"));
  for (auto b : {"forge", "chapel", "walls"}) EXPECT_FALSE(unlocked(s, b)) << b;
  for (auto b : {"dock", "granary", "smithy", "lab"}) EXPECT_FALSE(available(s, b)) << b;
  EXPECT_FALSE(unlocked(s, "nonsense"));

  const UnlockHint h = next_unlock(s);
  EXPECT_EQ(h.kind, "job");
  EXPECT_EQ(h.id, "miner");
  EXPECT_EQ(h.hint, "Build a Wood pile to unlock the Flint knapper");
}

TEST(Unlocks, SequenceFighterWoodcutterThenMinerThenSmithThenHerbalist) {
  GameState s;
  // Both jobs are open before this call, yet it still returns them: it reports jobs whose bit was
  // not recorded. The second call finds the bits set and returns nothing.
  EXPECT_EQ(refresh_unlocks(s), (Jobs{"woodcutter", "fighter"}));
  EXPECT_EQ(mask(s), 1 + 256);
  EXPECT_TRUE(refresh_unlocks(s).empty());

  // The first building of any kind opens the miner at once, through the purchase.
  s.resources[0] = 20;
  s.resources[1] = 10;
  ASSERT_TRUE(buy_building(s, "tavern"));
  EXPECT_EQ(mask(s), 1 + 2 + 256);
  EXPECT_TRUE(job_unlocked(s, "miner"));
  EXPECT_EQ(next_unlock(s).id, "smith");
  EXPECT_EQ(next_unlock(s).hint, "Gather your first Flint to unlock the Toolmaker");

  // The first ore opens the smith at the next step.
  Js::slot(s.lifetime, "ore") = 1.0;
  // Writing lifetime by hand opens nothing in the mask by itself; the refresh has to run. The
  // purchase above needed no such call because buy_building already updated the mask.
  EXPECT_EQ(refresh_unlocks(s), (Jobs{"smith"}));
  EXPECT_EQ(next_unlock(s).id, "herbalist");
  EXPECT_EQ(next_unlock(s).hint, "Make your first Stone tools to unlock the Forager");

  Js::slot(s.lifetime, "bars") = 2.0;
  EXPECT_EQ(refresh_unlocks(s), (Jobs{"herbalist"}));
  // Woodcutter 1, miner 2, herbalist 8, smith 16 and fighter 256 add up to 283. The gap at 4 is
  // the fisher, a job of a later age.
  EXPECT_EQ(mask(s), 1 + 2 + 8 + 16 + 256);
}

TEST(Unlocks, OpenedJobsStayOpenAndAFullMaskIsLeftAlone) {
  GameState s;
  Js::slot(s.lifetime, "unlocked") = _job_bit("cook");
  EXPECT_TRUE(job_unlocked(s, "cook"));  // a recorded bit holds even in the first age

  Js::slot(s.lifetime, "unlocked") = ALL_JOB_BITS;
  EXPECT_TRUE(refresh_unlocks(s).empty());
  // Nine jobs with one bit each give 2^9 - 1 = 511.
  EXPECT_EQ(mask(s), 511);
}

// The bit is 1 shifted by the job's row in the table, so moving a row would change the meaning of
// masks already stored. Empty and unknown names give 0, which leaves a mask unchanged when it is
// OR-ed in.
TEST(Unlocks, JobBitsFollowTheTableOrder) {
  const std::pair<const char*, int64_t> bits[] = {
      {"woodcutter", 1}, {"miner", 2},  {"fisher", 4},    {"herbalist", 8}, {"smith", 16}, {"alchemist", 32},
      {"farmer", 64},    {"cook", 128}, {"fighter", 256}, {"", 0},          {"unknown", 0}};
  for (const auto& [job, bit] : bits) EXPECT_EQ(_job_bit(job), bit) << job;
}

TEST(Unlocks, LaterAgeJobsOpenInTheirAgeOrOnAnyOfTheirOwnWays) {
  GameState s = testing::empty_village(1);
  EXPECT_TRUE(job_unlocked(s, "fisher"));  // no condition beyond its age
  EXPECT_FALSE(job_unlocked(s, "alchemist"));
  // Row 6 of the unlock table is passed in as the alchemist's own condition; the id and the row
  // have to belong together for the hint to make sense.
  EXPECT_EQ(_job_hint(s, "alchemist", Defs::JOB_UNLOCKS[6]), "Build a Temple garden to unlock the Priest");
  s.buildings[Defs::building_index("chapel")] = 1;
  EXPECT_TRUE(job_unlocked(s, "alchemist"));

  GameState later = testing::empty_village(2);
  EXPECT_TRUE(job_unlocked(later, "alchemist"));  // a past age opens it unconditionally

  GameState first = testing::empty_village(0);
  EXPECT_FALSE(job_unlocked(first, "cook"));
  testing::add_villager(first, "bard", "cook");
  EXPECT_TRUE(job_unlocked(first, "cook"));  // somebody already does it
  GameState made;
  Js::slot(made.lifetime, "potions") = 0.5;
  EXPECT_TRUE(job_unlocked(made, "alchemist"));  // its output was made
  EXPECT_FALSE(job_unlocked(made, "nonsense"));
}

TEST(Unlocks, NextUnlockFallsBackToALaterAgeThenToNothing) {
  GameState s = first_age_all_open();
  // With nothing closed in the current age, the hint names the age to reach instead of a building
  // or a resource.
  const UnlockHint h = next_unlock(s);
  EXPECT_EQ(h.kind, "job");
  EXPECT_EQ(h.id, "fisher");
  EXPECT_EQ(h.hint, "Reach the Bronze Age to unlock the Spear fisher");

  GameState last = testing::empty_village(9);
  Js::slot(last.lifetime, "unlocked") = ALL_JOB_BITS;
  EXPECT_EQ(next_unlock(last).id, "forge");  // every job is open, but the forge waits for a sawmill
  for (auto& level : last.buildings) level = 1;
  EXPECT_TRUE(next_unlock(last).empty());
}

TEST(Unlocks, NextUnlockNamesALockedBuildingWhenEveryJobOfTheAgeIsOpen) {
  GameState s = first_age_all_open();
  // The forge is not built but is open, since the sawmill stands and the miner is recorded. The
  // first closed building is therefore the chapel, which needs the forge.
  s.buildings[Defs::building_index("forge")] = 0;
  const UnlockHint h = next_unlock(s);
  EXPECT_EQ(h.kind, "building");
  EXPECT_EQ(h.id, "chapel");
  EXPECT_EQ(h.hint, "Build a Knapping site to unlock the Berry grove");
}

TEST(Unlocks, BuildingHintsSayWhatIsMissing) {
  // The hint reports one obstacle at a time: first the missing prerequisite building, then the
  // closed job that makes an input, and finally just the building itself once nothing is in the
  // way.
  GameState s;
  s.buildings[Defs::building_index("sawmill")] = 1;
  EXPECT_EQ(_building_hint(s, "chapel"), "Build a Knapping site to unlock the Berry grove");
  EXPECT_EQ(_building_hint(s, "forge"),
            "Build the Knapping site");  // a building stands, so the miner is open
  s.buildings[Defs::building_index("forge")] = 1;
  EXPECT_EQ(_building_hint(s, "chapel"), "Unlock the Forager to build the Berry grove");
  Js::slot(s.lifetime, "unlocked") = ALL_JOB_BITS;
  EXPECT_EQ(_building_hint(s, "chapel"), "Build the Berry grove");
  EXPECT_TRUE(unlocked(s, "chapel"));

  // From the second age the house costs food, so it waits for a farmer.
  GameState bronze = testing::empty_village(1);
  EXPECT_FALSE(unlocked(bronze, "tavern"));
  EXPECT_EQ(_building_hint(bronze, "tavern"), "Unlock the Farmer to build the Mud-brick house");
  bronze.buildings[Defs::building_index("tavern")] = 1;
  EXPECT_TRUE(unlocked(bronze, "tavern"));  // a building that stands is always open
}

// The chain runs sawmill, forge, chapel, and an empty string means no prerequisite. _maker names
// the job that produces a resource, and gives an empty string for gems, which no job makes.
TEST(Unlocks, RequirementsUseTheStagedRules) {
  EXPECT_EQ(requires_of("forge"), "sawmill");
  EXPECT_EQ(requires_of("chapel"), "forge");
  EXPECT_EQ(requires_of("farmstead"), "dock");
  EXPECT_EQ(requires_of("walls"), "forge");
  EXPECT_EQ(requires_of("sawmill"), "");
  EXPECT_EQ(_maker("bars"), "smith");
  EXPECT_EQ(_maker("gems"), "");
}

TEST(Places, HouseSlotsGrowWithTheAgeUpToEight) {
  const int64_t expected[] = {2, 3, 4, 5, 6, 7, 8, 8, 8, 8};
  for (int age = 0; age < 10; ++age) EXPECT_EQ(house_slots(age), expected[age]) << age;
  // A negative age does not run the count below one place.
  EXPECT_EQ(house_slots(-5), 1);
}

TEST(Places, FullPlacesAndTheAgeThatOpensMore) {
  GameState s;
  s.max_villagers = 2;
  EXPECT_EQ(max_slots(s), 2);
  // Full compares the places already opened, max_villagers, with what the age allows. A new state
  // has a single villager, so the number of people does not decide it.
  EXPECT_TRUE(slots_full(s));
  // The result is the age at which another place can be had: a later one here, the current age 0
  // when a place is still free to open, and -1 when no age adds more.
  EXPECT_EQ(next_house_age(s), 1);

  GameState shop = s;
  shop.entitlements["extra_slot"] = "gems";
  EXPECT_EQ(max_slots(shop), 3);
  EXPECT_FALSE(slots_full(shop));
  EXPECT_EQ(next_house_age(shop), 0);

  GameState old = s;
  Js::slot(old.lifetime, "old_slots") = 5;
  // A stored old_slots of 5 beats the 2 places of the first age. The extra_slot place is added
  // after the stored value has been capped, hence the + 1 below.
  EXPECT_EQ(max_slots(old), 5);
  old.entitlements["extra_slot"] = "gems";
  Js::slot(old.lifetime, "old_slots") = 1e300;                   // a hand-made save: counted without overflow
  EXPECT_EQ(max_slots(old), house_slots(Defs::HOUSE_AGES) + 1);  // no more than the last age's houses

  GameState top = testing::empty_village(6);
  top.max_villagers = 8;
  EXPECT_EQ(next_house_age(top), -1);
}

TEST(Places, AnAutomatonNeverTakesAHousePlace) {
  GameState s;
  // Read before the automaton joins, because its arrival raises the limit by one to make up for
  // the place it fills.
  const int64_t before = max_slots(s);
  int a = testing::add_villager(s, "artisan", "");
  s.villagers[a].automaton = true;
  EXPECT_EQ(max_slots(s), before + 1);
}

// A resource shows when its maker is open, when some is in store, or when some was ever made.
// Makeable is narrower: ore fails it while the miner is closed.
TEST(Unlocks, VisibleResources) {
  GameState s;
  EXPECT_TRUE(resource_visible(s, "gold"));
  EXPECT_TRUE(resource_visible(s, "wood"));  // the woodcutter is open
  EXPECT_FALSE(resource_visible(s, "meals"));
  EXPECT_FALSE(resource_makeable(s, "ore"));
  s.resources[Defs::resource_index("meals")] = 1;
  EXPECT_TRUE(resource_visible(s, "meals"));
  GameState made;
  Js::slot(made.lifetime, "fish") = 3.0;
  EXPECT_TRUE(resource_visible(made, "fish"));
}

}  // namespace
}  // namespace tarrowen
