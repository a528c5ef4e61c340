#pragma once
// The village's next goal: the one thing worth doing next, chosen from the
// state and the net rates alone. The goal card shows it, the Balance sheet
// plans villager moves toward its cost, the welcome-back card writes it as
// one sentence. No widget is read here.

#include <string>

#include "core/simulation/amounts.hpp"

namespace tarrowen {

struct GameState;

/// The village's next goal; `empty()` means there is none.
struct GoalOption {
  std::string name;            ///< a building's name, "a new villager", a charter text or an unlock hint
  Simulation::Amounts cost{};  ///< what it costs; all 0 for unlock goals
  std::string id;              ///< the building id; "" for a new villager and unlock goals
  std::string prefix;          ///< "Age goal: ", "Next: " or "Charter: "
  std::string kicker;          ///< "AGE GOAL", "NEXT GOAL" or "AGE CHARTER"
  bool unlock = false;         ///< a charter goal or an unlock hint
  std::string sub;             ///< unlock goals: the card's sub line
  int page = 0;                ///< unlock goals: the page "Show me" opens
  bool empty() const { return name.empty(); }
  bool operator==(const GoalOption&) const = default;
};

/// How far a cost goal has come: the mean over its cost of min(1, stock / amount),
/// and the resource that lags most (earliest on ties; -1 without a cost).
struct GoalProgress {
  double fraction = 1.0;
  int worst = -1;
};

/// The most prerequisite steps the chooser walks down from one missing building.
inline constexpr int GOAL_CHAIN_STEPS = 12;

/// Chooses the goal from the state and the net rates per second.
GoalOption goal_option(const GameState& s, const Simulation::Amounts& rates);
/// How far a cost goal is, in words: "ready now.", "in about 1m 40s." or
/// "needs Ore. Put a villager on Miner on the Work tab.".
std::string goal_tail(const GameState& s, const Simulation::Amounts& rates, const GoalOption& g);
/// The goal as one sentence, for the welcome-back card ("" for no goal).
std::string next_goal_text(const GameState& s, const Simulation::Amounts& rates, const GoalOption& g);
/// The name, in the current age, of the job that makes resource `r` ("?" when none).
std::string maker_of(const GameState& s, std::string_view r);
/// Progress of a cost goal toward its cost.
GoalProgress goal_progress(const GameState& s, const GoalOption& g);
/// The sprite that pictures a cost goal: the building of the age, or the first
/// villager walking for a new villager; "" when there is none.
std::string goal_sprite(const GameState& s, const GoalOption& g);
/// The text with its first letter upper-cased.
std::string upper_first(std::string text);

}  // namespace tarrowen
