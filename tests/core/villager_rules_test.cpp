// Traits and tiers, specialties, ranks and the xp table.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>

#include "core/game_state.hpp"
#include "core/ranks.hpp"
#include "core/specialties.hpp"
#include "core/traits.hpp"
#include "core/xp.hpp"

namespace tarrowen {
namespace {

// Pins both directions of the xp curve, xp to level and level to xp, against fixed numbers, so a
// change to the formula shows up here before it shifts the level of saved villagers.
TEST(Xp, LevelTable) {
  using namespace Simulation;
  struct Case {
    // Level 5 starts at 600.347, so 600 xp is still level 4 and 601 is level 5. Negative xp counts
    // as level 0, and a huge amount stops at the cap of 400.
    double xp;
    int level;
  } cases[] = {{0, 0}, {99.999, 0}, {100, 1}, {600, 4}, {601, 5}, {1e12, 400}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(level_for_xp(c.xp), c.level) << c.xp;
  EXPECT_EQ(xp_at(0), 0.0);
  EXPECT_EQ(xp_at(-3), 0.0);
  EXPECT_EQ(xp_at(1), 100.0);
  // Levels past the cap ask for no more xp than the cap itself, just as negative levels ask for
  // none.
  EXPECT_EQ(xp_at(401), xp_at(400));
  EXPECT_NEAR(level_cost(4), 103.968, 1e-3);
  EXPECT_NEAR(level_cost(10), 1415.892, 1e-3);
  EXPECT_NEAR(xp_at(5), 600.347, 1e-3);
  EXPECT_NEAR(xp_at(25), 621575.216, 1e-3);
  EXPECT_NEAR(xp_at(60), 222253605.74, 1e-2);
  EXPECT_NEAR(xp_at(100), 1654307047.07, 1e-2);
  EXPECT_NEAR(level_cost(400), 87314983.535, 1e-3);
  EXPECT_NEAR(xp_at(400), 20252432270.868, 1e-1);
  // A threshold belongs to the level it opens: exactly xp_at(60) reads as 60, and a hundredth less
  // reads as 59. The two functions must agree to the last bit for this to hold.
  EXPECT_EQ(level_for_xp(xp_at(60)), 60);
  EXPECT_EQ(level_for_xp(xp_at(60) - 0.01), 59);
}

// The charter's skill goal, the master and legend achievements and the master's
// title all read the village's best level through this one rule.
TEST(Xp, BestLevelOverEveryVillagerAndSkill) {
  using namespace Simulation;
  GameState s;
  s.villagers[0].xp[Defs::skill_index("mining")] = xp_at(12);
  VillagerRecord bot = new_villager("Automaton", "artisan");
  bot.automaton = true;
  bot.xp[Defs::skill_index("cooking")] = xp_at(30);
  // A NaN compares false with everything, so a careless maximum could return it or lose the 30
  // beside it. The best level must still come out as 30.
  bot.xp[Defs::skill_index("combat")] = std::numeric_limits<double>::quiet_NaN();
  s.villagers.push_back(bot);
  EXPECT_EQ(best_level(s), 30);
  EXPECT_EQ(best_xp(s.villagers[1]), xp_at(30));
  // Infinite xp is cut to the finite 1e300, so later arithmetic on the best value stays finite.
  s.villagers[1].xp[Defs::skill_index("cooking")] = std::numeric_limits<double>::infinity();
  EXPECT_EQ(best_xp(s.villagers[1]), 1e300);
  s.villagers.clear();
  EXPECT_EQ(best_level(s), 0);
}

// Draws sit close to the edges where they matter: 0.59 is still tier 0, while 0.6 already belongs
// to tier 1, so a lower bound is inclusive.
TEST(Traits, TierDraws) {
  struct Case {
    double r;
    int tier;
  } cases[] = {{0.0, 0}, {0.59, 0}, {0.6, 1}, {0.879, 1}, {0.95, 2}, {0.99, 3}};
  for (const auto& c : cases) EXPECT_EQ(Traits::tier_for_draw(c.r), c.tier) << c.r;
}

TEST(Traits, TierFromNameIsStableAndFloored) {
  for (const char* n : {"Aldric", "Mira", "Bo", "Zed", "Ingrid", "?"}) {
    // Asking twice catches a tier that depends on a random draw or on state left by the first
    // call. The second argument below is the lowest tier allowed.
    EXPECT_EQ(Traits::tier_from_name(n), Traits::tier_from_name(n)) << n;
    EXPECT_GE(Traits::tier_from_name(n, 1), 1) << n;
  }
}

TEST(Traits, RollGivesOneOrTwoDistinctKnownTraits) {
  // The fixed seed makes the 2000 rolls the same on each run, so the share checked at the end
  // can't fail by chance from one run to the next.
  Rng rng(5);
  int twos = 0;
  for (int i = 0; i < 2000; ++i) {
    auto t = Traits::roll(rng);
    // ASSERT stops the test here, because the code below indexes t[0] and t[1].
    ASSERT_TRUE(t.size() == 1 || t.size() == 2);
    for (const auto& id : t) ASSERT_NE(Traits::find(id), nullptr);
    if (t.size() == 2) {
      ASSERT_NE(t[0], t[1]);
      ++twos;
    }
  }
  // About 35% of rolls give two traits: 700 of 2000, with anything from 600 to 800 accepted.
  EXPECT_NEAR(twos / 2000.0, 0.35, 0.05);
}

TEST(Traits, Factors) {
  VillagerRecord v = new_villager("A", "bard");
  // The unknown trait must do no harm: it leaves the speed alone and is listed by its raw id.
  v.traits = {"brave", "fish_lover", "made_up"};
  // Trait factors multiply instead of adding up: 0.9 * 1.25 gives 1.125 for fishing. Combat gets a
  // different result from the same traits, so the skill decides which factors count.
  EXPECT_DOUBLE_EQ(Traits::speed_mult(v, "fishing"), 0.9 * 1.25);
  EXPECT_DOUBLE_EQ(Traits::speed_mult(v, "combat"), 1.2);
  EXPECT_EQ(Traits::names(v), "Brave, Fish lover, made_up");
  VillagerRecord owl = new_villager("O", "bard");
  owl.traits = {"night_owl", "chatty", "lucky"};
  EXPECT_DOUBLE_EQ(Traits::speed_mult(owl, "mining"), 1.0);
  // The third argument is off by default; only when it is on does this villager reach 1.3.
  EXPECT_DOUBLE_EQ(Traits::speed_mult(owl, "mining", true), 1.3);
  EXPECT_DOUBLE_EQ(Traits::tap_mult(owl), 2.0);
  EXPECT_EQ(Traits::lucky_every(owl), 10);
  // Zero means that the villager has no lucky interval, so a caller must test for it before
  // dividing by it.
  EXPECT_EQ(Traits::lucky_every(v), 0);
  // Tiers outside the table are pulled to its nearest end for the text: 9 reads as Legendary and
  // -1 as Common.
  v.tier = 9;
  EXPECT_EQ(Traits::tier_text(v), "Legendary: works 35% faster");
  v.tier = 1;
  EXPECT_EQ(Traits::tier_text(v), "Rare: works 10% faster");
  v.tier = -1;
  EXPECT_EQ(Traits::tier_text(v), "Common");
}

TEST(Traits, Mentors) {
  GameState s;
  s.villagers.clear();
  for (int i = 0; i < 4; ++i)
    s.villagers.push_back(new_villager(std::string("V").append(std::to_string(i)), "bard"));
  s.villagers[0].traits = {"mentor"};
  // The total covers the whole village, and mentor_from then takes out the villager's own part. A
  // lone mentor therefore gets 1.0 while the others get 1.1.
  double total = Traits::mentor_total(s);
  EXPECT_DOUBLE_EQ(Traits::mentor_from(total, s.villagers[0]), 1.0);
  EXPECT_DOUBLE_EQ(Traits::mentor_from(total, s.villagers[1]), 1.1);
  s.villagers[1].traits = {"mentor"};
  // The total is a plain number and doesn't follow trait changes, so it has to be taken again.
  // With two mentors, each gains only from the other (1.1), and a villager who is no mentor gains
  // from both (1.21).
  total = Traits::mentor_total(s);
  EXPECT_DOUBLE_EQ(Traits::mentor_from(total, s.villagers[0]), 1.1);
  EXPECT_DOUBLE_EQ(Traits::mentor_from(total, s.villagers[2]), 1.1 * 1.1);
}

// Each test gets its own fresh village whose first villager is Ida. v() looks her up anew on each
// call, so no reference is held across changes to the villager list.
class SpecialtiesTest : public ::testing::Test {
 protected:
  GameState s;
  VillagerRecord& v() { return s.villagers[0]; }
  void SetUp() override { s.villagers[0] = new_villager("Ida", "artisan"); }
};

TEST_F(SpecialtiesTest, LevelFiveOpensOneSlotOnce) {
  Simulation::_open_specialties(s, v(), "mining", 4, 5);
  // An empty string means the slot is open but nothing is chosen yet; nullopt means that the slot
  // isn't open at all.
  EXPECT_EQ(Specialties::pick(v(), "mining", 0), std::optional<std::string>(""));
  EXPECT_EQ(Js::whole(s.lifetime, "spec_offers"), 1);
  EXPECT_EQ(Js::text(s.lifetime, "spec_who"), "Ida");
  // Going from 5 to 6 crosses no specialty level, so the offer counter must stay at 1.
  Simulation::_open_specialties(s, v(), "mining", 5, 6);
  EXPECT_EQ(Js::whole(s.lifetime, "spec_offers"), 1);
  EXPECT_EQ(Specialties::news(s), "Ida can choose a specialty. Open Details on the Work tab.");
  EXPECT_EQ(Specialties::news(GameState{}),
            "A villager can choose a specialty. Open Details on the Work tab.");
}

TEST_F(SpecialtiesTest, AutomatonsNeverSpecialise) {
  v().automaton = true;
  // Index 1 is mining. Level 7 would earn a slot for anyone else, so both the level-up path and
  // the offers worked out from xp have to turn the automaton away.
  v().xp[1] = Simulation::xp_at(7);
  Simulation::_open_specialties(s, v(), "mining", 4, 5);
  EXPECT_EQ(Specialties::pick(v(), "mining", 0), std::nullopt);
  EXPECT_TRUE(Simulation::spec_offers(v()).empty());
}

TEST_F(SpecialtiesTest, EarnedButUnopenedSlotIsOfferedAndKept) {
  // The xp is set directly, without the level-up step that opens slots. The offer must then be
  // derived from the xp alone, and keep_spec_offers writes it into the villager as an open slot.
  v().xp[1] = Simulation::xp_at(7);
  auto offers = Simulation::spec_offers(v());
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0], (Specialties::SpecOffer{"mining", 0}));
  Simulation::keep_spec_offers(v());
  EXPECT_EQ(Specialties::pick(v(), "mining", 0), std::optional<std::string>(""));
}

TEST_F(SpecialtiesTest, ChoosingChecksOfferAndOptions) {
  v().xp[1] = Simulation::xp_at(7);
  v().xp[4] = Simulation::xp_at(7);
  // Each refusal has its own cause: thrifty is no option for mining, keen is none for smithing,
  // and villager 3 doesn't exist. They must leave the slots untouched, or the valid choice below
  // would fail.
  EXPECT_FALSE(Simulation::choose_specialty(s, 0, "mining", 0, "thrifty"));
  EXPECT_FALSE(Simulation::choose_specialty(s, 0, "smithing", 0, "keen"));
  EXPECT_FALSE(Simulation::choose_specialty(s, 3, "smithing", 0, "thrifty"));
  EXPECT_FALSE(Simulation::choose_specialty(s, 0, "fishing", 0, "nimble"));  // not earned
  EXPECT_TRUE(Simulation::choose_specialty(s, 0, "smithing", 0, "thrifty"));
  // A filled slot is final, even for another option that is valid for the skill.
  EXPECT_FALSE(Simulation::choose_specialty(s, 0, "smithing", 0, "nimble"));
  EXPECT_EQ(Specialties::pick(v(), "smithing", 0), std::optional<std::string>("thrifty"));
  auto in = Simulation::inputs_of(v(), *Defs::job("smith"));
  ASSERT_EQ(in.size(), 1u);
  // Thrifty takes 15% off the input: 2 * 0.85 = 1.7.
  EXPECT_DOUBLE_EQ(in[0].amount, 1.7);
  EXPECT_TRUE(Simulation::choose_specialty(s, 0, "mining", 0, "keen"));
  EXPECT_DOUBLE_EQ(Specialties::mult(v(), "mining", "output"), 1.15);
  EXPECT_DOUBLE_EQ(Specialties::mult(v(), "mining", "speed"), 1.0);
}

TEST_F(SpecialtiesTest, Texts) {
  s.age = 3;
  EXPECT_EQ(Specialties::desc(s, "nimble", "mining"), "Works 10% faster as a Miner");
  EXPECT_EQ(Specialties::desc(s, "thrifty", "smithing"), "Uses 15% less Iron ore");
  EXPECT_EQ(Specialties::desc(s, "keen", "combat"), "Makes 15% more Gold");
  EXPECT_EQ(Specialties::chip(s, "nimble", "mining"), "Nimble x1.1");
  EXPECT_EQ(Specialties::chip(s, "thrifty", "cooking"), "Thrifty -15% Fish");
  EXPECT_EQ(Specialties::chip(s, "keen", "woodcutting"), "Keen eye +15% Wood");
  // Thrifty shows the input it saves, whereas keen has an icon of its own.
  EXPECT_EQ(Specialties::icon("thrifty", "alchemy"), "herbs");
  EXPECT_EQ(Specialties::icon("keen", "alchemy"), "eye");
  s.age = 3;
  // The article follows the job's first letter: "an Alchemist", but "a Miner" above.
  EXPECT_EQ(Specialties::desc(s, "nimble", "alchemy"), "Works 10% faster as an Alchemist");
}

// The toolkit sets the C locale to the player's; a decimal comma must never reach the chip.
TEST_F(SpecialtiesTest, ChipIgnoresTheCLocale) {
  // A null name only reads the current locale. The text is copied because a later setlocale call
  // may overwrite it.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      comma = name;
      break;
    }
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
  char buf[16];
  // The sample proves that the comma is really in force while the chip is built; without it the
  // test could pass for nothing.
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  const std::string sample = buf;
  const std::string chip = Specialties::chip(s, "nimble", "mining");
  // The locale belongs to the whole process, so it is restored before the first ASSERT, which
  // could leave the test early and pass the comma on to later tests.
  std::setlocale(LC_NUMERIC, before.c_str());
  ASSERT_EQ(sample, "1,5") << comma;
  EXPECT_EQ(chip, "Nimble x1.1");
}

