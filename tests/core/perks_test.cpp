#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/game_state.hpp"
#include "core/perks.hpp"

namespace tarrowen {
namespace {

GameState village(int64_t crowns, int age, int64_t colonies, int chosen) {
  GameState s;
  s.prestige_currency = crowns;
  s.age = age;
  s.colonies = colonies;
  for (int t = 0; t < chosen; ++t) s.perks.emplace_back(Perks::options(t)[0].id);
  return s;
}

TEST(Perks, TiersAreEarnedByCrownsAgesAndColonies) {
  struct Case {
    int64_t crowns;
    int age;
    int64_t colonies;
    int chosen;
    int earned, pending;
  } cases[] = {
      {0, 0, 0, 0, 0, -1},        // a new game
      {0, 1, 0, 0, 1, 0},         // the first advance earns a tier without crowns
      {5, 1, 0, 0, 2, 0},         // 5 crowns in the same age earn the next
      {5, 1, 0, 1, 2, 1},         // after choosing tier 0, tier 1 waits
      {5, 1, 0, 2, 2, -1},        // all chosen
      {4, 0, 0, 0, 0, -1},        // just short of the first threshold
      {25000, 9, 0, 0, 33, 0},    // every threshold and every advance
      {25000, 9, 3, 33, 36, 33},  // each colony earns one more
  };
  for (const Case& c : cases) {
    GameState s = village(c.crowns, c.age, c.colonies, c.chosen);
    SCOPED_TRACE(::testing::Message()
                 << c.crowns << " crowns, age " << c.age << ", " << c.colonies << " colonies");
    EXPECT_EQ(Perks::earned_tiers(s), c.earned);
    EXPECT_EQ(Perks::pending_tier(s), c.pending);
  }
}

TEST(Perks, ChooseTakesOnlyTheWaitingTierAndAValidOption) {
  GameState s = village(5, 1, 0, 0);
  EXPECT_FALSE(Perks::choose(s, 0, 2));
  EXPECT_FALSE(Perks::choose(s, 0, -1));
  EXPECT_FALSE(Perks::choose(s, 1, 0));  // not yet: tier 0 waits first
  EXPECT_TRUE(s.perks.empty());

  EXPECT_TRUE(Perks::choose(s, 0, 1));
  EXPECT_EQ(s.perks, std::vector<std::string>{"craft"});
  EXPECT_FALSE(Perks::choose(s, 0, 0));  // tier 0 is taken
  EXPECT_TRUE(Perks::choose(s, 1, 1));
  EXPECT_EQ(s.perks, (std::vector<std::string>{"craft", "taps"}));
  EXPECT_FALSE(Perks::choose(s, 2, 0));  // nothing waits
  EXPECT_EQ(s.perks.size(), 2u);
}

TEST(Perks, OptionsRepeatInPairsAfterTheLastTier) {
  struct Case {
    int tier;
    std::string_view name0, name1;
  } cases[] = {
      {-3, "Strong hands", "Steady hands"}, {0, "Strong hands", "Steady hands"},
      {2, "Long rest", "Night shift"},      {32, "Starfarers", "Starforged"},
      {33, "Colony crews", "Colony works"}, {34, "Colony guard", "Colony school"},
      {35, "Colony crews", "Colony works"}, {100, "Colony guard", "Colony school"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Perks::options(c.tier)[0].name, c.name0) << c.tier;
    EXPECT_EQ(Perks::options(c.tier)[1].name, c.name1) << c.tier;
  }
  // A colony village past tier 32 is offered the repeating pairs in turn.
  GameState s = village(25000, 9, 2, 33);
  EXPECT_TRUE(Perks::choose(s, 33, 0));
  EXPECT_TRUE(Perks::choose(s, 34, 1));
  EXPECT_EQ(s.perks[33], "gather");
  EXPECT_EQ(s.perks[34], "scholar");
}

// The tier table was typed in by hand: the offer counts of each id catch a slip.
TEST(Perks, TierTableOffersEachIdAsOftenAsTheRulesSay) {
  std::map<std::string, int> offers;
  for (const PerkPair& pair : Perks::TIERS)
    for (const PerkOption& o : pair) {
      ++offers[std::string(o.id)];
      EXPECT_FALSE(o.name.empty());
      EXPECT_FALSE(o.desc.empty());
    }
  EXPECT_EQ(offers.size(), 16u);
  EXPECT_EQ(offers["gather"], 15);
  EXPECT_EQ(offers["craft"], 15);
  EXPECT_EQ(offers["loot"], 12);
  EXPECT_EQ(offers["scholar"], 12);
  for (const char* once : {"taps", "long_rest", "night_shift", "recruiter", "favour", "busy_helper",
                           "fair_traders", "festive", "homecoming", "feast", "archivist", "keen_manager"})
    EXPECT_EQ(offers[once], 1) << once;
  std::set<std::string_view> names;
  for (const PerkPair& pair : Perks::TIERS)
    for (const PerkOption& o : pair) EXPECT_TRUE(names.insert(o.name).second) << o.name;
}

TEST(Perks, FactorsStackByCount) {
  GameState s;
  EXPECT_DOUBLE_EQ(Perks::skill_mult(s, "woodcutting"), 1.0);
  s.perks = {"gather", "loot", "gather", "taps", "gather"};
  for (const char* skill : {"woodcutting", "mining", "fishing", "herblore", "farming"})
    EXPECT_NEAR(Perks::skill_mult(s, skill), 1.15 * 1.04 * 1.04, 1e-12) << skill;
  for (const char* skill : {"smithing", "alchemy", "cooking", "combat", "unknown"})
    EXPECT_DOUBLE_EQ(Perks::skill_mult(s, skill), 1.0) << skill;
  // The first loot gives its full first factor whatever tier it came from.
  EXPECT_DOUBLE_EQ(Perks::mult(s, "loot", 1.2, 1.05), 1.2);
  EXPECT_TRUE(Perks::has(s, "taps"));
  EXPECT_FALSE(Perks::has(s, "scholar"));
  EXPECT_DOUBLE_EQ(Perks::mult(s, "scholar", 1.25, 1.05), 1.0);
}

TEST(Perks, NextCrownsIsTheFirstThresholdAbove) {
  struct Case {
    int64_t crowns, next;
  } cases[] = {{0, 5}, {4, 5}, {5, 10}, {999, 1000}, {24999, 25000}, {25000, -1}, {1'000'000, -1}};
  for (const Case& c : cases) {
    GameState s;
    s.prestige_currency = c.crowns;
    EXPECT_EQ(Perks::next_crowns(s), c.next) << c.crowns;
  }
}

}  // namespace
}  // namespace tarrowen
