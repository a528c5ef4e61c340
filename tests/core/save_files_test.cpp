/*
 * Puts save files of known, damaged or random content into temporary folders and checks what
 * loading, saving, rotating, migrating and wiping make of them. A save writes save.tmp first,
 * shifts the older copies if asked to and then puts the new text in place as save.json; a load
 * tries save.json, save.tmp, save.1.json and save.2.json in that order. Most tests mark a game by
 * its gems, so the number that loads tells which file it came from. The Hostile generator at the
 * end produces odd states from a seed, to show that whatever loads can be saved and loaded again
 * unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/save_system.hpp"
#include "core/save_system/codec.hpp"
#include "support/save_fixtures.hpp"

namespace tarrowen {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Binary mode keeps line ends as they are, which the byte-for-byte comparisons depend on.
void put(const fs::path& folder, std::string_view name, const std::string& text) {
  std::ofstream out(folder / std::string(name), std::ios::binary);
  out << text;
}

// Gives nothing for a file that can't be opened and an empty text for an empty file, so tests can
// check that a file is absent. Reading the result with a star requires the file to exist.
std::optional<std::string> get(const fs::path& folder, std::string_view name) {
  std::ifstream in(folder / std::string(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using testing::Blocker;
using testing::damaged_files;
using testing::marked;
using testing::save_text;

// Not-a-number becomes 0 and the infinities become plus and minus 1e300, inside lists and records
// too. Finite values and other kinds pass unchanged.
TEST(SaveEnvelope, SanitisesNonFiniteRealsAtEveryDepth) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Json in;
    Json out;
  } cases[] = {
      {Json(nan), Json(0.0)},
      {Json(inf), Json(1e300)},
      {Json(-inf), Json(-1e300)},
      {Json{{"a", Json::array({1, Json{{"b", -inf}}, nan})}},
       Json{{"a", Json::array({1, Json{{"b", -1e300}}, 0.0})}}},
      {Json{{"n", 7}, {"t", "x"}, {"f", true}, {"r", 2.5}, {"z", nullptr}},
       Json{{"n", 7}, {"t", "x"}, {"f", true}, {"r", 2.5}, {"z", nullptr}}},
  };
  for (auto& c : cases) {
    Json v = c.in;
    SaveSystem::sanitise(v);
    // The written texts are compared because the JSON library treats 0 and 0.0 as equal, whereas
    // their texts differ; a real that turned into a whole number would be noticed.
    EXPECT_EQ(v.dump(), c.out.dump());
  }
}

TEST(SaveEnvelope, NonFiniteNumbersOfAGameAreWrittenAsBoundsAndLoadAgain) {
  TempFolder dir;
  const double inf = std::numeric_limits<double>::infinity();
  GameState s;
  s.lifetime["taps"] = std::nan("");
  s.lifetime["deep"] = Json::array({Json{{"x", inf}}});
  s.villagers[0].progress = std::nan("");
  s.villagers[0].xp[2] = inf;
  s.daily = Json{{"tasks", Json::array({1, 2, 3})},
                 {"base", Json{{"wood", -inf}}},
                 {"claimed", Json::array({false, false, false})}};
  s.boost_left = inf;
  ASSERT_TRUE(SaveSystem::save_game(s, dir.path()));
  const std::string text = *get(dir.path(), "save.json");
  // The JSON library writes a non-finite number as null, so this word would betray a value that
  // sanitising missed. The game above holds no null of its own that could be mistaken for one.
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  const Json state = Json::parse(text)["state"];
  EXPECT_EQ(state["lifetime"]["taps"], 0.0);
  EXPECT_EQ(state["lifetime"]["deep"][0]["x"], 1e300);
  EXPECT_EQ(state["villagers"][0]["progress"], 0.0);
  EXPECT_EQ(state["villagers"][0]["xp"]["fishing"], 1e300);
  EXPECT_EQ(state["daily"]["base"]["wood"], -1e300);
  EXPECT_EQ(state["boost_left"], 1e300);
  std::optional<GameState> back = SaveSystem::load_game(dir.path());
  ASSERT_TRUE(back);
  // The file holds 1e300, so it is loading that applies the game's bound. The daily base has no
  // such bound and keeps its value.
  EXPECT_EQ(back->boost_left, MAX_BOOST);  // no longer than the game grants
  EXPECT_EQ(Js::num(back->daily["base"], "wood"), -1e300);
}

// A name with broken UTF-8 must not stop the game from being saved or exported.
TEST(SaveEnvelope, BrokenUtf8InATextIsReplacedNotThrown) {
  TempFolder dir;
  GameState s;
  // FF can't occur in UTF-8, and C3 opens a two-byte character that never gets its second byte.
  // Each gives one replacement mark; by default the JSON library would throw on them when writing.
  s.villagers[0].name = "Al\xFF\xC3";
  ASSERT_TRUE(SaveSystem::save_game(s, dir.path()));
  std::optional<GameState> back = SaveSystem::load_game(dir.path());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->villagers[0].name, "Al\uFFFD\uFFFD");
  EXPECT_TRUE(SaveSystem::import_code(SaveSystem::export_code(s), GameState()));
}

// Every way a file can fail to load: damaged text, and things that are no file.
struct Damage {
  std::string kind;
  // Takes the full path of the file to spoil, unlike the free function put, which takes a folder
  // and a name.
  std::function<void(const fs::path&)> put;
};
std::vector<Damage> every_damage() {
  std::vector<Damage> out;
  for (const auto& file : damaged_files()) {
    // The function is called long after this loop, so it must own a copy of the text.
    const std::string bad = file.second;
    out.push_back({file.first, [bad](const fs::path& p) { std::ofstream(p, std::ios::binary) << bad; }});
  }
  for (Blocker b : testing::BLOCKERS)
    out.push_back({blocker_name(b), [b](const fs::path& p) { put_blocker(p, b); }});
  return out;
}

// Which copy loads: main, then the temporary file, then the two backups.
TEST(SaveFiles, LoadsTheFirstValidFileInOrder) {
  // A layout has one letter for each name below, in the same order: valid, damaged or missing.
  // "d-dv" is a damaged main file, no temporary file, a damaged first backup and a valid second
  // one, so index 3 loads.
  constexpr char V = 'v', D = 'd', M = '-';
  struct Case {
    const char* layout;  // main, tmp, .1, .2
    int expect;          // index of the file that loads, -1 for none
  } cases[] = {
      {"vvvv", 0}, {"dvvv", 1}, {"-vvv", 1}, {"vd--", 0},  {"ddvv", 2},
      {"-dvv", 2}, {"d-dv", 3}, {"---v", 3}, {"dddd", -1}, {"----", -1},
  };
  const std::string_view names[] = {"save.json", "save.tmp", "save.1.json", "save.2.json"};
  for (const Damage& damage : every_damage()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.layout) + " with " + damage.kind);
      TempFolder dir;
      for (int i = 0; i < 4; ++i) {
        // The file at index i carries 100 + i gems; a load that gives 103 has read save.2.json.
        if (c.layout[i] == V) put(dir.path(), names[i], save_text(marked(100 + i)));
        if (c.layout[i] == D) damage.put(dir.path() / std::string(names[i]));
        // Catches a mistyped letter in a layout, which would otherwise pass as a missing file.
        ASSERT_TRUE(c.layout[i] == V || c.layout[i] == D || c.layout[i] == M);
      }
      std::optional<GameState> got = SaveSystem::load_game(dir.path());
      if (c.expect < 0) {
        EXPECT_FALSE(got);
      } else {
        ASSERT_TRUE(got);
        EXPECT_EQ(got->gems, 100 + c.expect);
      }
    }
  }
}

TEST(SaveFiles, AFileOfExactlyTheBoundStillLoads) {
  TempFolder dir;
  std::string text = save_text(marked(12));
  // Spaces after the envelope are valid JSON, so the file grows to the exact bound without a
  // change to its content.
  text.resize(SaveSystem::MAX_FILE_BYTES, ' ');
  put(dir.path(), "save.json", text);
  std::optional<GameState> got = SaveSystem::load_game(dir.path());
  ASSERT_TRUE(got);
  EXPECT_EQ(got->gems, 12);
}

// An object wider than any record a game keeps is refused before it is parsed:
// its members keep their order, so parsing costs a search per member, and 90,000
// of them held the start for minutes. One at the bound loads, cut to its budget.
TEST(SaveFiles, AnObjectWiderThanAnyGameKeepsIsRefusedUnread) {
  for (std::size_t members : {SaveSystem::MAX_MEMBERS, SaveSystem::MAX_MEMBERS + 1}) {
    SCOPED_TRACE(members);
    std::string lifetime = "{";
    for (std::size_t i = 0; i < members; ++i) lifetime += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    lifetime += "}";
    TempFolder dir;
    put(dir.path(), "save.json",
        testing::envelope_with_state(R"({"villagers":[{}],"lifetime":)" + lifetime + "}"));
    std::optional<GameState> got = SaveSystem::load_game(dir.path());
    // One member decides: at the bound the file loads, one above it the load gives nothing, as
    // there is no backup in the folder to fall back on.
    ASSERT_EQ(got.has_value(), members == SaveSystem::MAX_MEMBERS);
    if (got) {
      EXPECT_LE(got->lifetime.size(), MAX_RECORD_VALUES);
    }
  }
}

// Saving goes on past anything in a file's place; only a folder where the main
// file belongs stops it, and that is reported, not thrown.
TEST(SaveFiles, SavingPastAnythingInAFilesPlaceNeverHangsOrThrows) {
  const std::string_view names[] = {"save.json", "save.tmp", "save.1.json", "save.2.json"};
  for (Blocker b : testing::BLOCKERS) {
    for (std::string_view name : names) {
      for (bool rotate : {false, true}) {
        SCOPED_TRACE(std::string(blocker_name(b)) + " as " + std::string(name) +
                     (rotate ? ", rotating" : ""));
        TempFolder dir;
        put(dir.path(), "save.json", save_text(marked(1)));
        put(dir.path(), "save.1.json", save_text(marked(2)));
        std::error_code ec;
        // The form with an error code doesn't throw. For save.tmp and save.2.json there is nothing
        // to remove yet; for the others the valid file must make way for the blocker.
        fs::remove(dir.path() / std::string(name), ec);
        put_blocker(dir.path() / std::string(name), b);
        const SaveSystem::Saved saved = SaveSystem::save_game(marked(7), dir.path(), rotate);
        // A folder at save.tmp stops a save just as one at save.json does, since the new text has
        // to be written there first. Blockers in the place of a backup, and those that aren't
        // folders, don't stop it.
        const bool stuck = b == Blocker::Folder && (name == "save.json" || name == "save.tmp");
        EXPECT_EQ(saved.ok, !stuck) << saved.reason;
        if (stuck) {
          // The reason has to name the file that is in the way, in brackets.
          EXPECT_NE(saved.reason.find(name == "save.tmp" ? "(save.tmp)" : "(save.json)"), std::string::npos)
              << saved.reason;
          EXPECT_TRUE(fs::is_directory(dir.path() / std::string(name)));  // left where it was
        } else {
          EXPECT_EQ(SaveSystem::load_game(dir.path())->gems, 7);
        }
      }
    }
  }
}

TEST(SaveFiles, PlainSaveReplacesOnlyTheMainFileAndRotationShiftsTheCopies) {
  TempFolder dir;
  put(dir.path(), "save.json", save_text(marked(1)));
  put(dir.path(), "save.1.json", save_text(marked(2)));
  put(dir.path(), "save.2.json", save_text(marked(3)));
  const std::string first = *get(dir.path(), "save.1.json");
  const std::string second = *get(dir.path(), "save.2.json");

  // The default does not rotate.
  ASSERT_TRUE(SaveSystem::save_game(marked(10), dir.path()));
  EXPECT_EQ(*get(dir.path(), "save.json"), save_text(marked(10)));
  EXPECT_EQ(*get(dir.path(), "save.1.json"), first);
  EXPECT_EQ(*get(dir.path(), "save.2.json"), second);
  // A leftover temporary file would be tried ahead of both backups at the next load, so a finished
  // save must not leave one.
  EXPECT_FALSE(get(dir.path(), "save.tmp"));

  // Before this call the files hold 10, 2 and 3. Rotation moves 10 and 2 one place back, 11
  // becomes the main file, and 3 drops out.
  ASSERT_TRUE(SaveSystem::save_game(marked(11), dir.path(), /*rotate=*/true));
  EXPECT_EQ(*get(dir.path(), "save.json"), save_text(marked(11)));
  EXPECT_EQ(*get(dir.path(), "save.1.json"), save_text(marked(10)));
  EXPECT_EQ(*get(dir.path(), "save.2.json"), first);
  EXPECT_FALSE(get(dir.path(), "save.tmp"));
}

