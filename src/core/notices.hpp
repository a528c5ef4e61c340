#pragma once
// The village news behind the bell: a short keyed list of one-line entries,
// newest first, kept in lifetime "notices" so it is saved and outlives resets.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/json.hpp"

namespace tarrowen {

struct GameState;

namespace Notices {

/// Entries kept at most.
inline constexpr int MAX = 30;

/// Kind -> icon id. A kind outside the table shows "bubble".
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 12> ICONS = {{
    {"spec", "tab_skills"},
    {"ach", "star"},
    {"job", "tab_work"},
    {"building", "tab_village"},
    {"unlock", "clover"},
    {"full", ""},
    {"surprise", "boot"},
    {"away", "moon"},
    {"daily", "gems"},
    {"shop", "tab_shop"},
    {"charter", "crown"},
    {"info", "bubble"},
}};

/// The stored list, newest first, cleaned of malformed entries on first access.
/// Changes to the returned list are changes to the state.
Json& entries(GameState& s);
/// Posts an entry at the front, replacing the older one of the same key; returns
/// the entry, or an empty record when min_gap seconds have not passed since it.
Json add(GameState& s, std::string_view kind, std::string_view text, int64_t now, std::string_view key = "",
         std::string_view go = "", std::string_view arg = "", bool seen = false, int64_t min_gap = 0);
/// An entry with that key exists (done or not).
bool has_key(GameState& s, std::string_view key);
/// An entry with that key exists that is not done.
bool open_key(GameState& s, std::string_view key);
/// Marks every entry seen (the news sheet opened).
void mark_seen(GameState& s);
/// Shortens the list to `keep` entries, dropping the oldest.
void prune(GameState& s, int keep = MAX);
/// Entries neither seen nor done: the bell's badge.
int unseen(GameState& s);
/// Whether the entry's matter is settled (worked out from the state, never stored).
bool done(const GameState& s, const Json& entry);
/// The entry's icon id.
std::string icon(const Json& entry);
/// "just now", "5 min ago", "3 h ago", "2 days ago"; a no-break space between each number and its unit.
std::string ago(int64_t t, int64_t now);
/// "1 min", "1 h 1 min", "1 day 1 h"; a no-break space between each number and its unit.
std::string span(int64_t seconds);

}  // namespace Notices
}  // namespace tarrowen
