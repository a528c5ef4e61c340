#pragma once
// Taps on a villager's card push its current action forward; a tap close to an
// impact of its job strip is perfect and adds a bonus paid from a small bucket
// that refills slowly. `tap` and `perfect_tap` change the state; `Combo` holds
// the pure rules the job strip judges a tap with (the bucket and streak live
// in the strip, not in the state).

#include <algorithm>

#include "core/numeric.hpp"

namespace tarrowen {
struct GameState;

namespace Simulation {

/// Pushes villager i's action forward by 0.5 s (x 2 with the "taps" perk, x its
/// trait tap factor). A player's tap counts in lifetime "taps"; the helper's
/// does not. False (and no change) for a bad index or a resting villager.
bool tap(GameState& s, int i, bool by_player = true);
/// Adds a perfect tap's bonus, at most 1 s of work, and counts lifetime
/// "perfect_taps". False (and no change) for a bad index, a resting villager or
/// seconds of 0 or less.
bool perfect_tap(GameState& s, int i, double seconds);

/// The player's taps in all time (lifetime "taps").
int64_t lifetime_taps(const GameState& s);

}  // namespace Simulation

namespace Combo {

/// Seconds after the last impact or before the next one in which a tap is perfect.
inline constexpr double WINDOW = 0.18;
/// The bonus is this share of the villager's action cycle.
inline constexpr double SHARE = 0.5;
/// Bucket refill per second.
inline constexpr double REFILL = 0.14;
/// Bucket size, and the most one perfect tap adds, in seconds of work.
inline constexpr double BUCKET = 1.0;
/// A perfect tap this long or longer after the previous one starts a new streak.
inline constexpr double STREAK_FADE = 4.0;

/// A tap `since` seconds after the last impact or `until` seconds before the next is perfect.
constexpr bool is_perfect(double since, double until) {
  return (since >= 0.0 && since <= WINDOW) || (until >= 0.0 && until <= WINDOW);
}
/// The bucket after dt seconds of refilling (a negative dt adds nothing).
constexpr double refill(double bucket, double dt) {
  return std::min(BUCKET, bucket + REFILL * std::max(dt, 0.0));
}
/// The bonus of a perfect tap: half the cycle, limited to what the bucket holds.
constexpr double bonus(double cycle, double bucket) {
  return clamp_real(cycle * SHARE, 0.0, bucket > 0.0 ? bucket : 0.0);
}
/// The streak after a perfect tap `gap` seconds after the previous one.
constexpr int streak(int old, double gap) { return gap < STREAK_FADE ? old + 1 : 1; }

}  // namespace Combo
}  // namespace tarrowen
