#pragma once
// Games and folders for the save tests, the crash test, the benchmarks and the
// fuzz seeds: a late-game village that fills every part of the saved form, a
// numbered game that changes with every step, a throwaway data folder, and
// files that must never load.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/defs.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/save_system.hpp"

namespace tarrowen::testing {

/// A fresh empty folder under the system's temporary folder, removed with its
/// contents when the object goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "save") {
    std::string pattern = (std::filesystem::temp_directory_path() / ("tarrowen_" + tag + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// One chronicle line in the saved shape (time, age, kind, text, villager snapshot).
inline Json chronicle_line(int i) {
  Json e = Json::object();
  e["t"] = 1'700'000'000 + i * 37;
  e["age"] = i % 8;
  e["kind"] = i % 3 == 0 ? "build" : "work";
  e["text"] = "Brenna the Swift hauled the " + std::to_string(i) + "th load of timber past the old well.";
  e["short"] = "Timber #" + std::to_string(i);
  e["who"] = Json{{"name", "Brenna"}, {"class", "ranger"}, {"tier", i % 4}, {"job", "woodcutter"}};
  return e;
}

/// A village late in the game: age 7, nine villagers with xp in every skill,
/// a full chronicle and news list, codex, achievements, daily requests and
/// Amber items. Every value lies inside the loader's ranges, so saving and
/// loading it gives it back equal.
inline GameState late_game() {
  GameState s;
  s.age = 7;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) s.resources[r] = 1.234567e9 * (r + 1) + 0.25 * r;
  for (int b = 0; b < Defs::BUILDING_COUNT; ++b) s.buildings[b] = 12 + b * 3;
  s.villagers.clear();
  const char* names[] = {"Aldric", "Brenna", "Corwin", "Dahlia", "Edric", "Fenna", "Garrick", "Hilde", "Cog"};
  for (int i = 0; i < 9; ++i) {
    VillagerRecord v = new_villager(names[i], Defs::CLASSES[i % Defs::CLASS_COUNT].id);
    v.job = std::string(Defs::JOBS[i % Defs::JOB_COUNT].id);
    v.progress = 0.37 * (i + 1);
    for (int k = 0; k < Defs::SKILL_COUNT; ++k) v.xp[k] = 1000.0 * (i + 1) * (k + 1) + 0.5;
    v.traits = {i % 2 ? "brave" : "lucky", "mentor"};
    v.actions = 120'000 + i * 977;
    if (i == 8) {
      v.automaton = true;
    } else {
      v.tier = i % 4;
      v.risen = i % 3 == 0;
      v.spec[0] = {"nimble"};
      v.spec[6] = {"keen"};
      if (i % 2) v.sex = "f";
    }
    s.villagers.push_back(v);
  }
  s.max_villagers = 9;
  s.prestige_currency = 4'321;
  s.prestige_claimed = 5'000;
  s.run_max_gold = 9.87e12;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    s.lifetime[std::string(Defs::RESOURCES[r])] = 4.5e11 * (r + 1);
    s.lifetime["age_base"][std::string(Defs::RESOURCES[r])] = 1.5e10 * (r + 1);
  }
  s.lifetime["builds"] = 812;
  s.lifetime["taps"] = 15'422;
  s.lifetime["actions"] = 2'345'678;
  s.lifetime["unlocked"] = 511;
  s.lifetime["chron_n"] = 912;
  s.lifetime["cand_seed"] = 77;
  Json notices = Json::array();
  for (int i = 0; i < 30; ++i) {
    notices.push_back(Json{{"kind", "info"},
                           {"text", "The granary is full again: " + std::to_string(i)},
                           {"t", 1'700'000'000 + i},
                           {"seen", i % 2 == 0},
                           {"key", "granary_" + std::to_string(i)},
                           {"go", "village"},
                           {"arg", ""}});
  }
  s.lifetime["notices"] = notices;
  s.last_saved_unix = 1'767'000'000;
  s.entitlements = Json{{"extra_slot", "gems"}, {"long_offline", "gems"}};
  s.settings = Json{{"theme", "dark"},
                    {"music_vol", 40},
                    {"sound_vol", 70},
                    {"notation", "scientific"},
                    {"haptics", false},
                    {"text_scale", 1.15},
                    {"hints", Json{{"tap", true}}}};
  for (int i = 0; i < 60; ++i) s.chronicle.push_back(chronicle_line(i));
  s.gems = 12'345;
  for (int a = 0; a < 8; ++a)
    for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
      s.codex["age" + std::to_string(a) + ":" + std::string(Defs::RESOURCES[r])] = true;
  s.perks = {"p1_speed", "p2_offline", "p3_crowns", "p4_speed"};
  s.monuments = {"stone", "bronze", "iron"};
  s.colonies = 0;
  s.daily =
      Json{{"day", 20'450},
           {"tasks", Json::array({Json{{"kind", "produce"}, {"res", "wood"}, {"n", 5000}},
                                  Json{{"kind", "build"}, {"n", 3}}, Json{{"kind", "tap"}, {"n", 40}}})},
           {"base", Json{{"wood", 1.5e9}, {"builds", 800}, {"taps", 15'000}}},
           {"claimed", Json::array({true, false, false})},
           {"rerolls", 1}};
  s.boost_left = 123.5;
  s.gem_fights = 17;
  int k = 0;
  for (auto id : {"first_hire", "full_house", "builder", "architect", "busy_hands", "master", "crowned",
                  "age_1", "age_3", "age_5", "age_7"})
    s.achievements[id] = 1'700'000'000 + 1000 * k++;
  return s;
}

/// Game number `n` of a series that changes at every step: stocks, the
/// number of villagers, a counter and the chronicle's length follow n.
inline GameState numbered_game(int64_t n) {
  GameState s;
  s.age = 6;                              // eight places: every crew of the series fits
  s.entitlements["extra_slot"] = "gems";  // and the ninth
  s.resources[0] = 1.5 * static_cast<double>(n);
  s.resources[1] = static_cast<double>(n % 1000);
  s.buildings[3] = n % 7;
  const int count = 1 + static_cast<int>(n % 9);
  while (static_cast<int>(s.villagers.size()) < count) {
    VillagerRecord v = new_villager(std::string("V").append(std::to_string(s.villagers.size())), "mage");
    v.xp[1] = static_cast<double>(n);
    v.tier = 1;
    s.villagers.push_back(v);
  }
  s.max_villagers = count;
  s.lifetime["n"] = n;
  for (int i = 0; i < static_cast<int>(n % 60); ++i) s.chronicle.push_back(chronicle_line(i));
  s.last_saved_unix = 1'767'000'000 + n;
  return s;
}

/// A valid save whose Amber tells the copies apart.
inline GameState marked(int64_t mark) {
  GameState s;
  s.gems = mark;
  return s;
}

/// The exact text save_game writes for `s`.
inline std::string save_text(const GameState& s) {
  return SaveSystem::encode(SaveSystem::make_envelope(s.to_dict()));
}

inline std::string envelope_with_state(std::string_view state) {
  std::string text = R"({"version":2,"state":)";
  text.append(state);
  text.push_back('}');
  return text;
}

/// Files that must never load, each for a different reason.
inline std::vector<std::pair<std::string, std::string>> damaged_files() {
  const std::string valid = save_text(marked(99));
  std::string deep = R"({"version":2,"state":{"villagers":[{}],"lifetime":)";
  deep.append(70, '[');
  deep.append(70, ']');
  deep.append("}}");
  std::string bad_byte = valid;
  bad_byte[bad_byte.size() / 2] = '\x01';
  return {
      {"empty file", ""},
      {"cut short", valid.substr(0, valid.size() / 2)},
      {"a bad byte", bad_byte},
      {"no villagers key", R"({"version":2,"state":{}})"},
      {"empty villagers", envelope_with_state(R"({"villagers":[]})")},
      {"villagers not a list", envelope_with_state(R"({"villagers":{"a":{}}})")},
      {"age as text", envelope_with_state(R"({"villagers":[{}],"age":"seven"})")},
      {"xp as list", envelope_with_state(R"({"villagers":[{"xp":[1,2]}]})")},
      {"xp with a text", envelope_with_state(R"({"villagers":[{"xp":{"mining":"9"}}]})")},
      {"traits as text", envelope_with_state(R"({"villagers":[{"traits":"brave"}]})")},
      {"villager as number", envelope_with_state(R"({"villagers":[3]})")},
      {"resource as text", envelope_with_state(R"({"villagers":[{}],"resources":{"gold":"1"}})")},
      {"building as flag", envelope_with_state(R"({"villagers":[{}],"buildings":{"sawmill":true}})")},
      {"settings as list", envelope_with_state(R"({"villagers":[{}],"settings":[]})")},
      {"perks as object", envelope_with_state(R"({"villagers":[{}],"perks":{}})")},
      {"state as list", R"({"version":2,"state":[]})"},
      {"no state", R"({"version":2})"},
      {"top level list", "[1,2,3]"},
      {"nested too deep", deep},
      {"number out of range", envelope_with_state(R"({"villagers":[{}],"gems":1e400})")},
      {"a NaN literal", envelope_with_state(R"({"villagers":[{}],"gems":NaN})")},
      {"broken UTF-8", envelope_with_state("{\"villagers\":[{\"name\":\"\xC3\x28\"}]}")},
  };
}

/// Things that are no save file at all, found where one is expected.
enum class Blocker { Folder, Fifo, Oversized, EndlessDevice };
inline constexpr Blocker BLOCKERS[] = {Blocker::Folder, Blocker::Fifo, Blocker::Oversized,
                                       Blocker::EndlessDevice};

inline const char* blocker_name(Blocker b) {
  switch (b) {
    case Blocker::Folder:
      return "a folder";
    case Blocker::Fifo:
      return "a FIFO";
    case Blocker::Oversized:
      return "an oversized file";
    case Blocker::EndlessDevice:
      return "a symlink to /dev/zero";
  }
  return "?";
}

/// Puts `b` at `p`. The oversized file is a valid save padded with spaces to one
/// byte past the reading bound, so only its size makes it unreadable.
inline void put_blocker(const std::filesystem::path& p, Blocker b) {
  switch (b) {
    case Blocker::Folder:
      std::filesystem::create_directory(p);
      std::ofstream(p / "inside.txt") << "x";  // not empty, so no rename can replace it
      break;
    case Blocker::Fifo:
      if (::mkfifo(p.c_str(), 0644) != 0) std::abort();
      break;
    case Blocker::Oversized: {
      std::string text = save_text(marked(98));
      text.resize(SaveSystem::MAX_FILE_BYTES + 1, ' ');
      std::ofstream(p, std::ios::binary) << text;
      break;
    }
    case Blocker::EndlessDevice:
      std::filesystem::create_symlink("/dev/zero", p);
      break;
  }
}

}  // namespace tarrowen::testing