TEST(SaveFiles, RotationDropsADamagedMainFileInsteadOfKeepingIt) {
  for (const Damage& damage : every_damage()) {
    if (damage.kind == blocker_name(Blocker::Folder)) continue;  // a folder is never removed
    SCOPED_TRACE(damage.kind);
    TempFolder dir;
    damage.put(dir.path() / "save.json");
    put(dir.path(), "save.1.json", save_text(marked(2)));
    const std::string first = *get(dir.path(), "save.1.json");
    ASSERT_TRUE(SaveSystem::save_game(marked(7), dir.path(), true));
    EXPECT_EQ(SaveSystem::load_game(dir.path())->gems, 7);
    // The old backup moves on to save.2.json as usual, but its former place stays empty: a damaged
    // main file isn't worth a backup, and moving it there would push a good copy towards the end.
    EXPECT_EQ(*get(dir.path(), "save.2.json"), first);
    EXPECT_FALSE(get(dir.path(), "save.1.json"));
  }
}

// A save cut off after deleting the main file leaves the newest game only in
// "save.tmp"; the next save must not overwrite it before it is in place.
TEST(SaveFiles, AnInterruptedSaveIsFinishedBeforeTheNextOneWrites) {
  TempFolder dir;
  put(dir.path(), "save.tmp", save_text(marked(5)));
  put(dir.path(), "save.1.json", save_text(marked(2)));
  // The leftover 5 becomes the main file first, and then the normal rotation runs: 2 goes to
  // save.2.json, 5 to save.1.json and 6 into save.json. Without that first step, writing 6 to
  // save.tmp would destroy 5.
  ASSERT_TRUE(SaveSystem::save_game(marked(6), dir.path(), true));
  EXPECT_EQ(*get(dir.path(), "save.json"), save_text(marked(6)));
  EXPECT_EQ(*get(dir.path(), "save.1.json"), save_text(marked(5)));
  EXPECT_EQ(*get(dir.path(), "save.2.json"), save_text(marked(2)));

  // A damaged leftover is simply overwritten.
  TempFolder other;
  // A text that breaks off can't be validated, so it isn't moved into place. There was no main
  // file either, which is why no backup appears.
  put(other.path(), "save.tmp", "{\"version\":2,");
  ASSERT_TRUE(SaveSystem::save_game(marked(7), other.path(), true));
  EXPECT_EQ(*get(other.path(), "save.json"), save_text(marked(7)));
  EXPECT_FALSE(get(other.path(), "save.1.json"));
}

