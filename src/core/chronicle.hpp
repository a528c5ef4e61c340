#pragma once
// The village chronicle: one short, humorous line per notable event, told in
// the voice of the current age and kept in the game state (the newest 60,
// with a count of every line ever written).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/text/chronicle_lines.hpp"

namespace tarrowen {

struct GameState;
struct VillagerRecord;

/// A snapshot of a villager inside a chronicle entry: enough to draw the
/// portrait and find the villager again after the crew has changed.
struct ChronicleWho {
  std::string name;
  std::string cls;  // saved as "class"
  std::string sex;  // "m", "f" or ""
  int64_t tier = 0;
  bool automaton = false;

  bool operator==(const ChronicleWho&) const = default;
};

/// The saved form of a snapshot ({"name", "class", "sex", "tier", "automaton"}).
void to_json(Json& j, const ChronicleWho& w);

/// One chronicle entry as the screens read it (the state keeps the saved form).
struct ChronicleEntry {
  int64_t t = 0;
  std::string era;
  std::string e;
  std::string text;
  std::optional<std::string> s;
  std::optional<ChronicleWho> who;
  std::optional<std::string> id;
};

namespace Chronicle {

/// Entries kept in the state; older ones drop out.
inline constexpr int MAX_ENTRIES = 60;

/// Writes a line of `event` for the current age (a variant drawn from env()'s
/// unseeded randomness), stores the entry with `extra`'s further fields and
/// returns the line; "" and no change for an event without lines.
std::string add(GameState& s, std::string_view event, const Json& vars = Json::object(),
                const Json& extra = Json::object());
/// A new entry's own fields: the current unix second, the current age, the event and its line.
Json make_entry(const GameState& s, std::string_view event, std::string_view text);
/// Counts an entry in lifetime "chron_n", appends it and drops the oldest beyond
/// MAX_ENTRIES: how `add` and every fixed line (a dismissal) are written.
void append(GameState& s, Json entry);
/// The snapshot of a villager.
ChronicleWho who(const VillagerRecord& v);
/// Entries ever written: lifetime "chron_n", else the list's length.
int64_t count(const GameState& s);

/// The lines of an event, or nullptr when it has none.
const EventLines* lines_for(std::string_view event);
/// The row of an age id in ORDER; 0 for an id ORDER lacks.
int row_of(std::string_view age_id);
/// Fills "{name}" placeholders from `vars` (texts as they are, numbers in
/// decimal). One pass: a value's own braces are never filled again.
std::string fill(std::string_view line, const Json& vars);

/// A snapshot read from a saved record (missing fields take their defaults).
ChronicleWho who_from(const Json& w);
/// An entry read from its saved form (wrong types read as absent).
ChronicleEntry entry_from(const Json& e);
/// The kept entries, oldest first; records that are not objects are skipped.
std::vector<ChronicleEntry> entries(const GameState& s);

}  // namespace Chronicle
}  // namespace tarrowen
