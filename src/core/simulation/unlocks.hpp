#pragma once
// The village opens up in stages: villager places come from house levels (how
// many grows with the age), jobs open as the village builds and makes things,
// buildings open when their prerequisite stands and their cost can be made.
// Opened jobs are kept in lifetime "unlocked", a bit mask that never clears.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/defs.hpp"

namespace tarrowen {
struct GameState;

namespace Simulation {

/// The staged unlock rules are in force (the first-steps guide reads it too).
inline constexpr bool progressive = Defs::PROGRESSIVE_UNLOCKS;

/// What opens next, for the pages: a job or a building and the player's hint.
struct UnlockHint {
  std::string kind;  // "job" or "building"; "" when nothing is left to open
  std::string id;
  std::string hint;
  bool empty() const { return kind.empty(); }
  bool operator==(const UnlockHint&) const = default;
};

// --- Places ---

/// House places an age allows: 1 + (age + 1 clamped to 0..7), so 2 in the first age and 8 from age 6.
int64_t house_slots(int age);
/// Places at an age: the house places (at least lifetime "old_slots"), plus the
/// Amber extra place when owned, plus one per automaton.
int64_t _slots_at(const GameState& s, int age);
/// Villager places possible now.
int64_t max_slots(const GameState& s);
/// Every place is built: no house level can be bought.
bool slots_full(const GameState& s);
/// The current age while a place can still be opened; else the first later age
/// (up to 6) that allows more places than are open; -1 when none.
int next_house_age(const GameState& s);

// --- Buildings ---

/// The building exists and its first age is reached.
bool available(const GameState& s, std::string_view id);
/// The prerequisite of a building under the staged rules ("" for none).
/// (The rule's own name is a keyword in C++.)
std::string_view requires_of(std::string_view id);
/// The building can be built: available, and standing already or with its
/// prerequisite built and every resource of its first-level cost makeable.
bool unlocked(const GameState& s, std::string_view id);

// --- Jobs and resources ---

/// The job is open: its bit is recorded, a past age, its output ever made,
/// somebody doing it, or its own conditions met.
bool job_unlocked(const GameState& s, std::string_view job);
/// The unlock conditions of a job hold (age, some building, something made, a building standing).
bool _conditions_met(const GameState& s, const Defs::JobUnlock& need);
/// The open jobs in table order.
std::vector<std::string_view> unlocked_jobs(const GameState& s);
/// Some open job makes the resource.
bool resource_makeable(const GameState& s, std::string_view r);
/// The top bar shows the resource: gold always, else in stock, ever made or makeable.
bool resource_visible(const GameState& s, std::string_view r);
/// Records newly opened jobs in lifetime "unlocked"; returns them in table order.
/// Run by every production step and after every purchase.
std::vector<std::string_view> refresh_unlocks(GameState& s);
/// The job's bit in lifetime "unlocked" (woodcutter 1 .. fighter 256; 0 for an unknown id).
int64_t _job_bit(std::string_view job);
/// Every job's bit together (511).
inline constexpr int64_t ALL_JOB_BITS = (int64_t{1} << Defs::JOB_COUNT) - 1;

// --- Next unlock ---

/// The next thing to open with its hint: the first locked job of a reached age,
/// else the first locked building of this age, else the first job of a later age;
/// empty when everything is open.
UnlockHint next_unlock(const GameState& s);
/// The hint of a locked job, in the current age's words.
std::string _job_hint(const GameState& s, std::string_view job, const Defs::JobUnlock& need);
/// Why a building is locked: "Build a %s to unlock the %s", "Unlock the %s to build the %s" or "Build the
/// %s".
std::string _building_hint(const GameState& s, std::string_view id);
/// The first job in table order that makes the resource ("" when none).
std::string_view _maker(std::string_view r);

/// The bits of every job ever opened (lifetime "unlocked"; see _job_bit).
int64_t unlocked_mask(const GameState& s);

}  // namespace Simulation
}  // namespace tarrowen