TEST(SaveFiles, FirstSaveCreatesTheFolder) {
  TempFolder dir;
  // Neither level exists yet, so the save has to create the parent folder as well.
  const fs::path nested = dir.path() / "a" / "b";
  ASSERT_TRUE(SaveSystem::save_game(marked(5), nested, true));
  EXPECT_EQ(SaveSystem::load_game(nested)->gems, 5);
}

TEST(SaveFiles, AWriteThatFailsLeavesEveryFileAsItWas) {
  TempFolder dir;
  put(dir.path(), "save.json", save_text(marked(1)));
  put(dir.path(), "save.1.json", save_text(marked(2)));
  // The temporary file is written before the copies are shifted, so a failure here comes early
  // enough: although rotation was asked for, save.1.json still holds 2 and no save.2.json has
  // appeared.
  fs::create_directory(dir.path() / "save.tmp");  // cannot be opened for writing
  EXPECT_FALSE(SaveSystem::save_game(marked(9), dir.path(), true));
  EXPECT_EQ(*get(dir.path(), "save.json"), save_text(marked(1)));
  EXPECT_EQ(*get(dir.path(), "save.1.json"), save_text(marked(2)));
  EXPECT_FALSE(get(dir.path(), "save.2.json"));
}

TEST(SaveFiles, NewerVersionIsCopiedAsideByteForByte) {
  const std::string valid_v3 =
      R"({"state":{"villagers":[{"name":"Ivo","class":"mage"}],"gems":31},"version":3})";
  // A newer layout this version cannot validate: it must survive in the copy.
  const std::string foreign_v3 = R"({"version":3.0,"state":{"people":[{"name":"Ivo"}]}})";
  {
    TempFolder dir;
    put(dir.path(), "save.json", valid_v3);
    std::optional<GameState> got = SaveSystem::load_game(dir.path());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->gems, 31);
    EXPECT_EQ(*get(dir.path(), "save.newer.json"), valid_v3);
    // The envelope handed out is marked version 2, while the copy set aside keeps the text that
    // says 3.
    EXPECT_EQ(SaveSystem::read_file(dir.path(), "save.json")->at("version"), 2);
  }
  {
    TempFolder dir;
    put(dir.path(), "save.json", foreign_v3);
    put(dir.path(), "save.1.json", save_text(marked(4)));
    // The main file can't be validated, so the backup with 4 gems loads; the newer file is copied
    // aside all the same. Its version is written as 3.0, which counts as newer just like 3.
    EXPECT_EQ(SaveSystem::load_game(dir.path())->gems, 4);
    EXPECT_EQ(*get(dir.path(), "save.newer.json"), foreign_v3);
    // The next rotation deletes the unreadable main file; the copy stays.
    ASSERT_TRUE(SaveSystem::save_game(marked(5), dir.path(), true));
    EXPECT_EQ(*get(dir.path(), "save.newer.json"), foreign_v3);
  }
  // No copy is made for a version equal to 2 in value, for one given as text, or for none at all.
  // These files still load.
  for (const char* not_newer :
       {R"({"version":2.0,"state":{"villagers":[{}]}})", R"({"version":"3","state":{"villagers":[{}]}})",
        R"({"state":{"villagers":[{}]}})"}) {
    SCOPED_TRACE(not_newer);
    TempFolder dir;
    put(dir.path(), "save.json", not_newer);
    EXPECT_TRUE(SaveSystem::load_game(dir.path()));
    EXPECT_FALSE(get(dir.path(), "save.newer.json"));
  }
}

