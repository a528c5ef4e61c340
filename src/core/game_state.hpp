#pragma once
// The one record of a whole game: stocks, villagers, building levels, the age,
// crowns, lifetime counters, settings, Amber and every progression system.
// Plain data: every core module is a set of operations over it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/defs.hpp"
#include "core/json.hpp"

namespace tarrowen {

/// A serial number that tells states apart for caches keyed "by the state".
/// Every construction, copy and assignment takes a fresh number (an address
/// can be reused by a new state; a serial cannot). Never part of equality.
class StateSerial {
 public:
  StateSerial();
  StateSerial(const StateSerial&);
  StateSerial& operator=(const StateSerial&);
  uint64_t value() const { return value_; }
  bool operator==(const StateSerial&) const { return true; }

 private:
  uint64_t value_;
};

/// Tells one order of the villagers from another: a fresh number at
/// construction and on every move or dismissal, kept by copies (a copy holds
/// the same roster). Fresh numbers come from the serials' counter, so a loaded
/// game never repeats the number of the one it replaces. Never part of equality.
class RosterRevision {
 public:
  RosterRevision();
  void bump();
  int64_t value() const { return value_; }
  bool operator==(const RosterRevision&) const { return true; }

 private:
  int64_t value_;
};

/// One villager. Skills and specialties are indexed by SKILLS order.
struct VillagerRecord {
  std::string name;
  std::string cls;                             // class id of CLASSES
  std::string job;                             // job id of JOBS; "" means resting
  double progress = 0.0;                       // seconds of work toward the next action
  std::array<double, Defs::SKILL_COUNT> xp{};  // total xp per skill
  std::vector<std::string> traits;
  int64_t actions = 0;
  int tier = 0;  // 0 Common .. 3 Legendary
  bool risen = false;
  /// Specialty picks per skill, one entry per slot opened: "" while the choice
  /// is open, else the chosen perk id. A slot past the end was never opened.
  std::array<std::vector<std::string>, Defs::SKILL_COUNT> spec{};
  std::optional<std::string> sex;  // "m" or "f"; absent: the class's drawing sex
  bool automaton = false;          // saved only when true
  std::optional<double> fetch;     // the Foreman's seconds toward the next unit; saved, never loaded

  /// xp in a skill by id (0 for an unknown skill).
  double xp_in(std::string_view skill) const;
  /// Mutable xp of a skill by id; nullptr for an unknown skill.
  double* xp_ptr(std::string_view skill);
  /// The drawing sex: its own, else the class's.
  std::string_view drawn_sex() const;

  bool operator==(const VillagerRecord&) const = default;
};

/// The game record.
struct GameState {
  std::array<double, Defs::RESOURCE_COUNT> resources{};
  std::vector<VillagerRecord> villagers;
  std::array<int64_t, Defs::BUILDING_COUNT> buildings{};
  int64_t max_villagers = 1;
  int age = 0;
  int64_t prestige_currency = 0;
  int64_t prestige_claimed = 0;
  double run_max_gold = 0.0;
  Json lifetime = Json::object();
  int64_t last_saved_unix = 0;
  Json entitlements = Json::object();  // item id -> "gems"
  Json settings = Json::object();
  int64_t gems = 0;
  Json daily = Json::object();
  double boost_left = 0.0;
  std::vector<std::string> perks;
  Json codex = Json::object();  // "age:resource" -> true
  int64_t colonies = 0;
  std::vector<std::string> monuments;
  double caravan_acc = 0.0;  // not saved
  double manager_acc = 0.0;  // not saved
  double helper_acc = 0.0;   // not saved
  int64_t gem_fights = 0;
  Json chronicle = Json::array();      // ChronicleEntry records, oldest first
  Json achievements = Json::object();  // achievement id -> unix second earned
  StateSerial serial;
  RosterRevision roster;

  /// A new game: one villager, Aldric the knight, fighting.
  GameState();

  /// Clears the run: every stock to 0, every building level to 0, run gold to 0.
  void reset_run();

  /// Stock of a resource by id (0 for an unknown id).
  double res(std::string_view id) const;
  /// Mutable stock by id; nullptr for an unknown id.
  double* res_ptr(std::string_view id);
  /// Level of a building by id (0 for an unknown id).
  int64_t level(std::string_view building) const;
  /// Mutable level by id; nullptr for an unknown id.
  int64_t* level_ptr(std::string_view building);

  /// The saved form: exactly 22 keys in their fixed order.
  Json to_dict() const;
  /// The forgiving loader: never refuses; drops unknown ids and clamps numbers.
  static GameState from_dict(const Json& d);

  bool operator==(const GameState&) const = default;
};

/// The fresh record of one villager, with no sex, automaton or fetch key.
VillagerRecord new_villager(std::string_view vname, std::string_view cls);

/// A villager's saved form (all keys, optional ones included when set).
Json villager_to_dict(const VillagerRecord& v);

// Loader bounds beyond the record's own clamps: a save code is outside input.
/// The name of a villager saved without one, or with one the rename rule refuses.
inline constexpr std::string_view UNNAMED = "?";
/// A villager has one or two traits.
inline constexpr size_t MAX_TRAITS = 2;
/// Bounds of each open-ended record (lifetime, settings, entitlements, daily,
/// codex, chronicle, perks, monuments), far above what play writes (a late game
/// saves about two thousand values in all). Together they keep any loaded game
/// inside what a save file may hold, so it can be saved and loaded again.
inline constexpr size_t MAX_RECORD_VALUES = 10'000;
inline constexpr size_t MAX_RECORD_BYTES = 512u * 1024u;
inline constexpr int64_t MAX_ACTIONS = 1'000'000'000'000'000;
inline constexpr int64_t MAX_GEM_FIGHTS = 2'999;
inline constexpr int64_t MAX_GEMS = 1'000'000'000;
inline constexpr int64_t MAX_COLONIES = 100;
/// The longest comeback boost the game grants (twice the usual one, with the feast perk).
inline constexpr double MAX_BOOST = 3'600.0;
/// Far past any crown count play can reach (the hundredth colony's ticket is
/// under 1e16), and small enough that the crown multiplier, and with it every
/// cap and rate, stays finite.
inline constexpr int64_t MAX_CROWNS = 100'000'000'000'000'000;
/// Far past any level play can reach (a level's cost is infinite from 1.15^5080 on),
/// and small enough that level arithmetic never overflows.
inline constexpr int64_t MAX_BUILDING_LEVEL = 1'000'000;

}  // namespace tarrowen
