#pragma once
// The quip tables (the wording lives in one file per family next to this one).

#include <array>
#include <cstdint>
#include <span>

#include "core/text/lines.hpp"

namespace tarrowen::Quips {

/// A resting villager's status line, one row per age; "{v}" is the name.
extern const Rows IDLE;
/// A stalled villager's status line; each begins "Needs {need}. " and names "{v}".
extern const Lines STALLED;
/// What a villager says when tapped too often.
extern const Lines TAPPED;
/// The flavour line of each of the nine jobs.
extern const KeyedLines JOB_PUNS;
/// The flavour line of the first five buildings; the others have none.
extern const KeyedLines BUILDING_PUNS;
/// What happened while the player was away, one row per age; "{v}" may name a villager.
extern const Rows AWAY;
/// All-time gold totals that count as milestones.
inline constexpr std::array<int64_t, 5> MILESTONES = {100, 1000, 10000, 100000, 1000000};

}  // namespace tarrowen::Quips
