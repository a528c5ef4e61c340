/*
 * Checks how found resources are recorded in the codex, page by page, and what a completed page
 * earns. Tests set s.codex and s.age directly, often through fill_page, then call Codex::discover,
 * which returns the label of the age whose page it completed, or an empty string. The other Codex
 * functions are read back from the same GameState. Since many edits bypass discover, those readers
 * must follow the record itself and not only discover's own changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/codex.hpp"
#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"

namespace tarrowen {
namespace {

/// Marks every resource of an age's page but the ones named in `except`.
void fill_page(GameState& s, std::string_view era, std::initializer_list<std::string_view> except = {}) {
  // Writes straight into the record, so no gems are paid here. Leaving out one name gives a page
  // that is a single discovery short of complete.
  for (std::string_view r : Defs::RESOURCES)
    if (std::find(except.begin(), except.end(), r) == except.end()) s.codex[Codex::key(era, r)] = true;
}

// The current page is tried first. At age 2 with classical:wood and bronze:wood found, the search
// falls back to the oldest page and marks stone:wood.
TEST(Codex, DiscoverMarksThisAgeFirstThenTheOldestOpenPage) {
  struct Case {
    const char* what;
    int age;
    std::vector<std::string> before;  // keys already found
    std::string expect_key;           // the key marked, "" for none
  } cases[] = {
      {"first wood of the first age", 0, {}, "stone:wood"},
      {"this age's entry comes first", 1, {}, "bronze:wood"},
      {"backfills the older page", 1, {"bronze:wood"}, "stone:wood"},
      {"oldest open page first", 2, {"classical:wood", "bronze:wood"}, "stone:wood"},
      {"skips complete earlier entries", 2, {"classical:wood", "stone:wood"}, "bronze:wood"},
      {"nothing left to mark", 1, {"bronze:wood", "stone:wood"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState s;
    s.age = c.age;
    for (const std::string& k : c.before) s.codex[k] = true;
    // The copy must be taken before discover runs, as both the unchanged case and the size check
    // compare against it.
    const Json before = s.codex;
    EXPECT_EQ(Codex::discover(s, "wood"), "");
    if (c.expect_key.empty()) {
      EXPECT_EQ(s.codex, before);
    } else {
      // Growth by exactly one proves that a call marks a single entry, even when several pages
      // still lack wood.
      EXPECT_EQ(s.codex.size(), before.size() + 1);
      EXPECT_TRUE(Js::flag(s.codex, c.expect_key));
    }
    EXPECT_EQ(s.gems, 0);
  }
}

TEST(Codex, NinthDiscoveryCompletesThePageAndPaysOnce) {
  for (bool archivist : {false, true}) {
    GameState s;
    s.age = 3;
    // The perk doubles the page reward, from 6 gems to 12.
    if (archivist) s.perks = {"archivist"};
    fill_page(s, "medieval", {"meals"});
    EXPECT_EQ(Codex::found(s, "medieval"), 8);
    EXPECT_EQ(Codex::discover(s, "meals"), "Medieval Age");
    EXPECT_EQ(s.gems, archivist ? 12 : 6);
    EXPECT_EQ(Codex::page_gems(s), archivist ? 12 : 6);
    // Later meals go to the oldest open page; the full page never pays again.
    EXPECT_EQ(Codex::discover(s, "meals"), "");
    EXPECT_TRUE(Js::flag(s.codex, "stone:meals"));
    EXPECT_EQ(s.gems, archivist ? 12 : 6);
  }
  // A backfill that completes an earlier page names that page's age.
  GameState s;
  s.age = 1;
  fill_page(s, "stone", {"ore"});
  // With ore already on the current bronze page, the next ore has to go to the stone page and
  // complete it.
  s.codex["bronze:ore"] = true;
  EXPECT_EQ(Codex::discover(s, "ore"), "Stone Age");
  EXPECT_EQ(s.gems, 6);
}

TEST(Codex, NeverWritesAnAgeNotYetReachedNorAnUnknownResource) {
  GameState s;
  s.age = 0;
  // The first call marks stone:gold. The other four find no earlier page to fill and must not
  // spill into later ages.
  for (int i = 0; i < 5; ++i) Codex::discover(s, "gold");
  EXPECT_EQ(s.codex, (Json{{"stone:gold", true}}));
  EXPECT_EQ(Codex::discover(s, "gems"), "");
  EXPECT_EQ(Codex::discover(s, ""), "");
  EXPECT_EQ(s.codex.size(), 1u);
}

TEST(Codex, SavedValuesOtherThanTrueReadAsAbsent) {
  GameState s;
  // None of these counts: two values are not true, and the other keys name no known page and
  // resource together.
  s.codex = Json{
      {"stone:wood", "yes"}, {"stone:ore", 1}, {"nowhere:wood", true}, {"stone:gems", true}, {"junk", true}};
  EXPECT_EQ(Codex::found(s, "stone"), 0);
  EXPECT_EQ(Codex::found(s, "nowhere"), 0);
  EXPECT_EQ(Codex::pages_done(s), 0);
  EXPECT_EQ(Codex::discover(s, "wood"), "");
  // Discovery replaces the wrong-typed value under the same key with a real true.
  EXPECT_EQ(s.codex["stone:wood"], true);
  EXPECT_EQ(Codex::found(s, "stone"), 1);
}

TEST(Codex, BonusCountsCompletePagesAndFollowsEveryChange) {
  GameState s;
  s.age = 4;
  fill_page(s, "stone");
  fill_page(s, "bronze");
  fill_page(s, "classical");
  fill_page(s, "medieval", {"gold"});
  EXPECT_EQ(Codex::pages_done(s), 3);
  EXPECT_DOUBLE_EQ(Codex::bonus(s), 1.03);
  // Back at age 3 the medieval page is the current one, so gold lands there and completes it: four
  // pages give 1.04.
  s.age = 3;
  EXPECT_EQ(Codex::discover(s, "gold"), "Medieval Age");
  EXPECT_DOUBLE_EQ(Codex::bonus(s), 1.04);

  // A wrong-typed value turned true keeps the record's size; the bonus still moves.
  GameState w;
  fill_page(w, "stone", {"fish"});
  // The key exists but reads as not found, so the page is incomplete while already holding nine
  // entries.
  w.codex["stone:fish"] = false;
  EXPECT_DOUBLE_EQ(Codex::bonus(w), 1.0);
  EXPECT_EQ(Codex::discover(w, "fish"), "Stone Age");
  EXPECT_DOUBLE_EQ(Codex::bonus(w), 1.01);
}

TEST(Codex, CachesFollowANewStateInTheSamePlace) {
  GameState s;
  s.age = 2;
  fill_page(s, "stone");
  fill_page(s, "bronze");
  fill_page(s, "classical");
  EXPECT_DOUBLE_EQ(Codex::bonus(s), 1.03);
  EXPECT_FALSE(Codex::backfill_open(s));

  // Same object, same number of entries, same age: only the contents differ.
  GameState other;
  other.age = 2;
  fill_page(other, "stone", {"wood"});
  fill_page(other, "bronze");
  fill_page(other, "classical");
  // This stands in for the missing stone:wood, so both records hold 27 entries and their size
  // cannot tell them apart.
  other.codex["digital:wood"] = true;
  ASSERT_EQ(other.codex.size(), s.codex.size());
  s = other;
  EXPECT_DOUBLE_EQ(Codex::bonus(s), 1.02);
  EXPECT_TRUE(Codex::backfill_open(s));

  // Loading gives a fresh state too.
  s = GameState::from_dict(other.to_dict());
  EXPECT_TRUE(Codex::backfill_open(s));
  EXPECT_DOUBLE_EQ(Codex::bonus(s), 1.02);
}

TEST(Codex, BackfillIsOpenWhileAnEarlierPageIsIncomplete) {
  GameState s;
  EXPECT_FALSE(Codex::backfill_open(s));  // no earlier age
  s.age = 2;
  EXPECT_TRUE(Codex::backfill_open(s));
  fill_page(s, "stone");
  EXPECT_TRUE(Codex::backfill_open(s));  // bronze still open
  fill_page(s, "bronze");
  EXPECT_FALSE(Codex::backfill_open(s));
  s.age = 3;  // the classical page is now an earlier one
  EXPECT_TRUE(Codex::backfill_open(s));
  // At age 1 only the stone page is earlier, and it is full; the empty classical page no longer
  // matters.
  s.age = 1;
  EXPECT_FALSE(Codex::backfill_open(s));
}

}  // namespace
}  // namespace tarrowen
