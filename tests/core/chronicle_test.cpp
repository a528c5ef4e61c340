/*
 * Checks how the chronicle turns game events into stored lines and reads them back. Chronicle::add
 * picks a row of lines by the current age, draws one variant from the environment's randomness,
 * fills in the variables, then appends an entry and raises a lifetime counter. The fake
 * environment decides the clock and the draw, so a test must set them before it calls add.
 * Expected texts are mostly rebuilt from the same line tables through Chronicle::fill, so
 * rewording a line doesn't break them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/chronicle.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "support/fake_env.hpp"

namespace tarrowen {
namespace {

// The scoped environment refers to the fake one, so it has to be declared after it. Tests change
// the fake directly, and the next add sees the new time or draw.
class ChronicleTest : public ::testing::Test {
 protected:
  testing::FakeEnv fake{1'700'000'000.75, 0.0};
  ScopedEnv scoped{fake};
  GameState s;
};

TEST_F(ChronicleTest, EventWithoutLinesStoresAndCountsNothing) {
  // Event names are matched exactly: "hire" has lines, "Hire" has none. The empty return value
  // tells the caller that nothing was written.
  for (const char* event : {"dismiss", "", "Hire"}) {
    EXPECT_EQ(Chronicle::add(s, event, Json{{"v", "Mira"}}), "") << event;
  }
  EXPECT_TRUE(s.chronicle.empty());
  EXPECT_FALSE(s.lifetime.contains("chron_n"));
  EXPECT_EQ(Chronicle::count(s), 0);
}

TEST_F(ChronicleTest, EntryCarriesTimeAgeEventLineAndShortForm) {
  s.age = 3;  // medieval
  // Makes the next draw choose index 1 of 2, which is why rows[2][1] is expected below.
  fake.pick(1, 2);
  const std::string line =
      Chronicle::add(s, "level", Json{{"v", "Mira"}, {"s", "Mining"}, {"l", 15}, {"r", "Apprentice"}});
  // "r" is left out here although add was given it. A variable that the line doesn't use has no
  // effect; if this line used {r}, the two texts would differ.
  const std::string expect = Chronicle::fill(Chronicle::lines_for("level")->rows[2][1],
                                             Json{{"v", "Mira"}, {"s", "Mining"}, {"l", 15}});
  EXPECT_EQ(line, expect);
  ASSERT_EQ(s.chronicle.size(), 1u);
  const Json& e = s.chronicle[0];
  // The whole entry is compared, so an added key fails too. The time loses its fraction (.75), and
  // the age is stored by its id, not its number.
  EXPECT_EQ(e, (Json{{"t", 1'700'000'000},
                     {"era", "medieval"},
                     {"e", "level"},
                     {"text", expect},
                     {"s", "Mira reached level 15 in Mining"}}));
  EXPECT_EQ(Chronicle::count(s), 1);
  EXPECT_EQ(Js::whole(s.lifetime, "chron_n"), 1);
}

// Rows aren't in age order. The cases map ages 0 to 9 to rows 0, 1, 6, 2, 7, 3, 4, 8, 5, 9, so a
// new line put at the index of its age would land in the wrong one.
TEST_F(ChronicleTest, RowFollowsTheAgeInTheChronicleOrder) {
  struct Case {
    int age;
    const char* event;
    size_t row;
  } cases[] = {
      {2, "hire", 6},  // classical is row 6
      {2, "rank", 0},  // a one-row event uses its row everywhere
      {0, "hire", 0},   {1, "milestone", 1}, {3, "era", 2},      {4, "return", 7},
      {5, "level", 3},  {6, "building", 4},  {7, "return", 8},   {8, "hire", 5},
      {9, "hire", 9},   {9, "level", 9},     {9, "building", 9}, {9, "era", 9},
      {9, "return", 9}, {9, "milestone", 9}, {42, "hire", 9},  // ages past the table read the last
  };
  // One set of values serves all the events, since names a line doesn't mention are ignored.
  const Json vars =
      Json{{"v", "Odo"}, {"c", "Bard"},       {"s", "Cooking"}, {"l", 5},       {"r", "Novice"},
           {"b", "Hut"}, {"e", "Copperford"}, {"t", "1h 2m"},   {"n", "1,000"}, {"g", "Shells"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.event << " in age " << c.age);
    GameState g;
    g.age = c.age;
    const Rows rows = Chronicle::lines_for(c.event)->rows;
    const Lines variants = rows[c.row];
    // Rows can differ in their number of variants, so the draw is set for each row's own size, to
    // its last line.
    fake.pick(static_cast<int>(variants.size()) - 1, static_cast<int>(variants.size()));
    EXPECT_EQ(Chronicle::add(g, c.event, vars), Chronicle::fill(variants.back(), vars));
  }
  // An unknown age id falls back to the first row.
  EXPECT_EQ(Chronicle::row_of("atlantis"), 0);
}

TEST_F(ChronicleTest, VariantComesFromTheEnvironmentsRandomness) {
  const Lines hire = Chronicle::lines_for("hire")->rows[0];
  const Json vars = Json{{"v", "Tam"}, {"c", "Brute"}};
  for (int k = 0; k < static_cast<int>(hire.size()); ++k) {
    fake.pick(k, static_cast<int>(hire.size()));
    EXPECT_EQ(Chronicle::add(s, "hire", vars), Chronicle::fill(hire[static_cast<size_t>(k)], vars));
  }
}

TEST_F(ChronicleTest, KeepsTheNewestSixtyAndCountsEveryLine) {
  for (int i = 0; i < 61; ++i) {
    // Each entry gets its own second, so the time shows which were dropped: of 1000 to 1060, the
    // front is 1001 after one removal. The count stays at 61 because it comes from the counter,
    // not the list.
    fake.now = 1000 + i;
    Chronicle::add(s, "achievement", Json{{"a", "No. " + std::to_string(i)}});
  }
  ASSERT_EQ(s.chronicle.size(), 60u);
  EXPECT_EQ(Chronicle::count(s), 61);
  EXPECT_EQ(Js::whole(s.chronicle.front(), "t"), 1001);
  EXPECT_EQ(Js::text(s.chronicle.back(), "s"), "New achievement: No. 60");
}

TEST_F(ChronicleTest, CountFallsBackToTheListLength) {
  Json saved = s.to_dict();
  for (int i = 0; i < 12; ++i)
    saved["chronicle"].push_back(Json{{"t", i}, {"era", "stone"}, {"e", "hire"}, {"text", "x"}});
  // This save has 12 entries but no counter, so the count starts from the list's length. The next
  // add then stores 12 + 1 = 13, not 1.
  GameState loaded = GameState::from_dict(saved);
  EXPECT_EQ(Chronicle::count(loaded), 12);
  Chronicle::add(loaded, "rise", Json{{"v", "Ash"}, {"r", "Epic"}});
  EXPECT_EQ(Js::whole(loaded.lifetime, "chron_n"), 13);

  // A counter of the wrong type is absent; one below the list's length cannot be right.
  loaded.lifetime["chron_n"] = "lots";
  EXPECT_EQ(Chronicle::count(loaded), 13);
  loaded.lifetime["chron_n"] = 2;
  EXPECT_EQ(Chronicle::count(loaded), 13);
  // A counter above the list's length is believed, as older entries may have been dropped.
  loaded.lifetime["chron_n"] = 500;
  EXPECT_EQ(Chronicle::count(loaded), 500);
}

TEST_F(ChronicleTest, ExtraFieldsAddButNeverOverride) {
  VillagerRecord v = new_villager("Wren", "ranger");
  v.sex = "m";
  v.tier = 2;
  // Fields that add sets itself win over extras of the same name, including the short form, as
  // "hire" has one. Only "who" is new, so it goes through unchanged.
  const std::string line = Chronicle::add(s, "hire", Json{{"v", "Wren"}, {"c", "Tracker"}},
                                          Json{{"text", "forged"},
                                               {"t", 1},
                                               {"era", "cyber"},
                                               {"e", "era"},
                                               {"s", "short"},
                                               {"who", Chronicle::who(v)}});
  const Json& e = s.chronicle.back();
  EXPECT_EQ(e["text"], line);
  EXPECT_EQ(e["t"], 1'700'000'000);
  EXPECT_EQ(e["era"], "stone");
  EXPECT_EQ(e["e"], "hire");
  EXPECT_EQ(e["s"], "Wren the Tracker joined the village");
  EXPECT_EQ(e["who"],
            (Json{{"name", "Wren"}, {"class", "ranger"}, {"sex", "m"}, {"tier", 2}, {"automaton", false}}));

  // An event without a short form takes an extra "s" as given.
  Chronicle::add(s, "era", Json{{"e", "Bronze Age"}}, Json{{"s", "kept"}});
  EXPECT_EQ(s.chronicle.back()["s"], "kept");
}

TEST_F(ChronicleTest, ShortFormIsFilledFromTheSameVars) {
  // The label depends on the age: in a new game the sawmill is called "Wood pile". The id is
  // stored beside it, so the entry still names the building itself.
  const std::string b = Eras::label(s, "buildings", "sawmill");
  Chronicle::add(s, "building", Json{{"b", b}}, Json{{"id", "sawmill"}});
  const ChronicleEntry e = Chronicle::entries(s).back();
  EXPECT_EQ(e.s, "A new Wood pile went up");
  EXPECT_EQ(e.id, "sawmill");
  EXPECT_NE(e.text.find("Wood pile"), std::string::npos);
  EXPECT_FALSE(e.who.has_value());
}

// Filling is a single pass over the line, so inserted text isn't searched again. Unknown names and
// stray braces stay as they are: in "{{v}} {" only the inner {v} is replaced, giving "{Al} {".
// Whole numbers lose their decimals (10.0 becomes 10), and variables that aren't an object leave
// the line untouched.
TEST(ChronicleFill, ReplacesNamedPlaceholdersOnce) {
  struct Case {
    std::string_view line;
    Json vars;
    std::string out;
  } cases[] = {
      {"{v} and {v} at {l}", Json{{"v", "Bo"}, {"l", 7}}, "Bo and Bo at 7"},
      {"level {l}", Json{{"l", 10.0}}, "level 10"},
      {"x{n}", Json{{"n", 2.5}}, "x2.5"},
      {"{v} said {c}", Json{{"v", "{c}"}, {"c", "hi"}}, "{c} said hi"},  // a name's braces stay as typed
      {"{unknown} {v}", Json{{"v", "Al"}}, "{unknown} Al"},
      {"{{v}} {", Json{{"v", "Al"}}, "{Al} {"},
      {"{v}", Json::array(), "{v}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Chronicle::fill(c.line, c.vars), c.out) << c.line;
}

// Reading is tolerant field by field. The string and the number in the list are skipped, leaving 2
// of 4 entries. Inside an entry, a wrong type costs only that field: a numeric "s" or a plain
// string "who" reads as absent, and a tier of "x" reads as 0.
TEST(ChronicleRead, SavedEntriesReadWithDefaults) {
  GameState s;
  s.chronicle = Json::array(
      {Json{{"t", 5.9}, {"text", "hello"}, {"s", 3}, {"who", Json{{"name", "Ida"}, {"tier", "x"}}}},
       "not an entry", 7, Json{{"e", "dismiss"}, {"who", "Ida"}, {"id", "forge"}}});
  const std::vector<ChronicleEntry> es = Chronicle::entries(s);
  ASSERT_EQ(es.size(), 2u);
  EXPECT_EQ(es[0].t, 5);
  EXPECT_EQ(es[0].text, "hello");
  EXPECT_FALSE(es[0].s.has_value());
  ASSERT_TRUE(es[0].who.has_value());
  EXPECT_EQ(*es[0].who, (ChronicleWho{.name = "Ida", .cls = "", .sex = "", .tier = 0, .automaton = false}));
  EXPECT_EQ(es[1].e, "dismiss");
  EXPECT_FALSE(es[1].who.has_value());
  EXPECT_EQ(es[1].id, "forge");

  // A list of the wrong type is mended on the next line.
  s.chronicle = Json::object();
  // Reading doesn't fail on an object in place of the list; it counts as empty.
  EXPECT_TRUE(Chronicle::entries(s).empty());
  EXPECT_EQ(Chronicle::count(s), 0);
  Chronicle::add(s, "colony", Json{{"e", "Nova Prime"}});
  EXPECT_EQ(s.chronicle.size(), 1u);
}

}  // namespace
}  // namespace tarrowen
