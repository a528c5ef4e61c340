// Wandering visitors and the village rules of the pages.
#include <gtest/gtest.h>

#include <limits>

#include "core/chronicle.hpp"
#include "core/game_state.hpp"
#include "core/rules.hpp"
#include "core/simulation/tick.hpp"
#include "core/surprises.hpp"

namespace tarrowen {
namespace {

using Simulation::Amounts;

// Bard and animal come in all three sampled ages; the third visitor depends on the age, and the
// first age has none.
TEST(Surprises, KindsByAge) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(Surprises::kinds_for(0), (V{"bard", "animal"}));
  EXPECT_EQ(Surprises::kinds_for(3), (V{"bard", "animal", "cart"}));
  EXPECT_EQ(Surprises::kinds_for(7), (V{"bard", "animal", "drone"}));
}

TEST(Surprises, FixedSeedGivesAFixedVisitorAndGift) {
  GameState s;
  s.age = 2;
  // Two generators with one seed stay in step only while both make the same calls in the same
  // order. Each does one pick and then one reward, so an extra draw on one side would break the
  // comparison.
  Rng a(77), b(77);
  SurpriseVisit va = Surprises::pick(s, a), vb = Surprises::pick(s, b);
  EXPECT_EQ(va.kind, vb.kind);
  EXPECT_EQ(va.life, vb.life);
  EXPECT_EQ(va.side, vb.side);
  EXPECT_GE(va.life, 20.0);
  EXPECT_LE(va.life, 40.0);
  Amounts rates{};
  rates[1] = 0.5;
  EXPECT_EQ(Surprises::reward(s, a, rates), Surprises::reward(s, b, rates));
  Rng d(3);
  for (int i = 0; i < 200; ++i) {
    double w = Surprises::next_delay(d, false);
    ASSERT_GE(w, 600.0);
    ASSERT_LE(w, 1200.0);
  }
  // With the flag set the delay is exactly 120 and not a value drawn from the range.
  EXPECT_EQ(Surprises::next_delay(d, true), 120.0);
}

// A gift is either 1 to 3 gems or goods chosen by production rate. With every rate at zero it
// falls back to gold, 10 in the first age and 100 in the last.
TEST(Surprises, GiftsFollowTheFastestRates) {
  GameState s;
  Amounts none{};
  int amber = 0;
  for (uint64_t seed = 0; seed < 400; ++seed) {
    Rng r(seed);
    Gift g = Surprises::reward(s, r, none);
    ASSERT_EQ(g.size(), 1u);
    if (g[0].first == "gems") {
      ++amber;
      ASSERT_GE(g[0].second, 1.0);
      ASSERT_LE(g[0].second, 3.0);
    } else {
      ASSERT_EQ(g[0], (std::pair<std::string, double>{"gold", 10.0}));
    }
  }
  // The seeds are fixed, so the count is the same on each run. The wide bounds, 6 to 49 out of
  // 400, leave room for a change in how the generator is used without letting gems become common
  // or vanish.
  EXPECT_GT(amber, 5);
  EXPECT_LT(amber, 50);
  s.age = 9;
  Amounts slow{};
  // Even a rate of 0.01 is enough to make the gift herbs and keep the gold fallback out.
  slow[Defs::resource_index("herbs")] = 0.01;
  for (uint64_t seed = 0; seed < 50; ++seed) {
    Rng r(seed);
    Gift g = Surprises::reward(s, r, slow);
    if (g[0].first != "gems") {
      EXPECT_EQ(g, (Gift{{"herbs", 5.0}}));
    }
    // A fresh generator with the same seed repeats the same draws, so both calls start from equal
    // luck and differ only in the rates.
    Rng q(seed);
    Gift n = Surprises::reward(s, q, none);
    if (n[0].first != "gems") {
      EXPECT_EQ(n, (Gift{{"gold", 100.0}}));
    }
  }
  Amounts tie{};
  // Two resources share the top rate and both are given, in table order, wood before ore. The one
  // at 0.5 is slower and is left out.
  tie[1] = tie[2] = 1.0;
  tie[4] = 0.5;
  Rng r(11);
  Gift g = Surprises::reward(s, r, tie);
  // The seed may land on gems, which skip the rates altogether, so the check applies only to a
  // goods gift.
  if (g[0].first != "gems") {
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].first, "wood");
    EXPECT_EQ(g[1].first, "ore");
  }
}

