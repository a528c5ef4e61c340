/*
 * Checks how a village takes on villagers, names them and gives them jobs, by calling the
 * functions on small hand-made states and comparing what is stored. A hire pays gold, needs a free
 * place and appends a villager; the candidate list is worked out from a stored seed and the crew,
 * so it holds until someone joins. Refused calls must leave the state as it was. A default
 * GameState already holds one villager and one place, which is why tests raise max_villagers
 * before hiring.
 */
#include "core/simulation/hiring.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/numeric.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/traits.hpp"
#include "support/fake_env.hpp"
#include "support/sim_village.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;

double& gold(GameState& s) { return s.resources[Defs::resource_index("gold")]; }

// The two pools share no name, so a candidate's name alone shows which pool it came from.
HireNames ten_each() {
  HireNames n;
  for (int i = 0; i < 10; ++i) {
    n.m.push_back(std::string("M").append(std::to_string(i)));
    n.f.push_back(std::string("F").append(std::to_string(i)));
  }
  return n;
}

// Each further villager multiplies the price by 3.2: 25 becomes 80 for a crew of two. The base is
// 25 in age 0 and 50 in the later ages tried here, the recruiter perk takes 30 % off (50 to 35),
// and automatons do not count, so one bard and one automaton still give 50.
TEST(Hiring, CostsGrowWithTheCrew) {
  struct Case {
    int age;
    int crew;
    int automatons;
    bool recruiter;
    double cost;
  } cases[] = {
      {0, 1, 0, false, 25},  {0, 2, 0, false, 80}, {1, 1, 0, false, 50}, {4, 2, 0, false, 160},
      {4, 3, 0, false, 512}, {4, 1, 0, true, 35},  {4, 2, 0, true, 112}, {5, 1, 1, false, 50},
  };
  for (const auto& c : cases) {
    GameState s = testing::empty_village(c.age);
    for (int i = 0; i < c.crew; ++i) testing::add_villager(s, "bard", "");
    for (int i = 0; i < c.automatons; ++i)
      s.villagers[testing::add_villager(s, "artisan", "")].automaton = true;
    if (c.recruiter) s.perks = {"recruiter"};
    EXPECT_NEAR(hire_cost(s), c.cost, 1e-9) << "age " << c.age << " crew " << c.crew;
    // The figure shown is enough to pay: 50 x 3.2^2 is 512.0000000000001.
    EXPECT_TRUE(covers(c.cost, hire_cost(s))) << "age " << c.age << " crew " << c.crew;
  }
}

// The computed price lies a hair above 512, so paying must end at exactly zero and not at a tiny
// negative stock.
TEST(Hiring, HoldingTheShownCostIsEnough) {
  GameState s = testing::empty_village(4);
  for (int i = 0; i < 3; ++i) testing::add_villager(s, "bard", "");
  s.max_villagers = 4;
  gold(s) = 512;
  ASSERT_TRUE(hire(s, "mage", "Wren"));
  EXPECT_EQ(gold(s), 0.0);
  EXPECT_EQ(s.villagers.size(), 4u);
}

TEST(Hiring, AHireJoinsAtTheEndAndTellsTheChronicle) {
  GameState s;
  s.max_villagers = 2;
  gold(s) = 25;
  // Traits passed in are kept as given, while the tier of 7 is cut to 3.
  ASSERT_TRUE(hire(s, "ranger", "Sela", {"lucky", "chatty"}, "m", 7));
  EXPECT_EQ(gold(s), 0.0);
  ASSERT_EQ(s.villagers.size(), 2u);
  const VillagerRecord& v = s.villagers[1];
  EXPECT_EQ(v.name, "Sela");
  EXPECT_EQ(v.cls, "ranger");
  EXPECT_EQ(v.job, "");
  EXPECT_EQ(v.traits, (std::vector<std::string>{"lucky", "chatty"}));
  EXPECT_EQ(v.tier, 3);
  EXPECT_EQ(v.sex, "m");
  ASSERT_EQ(s.chronicle.size(), 1u);
  EXPECT_EQ(Js::text(s.chronicle[0], "e"), "hire");
  EXPECT_EQ(Js::text(Js::object(s.chronicle[0], "who"), "name"), "Sela");
  EXPECT_EQ(Js::text(Js::object(s.chronicle[0], "who"), "class"), "ranger");
}

