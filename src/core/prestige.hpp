#pragma once
// The long loop: crowns claimed by resetting a run or advancing, the ticket to
// the next age (crowns, one of every building, the charter), advancing through
// the ages and founding colonies after the last one, and the texts the Ages
// page shows about them. Stateless operations over the GameState; the pure
// arithmetic lives in prestige_law.hpp.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "core/prestige_law.hpp"
#include "core/simulation/mechanics.hpp"

namespace tarrowen {

struct GameState;

namespace Prestige {

/// Share of each skill's xp a reset keeps under Elder's wisdom (the mechanic's own constant).
using Mechanics::WISDOM_KEEP;

/// One goal of the age's charter: progress `have` (never above `need`) toward `need`.
struct CharterGoal {
  std::string text;
  int64_t have = 0;
  int64_t need = 0;

  bool operator==(const CharterGoal&) const = default;
};

/// What a reset or advance made now would do; filled without changing the state.
struct ResetPreview {
  int64_t gain = 0;                                        // crowns it would claim
  std::vector<std::pair<std::string, double>> resources;   // stocks above 0, resource order
  std::vector<std::pair<std::string, int64_t>> buildings;  // levels above 0, table order
  double xp_keep = 0.0;                                    // share of xp kept (Elder's wisdom)
  int64_t skilled = 0;                                     // villagers holding any xp
  double mult_now = 1.0;                                   // multiplier with the crowns held
  double mult_after = 1.0;                                 // multiplier after the gain
  double next_gold = 0.0;                                  // run gold of the crown after this gain
  bool wasted = false;                                     // reset_is_wasted
  int64_t to_next = 0;                                     // ticket crowns still missing after it

  bool operator==(const ResetPreview&) const = default;
};

/// Crown law factor in force: 1.5 while the colony mechanic is active, else 1.
double colony_factor(const GameState& s);

/// Crowns a reset or advance would claim now (never negative).
int64_t pending_gain(const GameState& s);
/// True when a reset would claim at least one crown.
bool can_prestige(const GameState& s);
/// Resets the run and returns the crowns claimed; 0 and no change when none are pending.
int64_t do_prestige(GameState& s);

/// The production multiplier of the crowns held (and the colonies founded).
double multiplier(const GameState& s);
/// The production multiplier for a given number of crowns with the colonies founded.
double multiplier_with(const GameState& s, int64_t crowns);

/// Run gold at which the crown after `pending` further crowns comes.
double gold_for_next_crown(const GameState& s, int64_t pending = 0);
/// Run gold at which the ticket's crowns are in reach.
double gold_for_advance(const GameState& s);

/// The ticket's crowns for leaving this age (or founding the next colony).
int64_t crowns_needed(const GameState& s);
/// Crowns held plus pending cover the ticket.
bool crowns_in_reach(const GameState& s);
/// Building ids, in table order, still needed at level 1 for the ticket.
std::vector<std::string> missing_buildings(const GameState& s);
/// The current age's charter goals.
std::vector<CharterGoal> charter(const GameState& s);
/// Every charter goal met (true for an age without goals).
bool charter_done(const GameState& s);
/// The whole ticket is met: buildings, charter and crowns.
bool can_advance(const GameState& s);
/// Advances one age (or founds a colony in the last age) when can_advance;
/// false and no change otherwise. The caller writes the chronicle line.
bool advance(GameState& s);
/// Crowns are pending and the ticket's crowns are already in reach: advancing
/// would claim the same crowns.
bool reset_is_wasted(const GameState& s);

/// The village is in the last age, where advances found colonies.
bool is_last_age(const GameState& s);
/// The next age's name, or in the last age the next colony's name.
std::string next_goal(const GameState& s);
/// "found <colony>" in the last age, else "advance to the <age>".
std::string goal_phrase(const GameState& s);

/// The crowns line of the Ages page ("Claimed 4 + this run 2 = 6 of 6 for the Bronze Age").
std::string crowns_text(const GameState& s);
/// The Ages page's crown rules, in the help-text markup.
std::string rules_text(const GameState& s);

/// The share of xp a reset now would keep: WISDOM_KEEP under Elder's wisdom, else 0.
double xp_keep(const GameState& s);
/// What a reset or advance made now would do.
ResetPreview reset_preview(const GameState& s);

/// The lifetime totals of resources as the current age began (resource id -> units).
Json age_base(const GameState& s);

}  // namespace Prestige
}  // namespace tarrowen