TEST(Surprises, GrantRespectsCapsAndLinesReadWell) {
  GameState s;
  Simulation::tick(s, 0.0);
  const double wood_cap = Simulation::cap(s, "wood");
  // Leaves room for exactly 3, so a gift of 10 wood is cut to 3. The returned gift holds what was
  // really added, and the visitor's line is built from that.
  s.resources[1] = wood_cap - 3;
  Gift got = Surprises::grant(s, {{"wood", 10.0}, {"gold", 7.0}});
  EXPECT_EQ(got, (Gift{{"wood", 3.0}, {"gold", 7.0}}));
  EXPECT_EQ(s.resources[1], wood_cap);
  Gift none = Surprises::grant(s, {{"wood", 10.0}});
  EXPECT_EQ(none, (Gift{{"wood", 0.0}}));
  EXPECT_EQ(Surprises::line(s, "bard", none), "Your stores are full: the visitor waved and went on.");
  s.resources[1] = wood_cap + 50;  // above the cap: kept, reports 0
  // Simply lowering the store to the cap would take 50 wood away from the player; the grant has to
  // add nothing and leave the surplus alone.
  EXPECT_EQ(Surprises::grant(s, {{"wood", 5.0}}), (Gift{{"wood", 0.0}}));
  EXPECT_EQ(s.resources[1], wood_cap + 50);
  // Three grants so far, and the two that added nothing count as well.
  EXPECT_EQ(Js::whole(s.lifetime, "surprises"), 3);
  EXPECT_EQ(Surprises::line(s, "bard", {{"wood", 80.0}, {"ore", 80.0}}),
            "A travelling bard played for you and left 80 Sticks and 80 Flint!");
  // A gems gift has one wording for every visitor, so even the unknown kind "ghost" gets a proper
  // line.
  EXPECT_EQ(Surprises::line(s, "animal", {{"gems", 2.0}}), "A visitor brought you 2 Amber!");
  EXPECT_EQ(Surprises::line(s, "ghost", {{"gems", 1.0}}), "A visitor brought you 1 Amber!");
  EXPECT_EQ(Surprises::grant(s, {{"gems", 2.0}}), (Gift{{"gems", 2.0}}));
  EXPECT_EQ(s.gems, 2);
  // Gold has no cap, so a gift can be any real: its line still counts it in range.
  EXPECT_EQ(Surprises::line(s, "cart", {{"gold", 1e300}}),
            "A trader's cart left " + std::to_string(std::numeric_limits<int64_t>::max()) + " Shells!");
}

// The first call is the one combination that allows a visitor. Each later call changes a single
// argument from it, so a failure points at the condition that was lost.
TEST(Surprises, MaySpawn) {
  EXPECT_TRUE(Surprises::may_spawn(0, false, false, true));
  EXPECT_FALSE(Surprises::may_spawn(0.1, false, false, true));
  EXPECT_FALSE(Surprises::may_spawn(0, true, false, true));
  EXPECT_FALSE(Surprises::may_spawn(0, false, true, true));
  EXPECT_FALSE(Surprises::may_spawn(0, false, false, false));
}

// A new state already holds one villager at index 0, so Bea is at 1 and Cy at 2 in every test
// below.
class RulesTest : public ::testing::Test {
 protected:
  GameState s;
  void SetUp() override {
    s.villagers.push_back(new_villager("Bea", "ranger"));
    s.villagers.push_back(new_villager("Cy", "mage"));
  }
};

TEST_F(RulesTest, MovesSwapNeighboursAndRefuseTheEdges) {
  // The roster value acts as a revision: refused moves must leave it as it was and a real swap
  // must change it.
  const int64_t rev = s.roster.value();
  EXPECT_FALSE(Rules::move(s, 0, 0));
  EXPECT_FALSE(Rules::move(s, 0, -1));
  EXPECT_FALSE(Rules::move(s, 2, 1));
  EXPECT_EQ(s.roster.value(), rev);
  EXPECT_TRUE(Rules::move(s, 2, -1));
  EXPECT_EQ(s.villagers[1].name, "Cy");
  EXPECT_NE(s.roster.value(), rev);
  EXPECT_EQ(GameState(s).roster.value(), s.roster.value()) << "a copy holds the same roster";
}

