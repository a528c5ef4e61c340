#pragma once
// Quips: the small jokes that give the village a voice outside the chronicle
// (a resting or stalled villager, a tapped one, job and building puns, a line
// about the time away) and the gold totals that count as milestones. No state;
// the screens decide when a line shows.

#include <string>
#include <string_view>

#include "core/json.hpp"
#include "core/text/chronicle_lines.hpp"
#include "core/text/quip_lines.hpp"

namespace tarrowen {

struct GameState;
class Rng;

namespace Quips {

/// The per-age row order of IDLE and AWAY: the chronicle's.
inline constexpr const auto& ORDER = Chronicle::ORDER;

/// The row of a per-age table (IDLE or AWAY) for the current age, clamped to the rows present.
Lines for_era(const GameState& s, Rows per_era);
/// One line drawn with `rng`, its "{name}" placeholders filled from `vars`; ""
/// (and no draw) for an empty list.
std::string pick(Lines lines, Rng& rng, const Json& vars = Json::object());
/// The line of `id` in a pun table (JOB_PUNS, BUILDING_PUNS); "" when it has none.
std::string_view pun(KeyedLines table, std::string_view id);

}  // namespace Quips
}  // namespace tarrowen
