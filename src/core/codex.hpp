#pragma once
// The codex of discoveries: for each of the ten ages, which of the nine
// resources the village has made while in that age. A full page pays Amber once
// and adds 1% to all production for good. Making a resource again in a later
// age also fills the earliest earlier page still missing it.

#include <string>
#include <string_view>

namespace tarrowen {

struct GameState;

namespace Codex {

/// Amber for completing a page (doubled by the "archivist" perk).
inline constexpr int PAGE_GEMS = 6;
/// Production bonus per complete page.
inline constexpr double PAGE_BONUS = 0.01;

/// The codex key of a discovery: age id + ":" + resource id.
std::string key(std::string_view era_id, std::string_view res);
/// Marks at most one discovery of `res` (this age's first, else the oldest open
/// earlier page's) and pays a page it completes; returns that page's age name,
/// or "" when it completed none or marked nothing.
std::string discover(GameState& s, std::string_view res);
/// Some age before the current one still has an incomplete page (cached).
bool backfill_open(const GameState& s);
/// Resources found on one age's page (0 to 9); 0 for an unknown age.
int found(const GameState& s, std::string_view era_id);
/// Complete pages over all ten ages.
int pages_done(const GameState& s);
/// The production factor of the codex: 1 + 0.01 per complete page (cached).
double bonus(const GameState& s);
/// Amber a completed page pays: 6, or 12 with the "archivist" perk.
int page_gems(const GameState& s);

}  // namespace Codex
}  // namespace tarrowen