// A tenth of the experience is kept per skill, and a second dismissal keeps the larger value
// instead of adding. Cy leaves 300 mining and 50 fishing; Bea's 100 mining then changes nothing,
// so the result is 300 and not 400.
TEST_F(RulesTest, DismissalKeepsTheLargerLegacyUnderWisdom) {
  s.villagers[1].xp[1] = 1000;
  s.villagers[2].xp[1] = 3000;
  s.villagers[2].xp[2] = 500;
  EXPECT_TRUE(Rules::legacy_of(s, s.villagers[1]).empty());  // first age, no crowns: no wisdom
  s.prestige_claimed = 1;
  // Index 2 goes first so that Bea is still at index 1 for the next call.
  EXPECT_TRUE(Rules::dismiss(s, 2));
  EXPECT_TRUE(Rules::dismiss(s, 1));
  EXPECT_FALSE(Rules::dismiss(s, 0));  // the only villager
  Json legacy = Js::object(s.lifetime, "legacy_xp");
  EXPECT_DOUBLE_EQ(Js::num(legacy, "mining"), 300.0);
  EXPECT_DOUBLE_EQ(Js::num(legacy, "fishing"), 50.0);
  auto lines = Chronicle::entries(s);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].e, "dismiss");
  EXPECT_EQ(lines[1].text, "Bea the Tracker packed a bag, said warm goodbyes and set off down the road.");
  EXPECT_FALSE(lines[1].s);
  EXPECT_EQ(Chronicle::count(s), 2);
  s.villagers.push_back(new_villager("Dee", "bard"));
  Rules::apply_legacy(s);
  EXPECT_DOUBLE_EQ(s.villagers.back().xp_in("mining"), 300.0);
  EXPECT_FALSE(s.lifetime.contains("legacy_xp"));
  // The first call gave the legacy to the newest villager and removed the record, so a repeat must
  // add nothing.
  Rules::apply_legacy(s);
  EXPECT_DOUBLE_EQ(s.villagers.back().xp_in("mining"), 300.0);
}

// Hiring a traveller hands over a waiting legacy once; a refused hire keeps it waiting.
TEST_F(RulesTest, HiringACandidateTakesTheLegacyOnce) {
  s.villagers[1].xp[1] = 800;
  s.prestige_claimed = 1;
  ASSERT_TRUE(Rules::dismiss(s, 1));
  const double left = Js::num(Js::object(s.lifetime, "legacy_xp"), std::string(Defs::SKILLS[1]));
  ASSERT_GT(left, 0.0);
  const Simulation::HireCandidate dee{"Dee", "bard", "f", {"lucky"}, 2};
  s.max_villagers = static_cast<int64_t>(s.villagers.size());  // no free place
  const GameState before = s;
  EXPECT_FALSE(Rules::hire_candidate(s, dee));
  // Comparing the whole state shows that the refusal happens before anything is spent, added or
  // handed over.
  EXPECT_EQ(s, before);
  s.max_villagers += 1;
  s.resources[0] = 1e9;
  ASSERT_TRUE(Rules::hire_candidate(s, dee));
  const VillagerRecord& v = s.villagers.back();
  EXPECT_EQ(v.name, "Dee");
  EXPECT_EQ(v.tier, 2);
  EXPECT_EQ(v.traits, std::vector<std::string>{"lucky"});
  // The tenth was taken at dismissal, so the newcomer receives the stored amount in full.
  EXPECT_DOUBLE_EQ(v.xp[1], left);
  EXPECT_FALSE(s.lifetime.contains("legacy_xp"));
}

