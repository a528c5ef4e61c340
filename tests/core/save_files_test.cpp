#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/save_system.hpp"
#include "support/save_fixtures.hpp"

namespace tarrowen {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void put(const fs::path& folder, std::string_view name, const std::string& text) {
  std::ofstream out(folder / std::string(name), std::ios::binary);
  out << text;
}

std::optional<std::string> get(const fs::path& folder, std::string_view name) {
  std::ifstream in(folder / std::string(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using testing::Blocker;
using testing::damaged_files;
using testing::marked;
using testing::save_text;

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
  EXPECT_EQ(back->boost_left, MAX_BOOST);  // no longer than the game grants
  EXPECT_EQ(Js::num(back->daily["base"], "wood"), -1e300);
}

// A name with broken UTF-8 must not stop the game from being saved or exported.
TEST(SaveEnvelope, BrokenUtf8InATextIsReplacedNotThrown) {
  TempFolder dir;
  GameState s;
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
  std::function<void(const fs::path&)> put;
};
std::vector<Damage> every_damage() {
  std::vector<Damage> out;
  for (const auto& file : damaged_files()) {
    const std::string bad = file.second;
    out.push_back({file.first, [bad](const fs::path& p) { std::ofstream(p, std::ios::binary) << bad; }});
  }
  for (Blocker b : testing::BLOCKERS)
    out.push_back({blocker_name(b), [b](const fs::path& p) { put_blocker(p, b); }});
  return out;
}

// Which copy loads: main, then the temporary file, then the two backups.
TEST(SaveFiles, LoadsTheFirstValidFileInOrder) {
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
        if (c.layout[i] == V) put(dir.path(), names[i], save_text(marked(100 + i)));
        if (c.layout[i] == D) damage.put(dir.path() / std::string(names[i]));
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
  text.resize(SaveSystem::MAX_FILE_BYTES, ' ');
  put(dir.path(), "save.json", text);
  std::optional<GameState> got = SaveSystem::load_game(dir.path());
  ASSERT_TRUE(got);
  EXPECT_EQ(got->gems, 12);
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
        fs::remove(dir.path() / std::string(name), ec);
        put_blocker(dir.path() / std::string(name), b);
        const SaveSystem::Saved saved = SaveSystem::save_game(marked(7), dir.path(), rotate);
        const bool stuck = b == Blocker::Folder && (name == "save.json" || name == "save.tmp");
        EXPECT_EQ(saved.ok, !stuck) << saved.reason;
        if (stuck) {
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
  EXPECT_FALSE(get(dir.path(), "save.tmp"));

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
  ASSERT_TRUE(SaveSystem::save_game(marked(6), dir.path(), true));
  EXPECT_EQ(*get(dir.path(), "save.json"), save_text(marked(6)));
  EXPECT_EQ(*get(dir.path(), "save.1.json"), save_text(marked(5)));
  EXPECT_EQ(*get(dir.path(), "save.2.json"), save_text(marked(2)));

  // A damaged leftover is simply overwritten.
  TempFolder other;
  put(other.path(), "save.tmp", "{\"version\":2,");
  ASSERT_TRUE(SaveSystem::save_game(marked(7), other.path(), true));
  EXPECT_EQ(*get(other.path(), "save.json"), save_text(marked(7)));
  EXPECT_FALSE(get(other.path(), "save.1.json"));
}

TEST(SaveFiles, FirstSaveCreatesTheFolder) {
  TempFolder dir;
  const fs::path nested = dir.path() / "a" / "b";
  ASSERT_TRUE(SaveSystem::save_game(marked(5), nested, true));
  EXPECT_EQ(SaveSystem::load_game(nested)->gems, 5);
}

TEST(SaveFiles, AWriteThatFailsLeavesEveryFileAsItWas) {
  TempFolder dir;
  put(dir.path(), "save.json", save_text(marked(1)));
  put(dir.path(), "save.1.json", save_text(marked(2)));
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
    EXPECT_EQ(SaveSystem::read_file(dir.path(), "save.json")->at("version"), 2);
  }
  {
    TempFolder dir;
    put(dir.path(), "save.json", foreign_v3);
    put(dir.path(), "save.1.json", save_text(marked(4)));
    EXPECT_EQ(SaveSystem::load_game(dir.path())->gems, 4);
    EXPECT_EQ(*get(dir.path(), "save.newer.json"), foreign_v3);
    // The next rotation deletes the unreadable main file; the copy stays.
    ASSERT_TRUE(SaveSystem::save_game(marked(5), dir.path(), true));
    EXPECT_EQ(*get(dir.path(), "save.newer.json"), foreign_v3);
  }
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
  for (const char* name : {"save.json", "save.1.json", "save.2.json", "save.tmp", "save.newer.json",
                           "save.damaged.json", "notes.txt"})
    put(dir.path(), name, "x");
  SaveSystem::wipe(dir.path());
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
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
  EXPECT_EQ(Js::whole(got->lifetime, "old_slots"), 5);
}

}  // namespace
}  // namespace tarrowen
