#pragma once
// The player's settings and the game's remembered flags: every key of the
// `settings` record declared once, with its type, default and range, in the
// order the settings sheet shows them. Readers and writers go through the typed
// getters and setters here, so a mistyped key does not compile and every reader
// gets the same default. The record keeps its keys and values as saved.

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/json.hpp"

namespace tarrowen {

struct GameState;

namespace Settings {

/// An on/off setting.
struct Flag {
  std::string_view key;
  bool fallback = false;
};

/// A whole-number setting: kept within lo..hi; with `choices`, only one of them
/// reads back (anything else reads as the default).
struct Whole {
  std::string_view key;
  int64_t fallback = 0;
  int64_t lo = 0;
  int64_t hi = 0;
  std::span<const int64_t> choices = {};
};

/// A real-number setting, kept within lo..hi (not a number reads as the default).
struct Real {
  std::string_view key;
  double fallback = 0.0;
  double lo = 0.0;
  double hi = 0.0;
  std::span<const double> choices = {};
};

/// A text setting: one of `choices` (anything else reads as the default).
struct Choice {
  std::string_view key;
  std::string_view fallback;
  std::span<const std::string_view> choices;
};

/// A record the owning module reads and writes itself (hints, the guide, trophies).
struct Record {
  std::string_view key;
};

inline constexpr std::string_view THEMES[] = {"auto", "light", "dark"};
inline constexpr double TEXT_SCALES[] = {1.0, 1.15, 1.3};
inline constexpr std::string_view NOTATIONS[] = {"standard", "scientific", "engineering"};
inline constexpr int64_t FRAME_RATES[] = {30, 60};
inline constexpr std::string_view PALETTE_OVERRIDES[] = {"", "royal_night"};
inline constexpr std::string_view SCENERIES[] = {"", "winter", "christmas"};

inline constexpr Choice THEME{"theme", "auto", THEMES};
inline constexpr Real TEXT_SCALE{"text_scale", 1.0, 1.0, 1.3, TEXT_SCALES};
inline constexpr Choice NOTATION{"notation", "standard", NOTATIONS};
inline constexpr Whole FPS{"fps", 30, 30, 60, FRAME_RATES};
inline constexpr Flag FLOATERS{"floaters", true};
inline constexpr Flag REDUCE_MOTION{"reduce_motion", false};
inline constexpr Whole MUSIC_VOL{"music_vol", 60, 0, 100};
inline constexpr Whole SOUND_VOL{"sound_vol", 80, 0, 100};
inline constexpr Flag HAPTICS{"haptics", true};
inline constexpr Flag MANAGER{"manager", true};
inline constexpr Flag NOTIFICATIONS{"notifications", true};
inline constexpr Flag NOTIF_ASKED{"notif_asked", false};
inline constexpr Flag HELPER{"helper", false};
inline constexpr Record HINTS{"hints"};
inline constexpr Record GUIDE{"guide"};
inline constexpr Record TROPHIES{"trophies"};
inline constexpr Flag SEEN_VILLAGER_INFO{"seen_villager_info", false};
inline constexpr Choice PALETTE_OVERRIDE{"palette_override", "", PALETTE_OVERRIDES};
inline constexpr Choice SCENERY{"scenery", "", SCENERIES};
/// The volume sliders step by this much.
inline constexpr int64_t VOLUME_STEP = 5;

/// One row of the table.
using Row = std::variant<Flag, Whole, Real, Choice, Record>;

/// Every setting, in the order the settings sheet shows them (then the remembered flags).
inline constexpr std::array<Row, 19> TABLE = {
    THEME,         TEXT_SCALE,         NOTATION,         FPS,     FLOATERS,
    REDUCE_MOTION, MUSIC_VOL,          SOUND_VOL,        HAPTICS, MANAGER,
    NOTIFICATIONS, NOTIF_ASKED,        HELPER,           HINTS,   GUIDE,
    TROPHIES,      SEEN_VILLAGER_INFO, PALETTE_OVERRIDE, SCENERY};

/// The key of a row.
std::string_view key_of(const Row& row);
/// The row under `key`, or nullptr.
const Row* find(std::string_view key);

bool get(const Json& settings, const Flag& f);
int64_t get(const Json& settings, const Whole& w);
double get(const Json& settings, const Real& r);
std::string get(const Json& settings, const Choice& c);
/// The record under the key (an empty object when absent or not an object).
Json get(const Json& settings, const Record& r);

/// The same from a game's settings. A template taking only a GameState, so a
/// Json argument is never weighed as a state to convert to.
template <class State, class Row>
requires std::same_as<State, GameState>
auto get(const State& s, const Row& row) { return get(s.settings, row); }

/// What the record holds under the row's key as stored (any kind), or the
/// default when absent: for a choice list that shows an odd stored value as no choice.
Json stored(const Json& settings, const Row& row);

/// The record under the key, to change in place (made null when absent).
Json& slot(Json& settings, const Record& r);
/// The key holds an object.
bool has(const Json& settings, const Record& r);

/// The sound volume in percent: the stored value, or 0 while an older save's
/// "sound" switch is off and no volume was stored since.
int64_t sound_volume(const Json& settings);

/// Each setter stores the value as given (a value outside the range is kept
/// within it) and returns true when the stored record changed.
bool set(Json& settings, const Flag& f, bool on);
bool set(Json& settings, const Whole& w, int64_t v);
bool set(Json& settings, const Real& r, double v);
bool set(Json& settings, const Choice& c, std::string_view v);
bool set(Json& settings, const Record& r, Json v);

/// Tells its listeners the key of every change made through it. The game
/// manager holds one; the shell's setters go through it.
class Changes {
 public:
  using Listener = std::function<void(std::string_view key)>;
  /// Adds a listener; the number it returns takes it off again (forget), so
  /// a screen that goes before the game manager leaves nothing behind.
  int listen(Listener l);
  void forget(int id);
  /// Each stores through `set` and tells the listeners when the record changed.
  bool set(GameState& s, const Flag& f, bool on);
  bool set(GameState& s, const Whole& w, int64_t v);
  bool set(GameState& s, const Real& r, double v);
  bool set(GameState& s, const Choice& c, std::string_view v);
  /// Tells the listeners that `key` changed.
  void changed(std::string_view key) const;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_id_ = 1;
};

}  // namespace Settings
}  // namespace tarrowen
