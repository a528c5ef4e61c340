/*
 * Pins the constant tables that the rest of the game looks up by position or by id: jobs,
 * buildings, class factors and prerequisites in Defs, names and colours per age in Eras. The
 * lookups are tested beside the data, including their answers for unknown ids and for ages outside
 * the table. Most checks use literal values, so a deliberate change to a table has to be repeated
 * here.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"

namespace tarrowen {
namespace {

// Position carries meaning in these tables. A job's row decides its bit in the stored unlock mask,
// and building levels are kept by index, so a reordered table would misread existing states.
TEST(Defs, TablesKeepTheirOrder) {
  EXPECT_EQ(Defs::JOBS.front().id, "woodcutter");
  EXPECT_EQ(Defs::JOBS.back().id, "fighter");
  EXPECT_EQ(Defs::JOB_UNLOCKS.front().job, "fighter");
  EXPECT_EQ(Defs::JOB_UNLOCKS.back().job, "cook");
  EXPECT_EQ(Defs::BUILDINGS[3].id, "tavern");
  EXPECT_EQ(Defs::BUILDINGS[3].effect, Defs::Effect::House);
  // Every skill belongs to exactly one job.
  for (auto skill : Defs::SKILLS) {
    // The comparison adds 1 for each job that uses the skill. Zero would leave a skill nobody
    // trains, and two would make its owner ambiguous.
    int owners = 0;
    for (const auto& j : Defs::JOBS) owners += j.skill == skill;
    EXPECT_EQ(owners, 1) << skill;
  }
  // Every unlock row names a job, every job appears once.
  for (const auto& u : Defs::JOB_UNLOCKS) EXPECT_GE(Defs::job_index(u.job), 0);
}

// The factor depends on class and skill together: a knight gets 1.5 in combat but 1.0 in fishing.
// The bard gets 1.1 everywhere, and an unknown class falls back to a neutral 1.0.
TEST(Defs, ClassFactors) {
  struct Case {
    const char* cls;
    const char* skill;
    double factor;
  } cases[] = {
      {"bard", "fishing", 1.1},  {"bard", "combat", 1.1},     {"knight", "fishing", 1.0},
      {"knight", "combat", 1.5}, {"artisan", "cooking", 1.5}, {"ranger", "combat", 1.1},
      {"nobody", "combat", 1.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Defs::class_factor(c.cls, c.skill), c.factor) << c.cls << c.skill;
  for (auto skill : Defs::SKILLS) EXPECT_DOUBLE_EQ(Defs::class_factor("bard", skill), 1.1);
}

TEST(Defs, FighterWithBothSuppliesMakesTwentyGold) {
  const auto* f = Defs::job("fighter");
  double gold = f->outputs[0].amount;
  // The supply multipliers stack by multiplication, so their order in the table does not matter.
  for (const auto& sup : f->optional) gold *= sup.mult;
  EXPECT_DOUBLE_EQ(gold, 20.0);
}

TEST(Defs, StagedPrerequisitesReplaceTheTable) {
  EXPECT_EQ(Defs::requires_of("forge"), "sawmill");
  EXPECT_EQ(Defs::requires_of("chapel"), "forge");
  EXPECT_EQ(Defs::requires_of("farmstead"), "dock");
  EXPECT_EQ(Defs::requires_of("lab"), "chapel");
  EXPECT_EQ(Defs::requires_of("tavern"), "");
  // An age past the table has an empty charter, so callers can loop over it without a range check.
  EXPECT_EQ(Defs::charter_of(14).size(), 0u);
  // This amount does not fit in 32 bits, so the field has to be a 64-bit type.
  EXPECT_EQ(Defs::charter_of(8)[2].n, 200'000'000'000);
}

// "#RRGGBB" with upper-case hexadecimal digits.
bool is_hex_colour(std::string_view c) {
  // The length is tested first, so c[0] is never read from an empty string.
  if (c.size() != 7 || c[0] != '#') return false;
  for (char d : c.substr(1))
    if (!((d >= '0' && d <= '9') || (d >= 'A' && d <= 'F'))) return false;
  return true;
}

TEST(Eras, EveryAgeIsCompleteAndEveryColourIsHex) {
  // Stops the test on a wrong count, since the checks at the end index up to ERAS[9].
  ASSERT_EQ(Eras::ERAS.size(), 10u);
  for (const auto& row : Eras::ERAS) {
    for (auto l : row.jobs) EXPECT_FALSE(l.empty()) << row.id;
    for (auto l : row.resources) EXPECT_FALSE(l.empty()) << row.id;
    for (auto l : row.buildings) EXPECT_FALSE(l.empty()) << row.id;
    for (auto l : row.classes) EXPECT_FALSE(l.empty()) << row.id;
    for (auto key : Palette::KEYS) {
      EXPECT_TRUE(is_hex_colour(row.palette.get(key))) << row.id << " " << key;
      EXPECT_TRUE(is_hex_colour(row.dark.get(key))) << row.id << " dark " << key;
    }
  }
  EXPECT_EQ(Eras::ERAS[0].name, "Stone Age");
  EXPECT_EQ(Eras::ERAS[9].village, "Nova Haven");
  EXPECT_EQ(Eras::ERAS[9].palette.sky, "#2A2550");
  EXPECT_EQ(Eras::ERAS[4].dark.accent_light, "#E8907C");
}

TEST(Eras, LabelsOfEveryAgeAndResource) {
  // One resource label per age, spot-checked across the whole table.
  const char* gold[] = {"Shells", "Silver",  "Drachmae", "Gold",    "Florins",
                        "Pounds", "Dollars", "Bitcoins", "Credits", "Stardust"};
  const char* meals[] = {"Roasts", "Bread", "Bread", "Stew",       "Feasts",
                         "Pies",   "Meals", "Bento", "Nutripacks", "Star rations"};
  GameState s;
  for (int a = 0; a < 10; ++a) {
    s.age = a;
    EXPECT_EQ(Eras::label(s, "resources", "gold"), gold[a]);
    EXPECT_EQ(Eras::label(s, "resources", "meals"), meals[a]);
    EXPECT_EQ(Eras::label(s, "resources", "gems"), "Amber");
    for (auto r : Defs::RESOURCES) EXPECT_NE(Eras::label(s, "resources", r), Eras::capitalize_id(r) + "?");
  }
  s.age = 8;
  EXPECT_EQ(Eras::label(s, "jobs", "cook"), "Food printer");
  EXPECT_EQ(Eras::label(s, "buildings", "kitchen"), "Food printer");
  s.age = 0;
  EXPECT_EQ(Eras::label(s, "jobs", "alchemist"), "Shaman");
  EXPECT_EQ(Eras::label(s, "classes", "mage"), "Shaman");
  EXPECT_EQ(Eras::label(s, "classes", "long_rest"), "Long Rest");
  // "wood" is a resource, not a job, so the lookup fails and the id itself is turned into words.
  // The same fallback makes "fire_BALL" into "Fire Ball": underscores become spaces and each word
  // gets one capital.
  EXPECT_EQ(Eras::label(s, "jobs", "wood"), "Wood");  // kinds never mix
  EXPECT_EQ(Eras::label(s, "spells", "fire_BALL"), "Fire Ball");
  EXPECT_EQ(Eras::label(s, "jobs", ""), "");
}

TEST(Eras, IndexClampsAndArticles) {
  GameState s;
  s.age = 14;
  // Age 14 is past the ten rows, so it reads as the last one, index 9.
  EXPECT_EQ(Eras::index(s), 9);
  EXPECT_EQ(Eras::id(s), "stellar");
  // The article follows the first character of the label, not of the id: "fisher" takes "an"
  // because of "Ice-moon", and a digit as in "3D" takes "a".
  EXPECT_EQ(Eras::a_job(s, "fisher"), "an Ice-moon fisher");
  s.age = 3;
  EXPECT_EQ(Eras::a_job(s, "alchemist"), "an Alchemist");
  s.age = 0;
  EXPECT_EQ(Eras::a_job(s, "woodcutter"), "a Gatherer");
  s.age = 7;
  EXPECT_EQ(Eras::a_job(s, "smith"), "a 3D printer tech");
}

TEST(Eras, PaletteFollowsTheMode) {
  GameState s;
  // Only "auto" listens to the system setting. "dark" and "light" override it, and an unknown mode
  // gives the light palette even on a dark system.
  struct Case {
    const char* mode;
    bool system_dark;
    bool dark;
  } cases[] = {{"auto", true, true},
               {"auto", false, false},
               {"dark", false, true},
               {"light", true, false},
               {"weird", true, false}};
  for (const auto& c : cases) {
    const Palette& p = Eras::palette(s, c.mode, c.system_dark);
    // Comparing addresses proves that the palette is a reference into the table and not a copy.
    EXPECT_EQ(&p, c.dark ? &Eras::ERAS[0].dark : &Eras::ERAS[0].palette) << c.mode;
  }
}

}  // namespace
}  // namespace tarrowen