TEST(SaveFiles, WipeRemovesEverySaveFileButTheDamagedCopy) {
  TempFolder dir;
  // The content is no valid save, which shows that wiping goes by file names and doesn't read the
  // files.
  for (const char* name : {"save.json", "save.1.json", "save.2.json", "save.tmp", "save.newer.json",
                           "save.damaged.json", "notes.txt"})
    put(dir.path(), name, "x");
  SaveSystem::wipe(dir.path());
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "save.damaged.json"}));
  SaveSystem::wipe(dir.path());  // missing files are fine
  SaveSystem::wipe(dir.path() / "nowhere");
}

TEST(SaveFiles, LateGameSurvivesSaveAndLoadAndStaysSmall) {
  TempFolder dir;
  const GameState s = testing::late_game();
  ASSERT_TRUE(SaveSystem::save_game(s, dir.path()));
  std::optional<GameState> back = SaveSystem::load_game(dir.path());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
  EXPECT_LT(get(dir.path(), "save.json")->size(), 64u * 1024u);
}

// The old place count is freed of what houses didn't give: 7 places less one automaton and one
// slot bought with "gems" leave 5. A slot held with another value isn't taken off, so 6 stays 6,
// and 5 places with the slot stay 5. A single place is not recorded, nor is a count without a
// lifetime record to hold it. From version 2 on nothing is carried over.
TEST(SaveMigration, CarriesOldHousePlacesIntoLifetime) {
  struct Case {
    const char* name;
    Json version;  // null: absent
    int max_villagers;
    int automata;
    Json extra_slot;  // null: not owned
    bool lifetime;
    std::optional<int64_t> old_slots;
  } cases[] = {
      {"seven places, an automaton, extra slot", nullptr, 7, 1, "gems", true, 5},
      {"two places", nullptr, 2, 0, nullptr, true, 2},
      {"one place", nullptr, 1, 0, nullptr, true, std::nullopt},
      {"version 1, extra slot, six places", 1, 6, 0, "gems", true, 5},
      {"extra slot owned otherwise", 0, 6, 0, true, true, 6},
      {"five places with the slot stay five", 1.0, 5, 0, "gems", true, 5},
      {"no lifetime record", nullptr, 7, 0, nullptr, false, std::nullopt},
      {"already version 2", 2, 7, 0, nullptr, true, std::nullopt},
      {"newer version", 3, 7, 0, nullptr, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json state = Json::object();
    state["villagers"] = Json::array({Json{{"name", "Ana"}}});
    for (int i = 0; i < c.automata; ++i)
      state["villagers"].push_back(Json{{"name", "Cog"}, {"automaton", true}});
    state["max_villagers"] = c.max_villagers;
    if (!c.extra_slot.is_null()) state["entitlements"] = Json{{"extra_slot", c.extra_slot}};
    if (c.lifetime) state["lifetime"] = Json::object();
    Json envelope = Json{{"state", state}};
    if (!c.version.is_null()) envelope["version"] = c.version;
    SaveSystem::migrate(envelope);
    // Holds for the newer version too: its number is lowered to 2, although nothing else is
    // carried over from it.
    EXPECT_EQ(envelope["version"], 2);
    const Json lifetime = Js::object(envelope["state"], "lifetime");
    const Json* old = Js::find(lifetime, "old_slots");
    if (c.old_slots) {
      ASSERT_TRUE(old);
      EXPECT_EQ(*old, *c.old_slots);
    } else {
      EXPECT_FALSE(old);
    }
  }
  // Extreme counts neither overflow nor throw.
  Json extreme = Json{{"state", Json{{"max_villagers", -9.3e18},
                                     {"villagers", Json::array({Json{{"automaton", true}}})},
                                     {"lifetime", Json::object()}}}};
  // The count of -9.3e18 lies below the smallest int64_t, about -9.22e18, and an automaton would
  // be taken off on top. It has to be bounded before it is turned into a whole number.
  SaveSystem::migrate(extreme);
  EXPECT_FALSE(Js::find(extreme["state"]["lifetime"], "old_slots"));
}

TEST(SaveMigration, LoadingAnOldFileMigratesIt) {
  TempFolder dir;
  put(dir.path(), "save.json",
      R"({"state":{"villagers":[{"name":"Ana"},{"name":"Cog","automaton":true}],"max_villagers":7,)"
      R"("entitlements":{"extra_slot":"gems"},"lifetime":{}}})");
  std::optional<GameState> got = SaveSystem::load_game(dir.path());
  ASSERT_TRUE(got);
  // The file names no version, so it is treated as old: 7 places less the automaton and the bought
  // slot give 5.
  EXPECT_EQ(Js::whole(got->lifetime, "old_slots"), 5);
}

// Hostile saved forms, as a hand-edited file or code may hold them: huge
// lists and records, long and odd names, extreme numbers, ids that mean
// nothing. Containers are mostly of the right kind, so that most load.
class Hostile {
 public:
  // The seed fixes the engine's numbers, so a failing seed can be run again. The standard leaves
  // the distributions to each library, so another one may build other states from the same seed.
  explicit Hostile(uint64_t seed) : rng_(seed) {}

  // Parts are left out at random, so missing keys get tested along with odd values. The villagers
  // are written each time, with at least one entry, because a state without them is refused
  // outright and would test nothing further.
  Json state() {
    Json s = Json::object();
    if (coin(4)) s["resources"] = numbers_under({"gold", "wood", "meals", "mana"});
    Json villagers = Json::array();
    const int crowd[] = {1, 2, 5, 40, 12'000};
    // The crowd of 12,000 comes into reach in one of six draws and is then one of five choices, so
    // about one state in thirty has it; more would slow the test down.
    const int n = crowd[pick(coin(6) ? 5 : 4)];
    for (int i = 0; i < n; ++i)
      villagers.push_back(n > 100 ? Json{{"name", "V" + std::to_string(i)}} : villager());
    s["villagers"] = std::move(villagers);
    if (coin(4)) s["buildings"] = numbers_under({"tavern", "sawmill", "castle"});
    for (const char* key : {"max_villagers", "age", "prestige_currency", "prestige_claimed", "run_max_gold",
                            "last_saved_unix", "gems", "gem_fights", "colonies", "boost_left"})
      if (coin(2)) s[key] = number();
    for (const char* key : {"lifetime", "entitlements", "settings", "daily", "codex", "achievements"})
      if (!coin(4)) s[key] = record();
    // Indexing a missing key creates it, so this also yields a lifetime record that holds nothing
    // but old_slots.
    if (coin(2)) s["lifetime"]["old_slots"] = number();
    if (coin(3)) s["entitlements"]["extra_slot"] = coin(2) ? Json("gems") : any(1);
    for (const char* key : {"chronicle", "perks", "monuments"})
      if (!coin(4)) s[key] = list();
    return s;
  }

 private:
  std::mt19937_64 rng_;

  // Gives 0 to n - 1. The distribution needs a range that isn't empty, so n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  // True once in one_in draws on average: coin(4) adds something in a quarter of the cases, and
  // !coin(4) in three quarters.
  bool coin(int one_in) { return pick(one_in) == 0; }

  // Nine of the twelve draws give a boundary value or a wide-ranging real, the other three a small
  // whole number from -5 to 5, so that some fields stay plausible.
  Json number() {
    switch (pick(12)) {
      case 0:
        return std::numeric_limits<int64_t>::min();
      case 1:
        return std::numeric_limits<int64_t>::max();
      case 2:
        // Too large for an int64_t, as is the real 9.3e18 below, which lies just above the maximum
        // of about 9.22e18. Code that reads such a number as a whole one has to bound it first.
        return std::numeric_limits<uint64_t>::max();
      case 3:
        return 1e300;
      case 4:
        return -1e300;
      case 5:
        return 1e-300;
      case 6:
        return -0.0;
      case 7:
        return 9.3e18;
      case 8:
        return std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
      default:
        return std::uniform_int_distribution<int64_t>(-5, 5)(rng_);
    }
  }

  Json text() {
    // Among these are invisible marks that change the writing direction, characters that take four
    // bytes in UTF-8, blanks, and ids the game knows, which turn up here in places where they
    // don't belong.
    static const char* const odd[] = {
        "",        "    ",  "Ann\u202Eevil", "Bo\u2066b", "\u00C5sa", "\U0001F411\U0001F411",
        "fighter", "brave", "mage",          "gems",      "m",        "f",
        " x "};
    switch (pick(4)) {
      case 0:
        return std::string(1 + pick(300), static_cast<char>('a' + pick(26)));
      case 1:
        return std::string(1 + pick(3), static_cast<char>(pick(32)));  // control characters, NUL too
      default:
        return odd[pick(std::size(odd))];
    }
  }

  // Half of the draws give a plain value, and at depth 0 it is certain. A container passes on one
  // level less, so the recursion ends: any(1) can give a list, whose ordinary entries are then
  // plain values.
  Json any(int depth) {
    if (depth <= 0 || coin(2)) {
      switch (pick(4)) {
        case 0:
          return number();
        case 1:
          return text();
        case 2:
          return coin(2);
        default:
          return nullptr;
      }
    }
    return coin(2) ? record(depth - 1) : list(depth - 1);
  }

  // Sometimes past any bound: a long list, a wide record, a long text, deep nesting.
  Json huge() {
    switch (pick(4)) {
      case 0:
        // Between 12,000 and 41,999 entries. The text below has from half a mebibyte to just under
        // one and a half.
        return Json(std::vector<int>(12'000 + pick(30'000), 7));
      case 1:
        return std::string((1u << 19) + pick(1 << 20), 'z');
      case 2: {
        Json wide = Json::object();
        auto& members = wide.get_ref<Json::object_t&>();  // unique keys: no search per insert
        for (int i = 0, n = 1'000 + pick(3'000); i < n; ++i) members.emplace_back("k" + std::to_string(i), i);
        return wide;
      }
      default: {
        Json deep = Json::array();
        // Wraps the empty list fifty times, which makes 51 levels.
        for (int i = 0; i < 50; ++i) deep = Json::array({deep});
        return deep;
      }
    }
  }

  Json record(int depth = 3) {
    Json r = Json::object();
    // A key drawn twice overwrites the earlier value, so the record may end up with fewer than n
    // members. About one entry in forty is a huge one, whatever the depth asked for.
    for (int i = 0, n = pick(6); i < n; ++i) r[Js::display_text(text())] = coin(40) ? huge() : any(depth);
    return r;
  }

  Json list(int depth = 3) {
    Json l = Json::array();
    for (int i = 0, n = pick(6); i < n; ++i) l.push_back(coin(40) ? huge() : any(depth));
    return l;
  }

  Json numbers_under(std::initializer_list<const char*> keys) {
    Json r = Json::object();
    for (const char* k : keys)
      if (coin(2)) r[k] = number();
    return r;
  }

  Json villager() {
    Json v = Json::object();
    if (!coin(5)) v["name"] = coin(6) ? any(2) : text();
    static const char* const classes[] = {"knight", "mage", "bard", "wizard"};
    static const char* const jobs[] = {"fighter", "woodcutter", "smith", "", "astronaut"};
    if (coin(2)) v["class"] = classes[pick(4)];
    if (coin(2)) v["job"] = jobs[pick(5)];
    if (coin(2)) v["progress"] = number();
    if (coin(2)) v["xp"] = numbers_under({"combat", "mining", "smithing", "nonsense"});
    if (coin(2)) {
      Json traits = Json::array();
      // Usually up to three traits, but in one of eight cases up to 4,999. "brave" is drawn again
      // and again, so lists with duplicates come up as well.
      for (int i = 0, n = coin(8) ? pick(5000) : pick(4); i < n; ++i)
        traits.push_back(coin(3) ? Json("brave") : text());
      v["traits"] = std::move(traits);
    }
    for (const char* key : {"actions", "tier", "fetch"})
      if (coin(2)) v[key] = number();
    if (coin(3)) v["risen"] = any(0);
    if (coin(3)) v["sex"] = coin(2) ? Json("f") : any(0);
    if (coin(8)) v["automaton"] = true;
    if (coin(3)) v["spec"] = Json{{"combat", list(0)}, {"smithing", Json::array({"", "keen", 4})}};
    return v;
  }
};