// With no traits and no tier passed, hire works them out itself. The two calls differ only in sex,
// so equal results show that sex plays no part in the roll and that the same name in the same
// village gives the same villager.
TEST(Hiring, RolledTraitsAndTierComeFromTheNameAndTheVillage) {
  auto hired = [](std::string_view sex) {
    GameState s;
    s.max_villagers = 2;
    gold(s) = 25;
    EXPECT_TRUE(hire(s, "bard", "Odo", {}, sex));
    return s.villagers.back();
  };
  const VillagerRecord a = hired("x");
  const VillagerRecord b = hired("");
  EXPECT_EQ(a.traits, b.traits);
  EXPECT_EQ(a.tier, b.tier);
  EXPECT_FALSE(a.sex.has_value());  // only "m" or "f" is kept
  ASSERT_GE(a.traits.size(), 1u);
  ASSERT_LE(a.traits.size(), 2u);
  for (const auto& t : a.traits) EXPECT_NE(Traits::find(t), nullptr) << t;
  EXPECT_GE(a.tier, 0);
  EXPECT_LE(a.tier, 3);
}

// Each state fails just one condition: full has the gold but no place, poor has the place but is
// 0.01 short of the 25 a first hire costs.
TEST(Hiring, EveryRefusalChangesNothing) {
  GameState full;  // one villager, one place
  gold(full) = 1000;
  GameState unknown;
  unknown.max_villagers = 2;
  gold(unknown) = 1000;
  GameState poor;
  poor.max_villagers = 2;
  gold(poor) = 24.99;
  struct Case {
    const char* what;
    GameState s;
    const char* cls;
  } cases[] = {{"every place filled", full, "mage"},
               {"unknown class", unknown, "dragon"},
               {"short gold", poor, "mage"}};
  for (auto& c : cases) {
    const GameState before = c.s;
    EXPECT_FALSE(hire(c.s, c.cls, "Nim")) << c.what;
    EXPECT_EQ(c.s, before) << c.what;
  }
}