// A dismissal's line is written like every other: counted, stamped and trimmed to the newest 60.
TEST_F(RulesTest, DismissalLineJoinsAFullChronicleLikeAnyOther) {
  s.chronicle = Json::array();
  for (int i = 0; i < Chronicle::MAX_ENTRIES; ++i) s.chronicle.push_back(Json{{"e", "old"}, {"n", i}});
  // The running count is larger than the 60 kept lines because trimmed ones still count. One more
  // line gives 76, while entry 0 drops out and entry 1 becomes the oldest.
  s.lifetime["chron_n"] = 75;
  s.age = 3;
  ASSERT_TRUE(Rules::dismiss(s, 1));
  ASSERT_EQ(s.chronicle.size(), static_cast<size_t>(Chronicle::MAX_ENTRIES));
  EXPECT_EQ(s.chronicle[0]["n"], 1);
  EXPECT_EQ(Chronicle::count(s), 76);
  const Json& last = s.chronicle.back();
  std::vector<std::string> keys;
  for (const auto& [k, _] : last.items()) keys.push_back(k);
  // This is the order in which the fields were written, so the Json type has to keep insertion
  // order; sorted keys would start with "e".
  EXPECT_EQ(keys, (std::vector<std::string>{"t", "era", "e", "text", "who"}));
  EXPECT_EQ(last["era"], "medieval");
  EXPECT_EQ(last["who"],
            (Json{{"name", "Bea"}, {"class", "ranger"}, {"sex", ""}, {"tier", 0}, {"automaton", false}}));
}

TEST_F(RulesTest, AutomatonsAreNeverDismissed) {
  s.villagers[1].automaton = true;
  EXPECT_FALSE(Rules::can_dismiss(s, 1));
  EXPECT_TRUE(Rules::can_dismiss(s, 2));
  // Only indexes 0 to 2 exist, and one past the end is refused like any other villager who cannot
  // go.
  EXPECT_FALSE(Rules::can_dismiss(s, 5));
}

TEST_F(RulesTest, RerollIsFreeOnceADayThenCostsAmber) {
  EXPECT_EQ(Rules::reroll_cost(s), 0);
  EXPECT_TRUE(Rules::reroll(s));
  int64_t seed = Js::whole(s.lifetime, "cand_seed");
  EXPECT_GE(seed, 0);
  // The seed fits in 32 unsigned bits. The shift is done on an int64_t because 1 << 32 overflows a
  // 32-bit int.
  EXPECT_LT(seed, int64_t{1} << 32);
  EXPECT_EQ(Rules::reroll_cost(s), 2);
  s.gems = 1;
  GameState before = s;
  EXPECT_FALSE(Rules::reroll(s));
  EXPECT_EQ(s, before);
  s.gems = 3;
  // The second reroll of the day costs 2, so 3 gems leave 1, while the single gem above was too
  // little and left the state untouched.
  EXPECT_TRUE(Rules::reroll(s));
  EXPECT_EQ(s.gems, 1);
  EXPECT_NE(Js::whole(s.lifetime, "cand_seed"), seed);
  s.daily = Json::object({{"day", 5}});  // a new day's record starts without rerolls
  EXPECT_EQ(Rules::reroll_cost(s), 0);
}

TEST_F(RulesTest, BuildingBadges) {
  // This lookup does not apply the staged prerequisites: Simulation::requires_of answers "forge"
  // for the chapel and "sawmill" for the forge.
  EXPECT_EQ(Rules::requirement("chapel"), "sawmill");
  EXPECT_EQ(Rules::requirement("forge"), "");
  EXPECT_FALSE(Rules::is_new(s, "forge"));
  s.age = 1;
  for (auto id : {"sawmill", "forge", "dock", "tavern"}) s.buildings[Defs::building_index(id)] = 1;
  for (auto res : {"ore", "bars", "fish"}) s.lifetime[res] = 1.0;  // every input of the two can be made
  ASSERT_TRUE(Rules::unlocked(s, "chapel"));
  // Open but not yet built earns the badge. The forge is open as well, but it already stands.
  EXPECT_TRUE(Rules::is_new(s, "chapel"));
  ASSERT_TRUE(Rules::unlocked(s, "farmstead"));
  EXPECT_TRUE(Rules::is_new(s, "farmstead"));
  EXPECT_FALSE(Rules::is_new(s, "forge"));
  EXPECT_GE(Rules::locked_count(s), 0);
}

}  // namespace
}  // namespace tarrowen