// Hostile values in a file load as a rename, a hire and a work cycle allow.
TEST(SaveFiles, HostileValuesInAFileLoadAsTheGameAllows) {
  TempFolder dir;
  put(dir.path(), "save.json",
      R"({"version":2,"state":{"max_villagers":-9223372036854775808,"villagers":[)"
      R"({"name":"Ann\u202Eevil","job":"fighter","progress":1e300},{"name":"\u0000"},{"name":"   "}]}})");
  std::optional<GameState> got = SaveSystem::load_game(dir.path());
  ASSERT_TRUE(got);
  // Three villagers are in the file and the third is dropped. The saved place count is the
  // smallest int64_t and is raised to the two places of the first age.
  ASSERT_EQ(got->villagers.size(), 2u);  // the first age's two places
  // This name holds a mark that reverses the writing direction, and the next one consists of a NUL
  // character; both give way to the default name.
  EXPECT_EQ(got->villagers[0].name, UNNAMED);
  EXPECT_EQ(got->villagers[1].name, UNNAMED);
  EXPECT_EQ(got->max_villagers, 2);
  // A progress of 1e300 is cut to the length of one work cycle of the villager's job.
  EXPECT_EQ(got->villagers[0].progress, Defs::job("fighter")->seconds);
}

// Whatever loading makes of any file or code, saving writes and loading reads
// back equal: no loaded game can grow past what a save file may hold.
TEST(SaveRoundTrip, EveryGameThatLoadsSavesAndLoadsBackEqual) {
  // Counts the states that got past validation. Refusing one is allowed, but then the comparisons
  // below are skipped for it.
  int from_files = 0, from_codes = 0;
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    Hostile hostile(seed);
    const std::string text = SaveSystem::encode(Json{{"version", 2}, {"state", hostile.state()}});
    TempFolder dir{"roundtrip"};
    put(dir.path(), "save.json", text);
    // The first load may cut and correct a great deal, so its result isn't compared with the
    // hostile state. It is the starting point instead: from here on, saving and loading must
    // change nothing.
    std::optional<GameState> loaded = SaveSystem::load_game(dir.path());
    if (loaded) {
      ++from_files;
      ASSERT_TRUE(SaveSystem::save_game(*loaded, dir.path()));
      // Equality can fail if loading still corrects something on its second run, so this also
      // shows that the corrections settle after a single pass.
      std::optional<GameState> again = SaveSystem::load_game(dir.path());
      ASSERT_TRUE(again) << "a saved game failed to load";
      EXPECT_TRUE(*again == *loaded);
    }
    // The same form as a code, imported over a hostile game's own settings.
    const GameState current = loaded ? *loaded : GameState();
    const std::string code =
        SaveSystem::seal_body(SaveSystem::Codec::base64_encode(SaveSystem::Codec::deflate(text)));
    // The settings come from the current game and not from the code, so those that survived the
    // file load above are saved again here, next to the state from the code.
    std::optional<GameState> imported = SaveSystem::import_code(code, current);
    if (imported) {
      ++from_codes;
      // A fresh folder, because load_game falls back on other copies: in the first one, the game
      // saved from the file could hide an imported game that fails to load.
      TempFolder other{"roundtrip_code"};
      ASSERT_TRUE(SaveSystem::save_game(*imported, other.path()));
      std::optional<GameState> again = SaveSystem::load_game(other.path());
      ASSERT_TRUE(again) << "an imported game failed to load once saved";
      EXPECT_TRUE(*again == *imported);
    }
  }
  // Most forms load at all, or the test would prove little.
  EXPECT_GT(from_files, 12);
  // More than half of the 25 seeds must get through, for codes as well as for files.
  EXPECT_GT(from_codes, 12);
}

}  // namespace
}  // namespace tarrowen