TEST(Candidates, TheSameThreeUntilTheCrewChanges) {
  testing::FakeEnv fake;
  // Only the low 32 bits of this draw are expected in cand_seed, which makes 0x9ABCDEF0.
  fake.queued.push_back(0x1234'5678'9ABC'DEF0ull);
  ScopedEnv scoped(fake);
  GameState s;
  // Looking changes nothing; the roll stores 32 bits of a random draw, once.
  const GameState unrolled = s;
  (void)candidates(s, ten_each());
  EXPECT_EQ(s, unrolled);
  EXPECT_TRUE(roll_candidates(s));
  EXPECT_EQ(Js::whole(s.lifetime, "cand_seed"), 0x9ABC'DEF0);
  // A seed already stored is kept; drawing again would swap the three travellers without any hire.
  EXPECT_FALSE(roll_candidates(s));
  EXPECT_EQ(Js::whole(s.lifetime, "cand_seed"), 0x9ABC'DEF0);
  const auto first = candidates(s, ten_each());
  EXPECT_EQ(candidates(s, ten_each()), first);

  s.max_villagers = 2;
  gold(s) = 25;
  // Hiring passes on everything the candidate showed, so nothing is rolled anew. The list then
  // changes although the seed does not, because the crew enters the roll too.
  ASSERT_TRUE(hire(s, first[0].cls, first[0].name, first[0].traits, first[0].sex, first[0].tier));
  EXPECT_NE(candidates(s, ten_each()), first);
  EXPECT_EQ(Js::whole(s.lifetime, "cand_seed"), 0x9ABC'DEF0);
}

TEST(Candidates, ThreeClassesBothSexesAndUnusedNames) {
  const HireNames names = ten_each();
  for (int64_t seed = 0; seed < 40; ++seed) {
    GameState s;
    Js::slot(s.lifetime, "cand_seed") = seed;
    s.villagers[0].name = "M3";
    const auto c = candidates(s, names);
    ASSERT_EQ(c.size(), 3u);
    std::set<std::string> classes, sexes, taken;
    for (const auto& t : c) {
      classes.insert(t.cls);
      sexes.insert(t.sex);
      taken.insert(t.name);
      EXPECT_NE(t.name, "M3");
      const auto& pool = t.sex == "m" ? names.m : names.f;
      EXPECT_NE(std::find(pool.begin(), pool.end(), t.name), pool.end()) << t.name << " is no " << t.sex;
      EXPECT_GE(t.traits.size(), 1u);
      EXPECT_GE(t.tier, 0);
      EXPECT_LE(t.tier, 3);
    }
    EXPECT_EQ(classes.size(), 3u);
    EXPECT_EQ(sexes, (std::set<std::string>{"m", "f"}));
    EXPECT_EQ(taken.size(), 3u);
  }
}

// With both name pools empty, the numbers go on from the crew size: two villagers here, so the
// first traveller is number 3.
TEST(Candidates, WithoutNamesLeftTravellersAreNumbered) {
  GameState s;
  Js::slot(s.lifetime, "cand_seed") = 7;
  testing::add_villager(s, "bard", "");
  const auto c = candidates(s, HireNames{});
  EXPECT_EQ(c[0].name, "Villager 3");
  EXPECT_EQ(c[1].name, "Villager 4");
  EXPECT_EQ(c[2].name, "Villager 5");
}

// A name is trimmed first and measured afterwards, so sixteen letters between spaces pass. The
// limit of 16 counts code points, not bytes: sixteen two-byte letters take 32 bytes and fit.
// Malformed UTF-8, and control or direction characters left after trimming, refuse the whole name
// instead of being stripped. Some literals are split because a hex escape would swallow a
// following b as one more digit.
TEST(Naming, RenameTrimsAndCountsCodePoints) {
  struct Case {
    const char* what;
    std::string input;
    bool ok;
    std::string stored;
  } cases[] = {
      {"spaces around", "  Bram  ", true, "Bram"},
      {"sixteen letters", "Abcdefghijklmnop", true, "Abcdefghijklmnop"},
      {"seventeen letters", "Abcdefghijklmnopq", false, ""},
      {"sixteen after trimming", " \tAbcdefghijklmnop\n ", true, "Abcdefghijklmnop"},
      {"spaces only", "    ", false, ""},
      {"empty", "", false, ""},
      {"sixteen two-byte letters", "ééééééééééééééé\xc3\xa9", true, "éééééééééééééééé"},
      {"seventeen two-byte letters", "éééééééééééééééé\xc3\xa9", false, ""},
      {"Unicode spaces trimmed", "\xc2\xa0\xe3\x80\x80Zoë\xe2\x80\x83", true, "Zoë"},
      {"inner spaces kept", "Old  Tom", true, "Old  Tom"},
      {"not UTF-8", "Bad\xff", false, ""},
      {"cut-off sequence", "Bad\xc3", false, ""},
      {"overlong form", "\xc0\xafx", false, ""},
      {"a surrogate", "\xed\xa0\x80x", false, ""},
      {"an embedded NUL", std::string("Bo\0b", 4), false, ""},
      {"a NUL at the end", std::string("Bob\0", 4), false, ""},
      {"a bell",
       "Bo\a"
       "b",
       false, ""},
      {"a line break inside", "Old\nTom", false, ""},
      {"delete", "Bo\x7f", false, ""},
      {"a C1 control", "Bo\xc2\x9b", false, ""},
      {"right-to-left override",
       "Bo\xe2\x80\xae"
       "b",
       false, ""},
      {"left-to-right embedding",
       "\xe2\x80\xaa"
       "Bob",
       false, ""},
      {"first strong isolate", "Bob\xe2\x81\xa8", false, ""},
      {"pop directional isolate", "Bob\xe2\x81\xa9", false, ""},
      {"zero width joiner kept",
       "Bo\xe2\x80\x8d"
       "b",
       true,
       "Bo\xe2\x80\x8d"
       "b"},
      {"line break around trimmed", "\nBob\r\n", true, "Bob"},
  };
  for (const auto& c : cases) {
    GameState s;
    const std::string old = s.villagers[0].name;
    EXPECT_EQ(rename(s, 0, c.input), c.ok) << c.what;
    EXPECT_EQ(s.villagers[0].name, c.ok ? c.stored : old) << c.what;
  }
  GameState s;
  EXPECT_FALSE(rename(s, 1, "Bram"));
  EXPECT_FALSE(rename(s, -1, "Bram"));
}

TEST(Jobs, AssignOnlyOpenJobs) {
  GameState s;
  // A part-filled bar makes a wrong reset visible when the refused calls are compared below.
  s.villagers[0].progress = 2.5;
  const GameState before = s;
  EXPECT_FALSE(assign_job(s, 0, "miner"));  // not open yet
  EXPECT_FALSE(assign_job(s, 0, "dragon_tamer"));
  EXPECT_FALSE(assign_job(s, 3, "woodcutter"));
  EXPECT_EQ(s, before);

  EXPECT_TRUE(assign_job(s, 0, "fighter"));  // the same job again restarts the bar
  EXPECT_EQ(s.villagers[0].progress, 0.0);
  EXPECT_TRUE(assign_job(s, 0, "woodcutter"));
  EXPECT_EQ(s.villagers[0].job, "woodcutter");
  // An empty job id is accepted and sets the villager to rest.
  EXPECT_TRUE(assign_job(s, 0, ""));
  EXPECT_EQ(s.villagers[0].job, "");

  s.villagers[0].automaton = true;  // automatons take any open job
  EXPECT_TRUE(assign_job(s, 0, "woodcutter"));
}

}  // namespace
}  // namespace tarrowen