TEST(Specialties, LoaderFilter) {
  Json raw =
      Json::parse(R"({"smithing": ["keen"], "dancing": [""], "mining": "x", "fishing": [], "combat": [5]})");
  auto spec = Specialties::from_save(raw, false);
  // A pick that is no option for its skill, or isn't text, keeps its slot but loses the choice. A
  // value that isn't a list, or an empty list, gives no slot.
  EXPECT_EQ(spec[Defs::skill_index("smithing")], std::vector<std::string>{""});
  EXPECT_EQ(spec[Defs::skill_index("combat")], std::vector<std::string>{""});
  EXPECT_TRUE(spec[Defs::skill_index("mining")].empty());
  EXPECT_TRUE(spec[Defs::skill_index("fishing")].empty());
  // With the second argument true, even the slots kept above are dropped.
  for (const auto& p : Specialties::from_save(raw, true)) EXPECT_TRUE(p.empty());
}

TEST(Ranks, Titles) {
  struct Case {
    int level;
    const char* title;
    int next;
    // True only at the exact level where a title begins: 60 is new, 65 is not. A next of -1 means
    // that no title is left to reach.
    bool is_new;
  } cases[] = {{-4, "Novice", 10, false},    {0, "Novice", 10, false},        {9, "Novice", 10, false},
               {10, "Apprentice", 25, true}, {59, "Expert", 60, false},       {60, "Master", 80, true},
               {65, "Master", 80, false},    {99, "Grandmaster", 100, false}, {100, "Legend", -1, true},
               {400, "Legend", -1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Ranks::title(c.level), c.title) << c.level;
    EXPECT_EQ(Ranks::next_at(c.level), c.next) << c.level;
    EXPECT_EQ(Ranks::is_new(c.level), c.is_new) << c.level;
  }
}

TEST(Ranks, TryOrder) {
  GameState s;
  s.villagers.clear();
  s.villagers.push_back(new_villager("Miner", "bard"));
  s.villagers[0].job = "miner";
  s.villagers.push_back(new_villager("Fisher", "bard"));
  s.villagers[1].job = "fisher";
  s.villagers.push_back(new_villager("Rest", "bard"));
  s.villagers[2].xp[1] = 50;
  // The miner already has the job and is left out. Rest, with 50 mining xp and no job set here,
  // comes before the fisher; the results are indices into the villager list.
  EXPECT_EQ(Ranks::try_order(s, "mining"), (std::vector<int>{2, 1}));
  EXPECT_EQ(Ranks::job_for("mining"), "miner");
  EXPECT_EQ(Ranks::job_for("dancing"), "");
}

}  // namespace
}  // namespace tarrowen
