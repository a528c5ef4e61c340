#pragma once
// The plan behind Balance: the job moves that bring the village's current
// goal sooner. The Village page's goal card and the Work page's crew card both
// ask whether there is one; the Work page's balance sheet shows and applies it.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/simulation/amounts.hpp"
#include "core/simulation/rates.hpp"

namespace tarrowen {

namespace Work {

/// The village's next goal as the balance sees it: its name and cost.
struct BalanceGoal {
  QString name;
  Simulation::Amounts cost{};
};
/// Where the goal comes from (the Village page's goal card); unset or empty: no goal.
using GoalSource =
    std::function<std::optional<BalanceGoal>(const GameState&, const Simulation::Amounts& rates)>;

/// The goal `goal` gives at `rates`, when it costs anything (a charter or unlock goal has nothing to make).
std::optional<BalanceGoal> costed_goal(const GameState& s, const GoalSource& goal,
                                       const Simulation::Amounts& rates);
/// The moves toward the goal; empty without a goal, for a goal without a cost, or when nothing helps.
std::vector<Simulation::PlanMove> balance_plan(const GameState& s, const GoalSource& goal);

}  // namespace Work
}  // namespace tarrowen
