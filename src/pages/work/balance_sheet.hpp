#pragma once
// The balance sheet: the job moves that bring the village's current goal
// sooner, applied all at once, or nothing changed.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/simulation/amounts.hpp"
#include "core/simulation/rates.hpp"
#include "ui/option_row.hpp"

namespace tarrowen {

class GameManager;

namespace Work {

/// The village's next goal as the balance sees it: its name and cost.
struct BalanceGoal {
  QString name;
  Simulation::Amounts cost{};
};
/// Where the goal comes from (the Village page's goal card); unset or empty: no goal.
using GoalSource =
    std::function<std::optional<BalanceGoal>(const GameState&, const Simulation::Amounts& rates)>;

/// The moves toward the goal; empty without a goal, for a goal without a cost, or when nothing helps.
std::vector<Simulation::PlanMove> balance_plan(const GameState& s, const GoalSource& goal);

/// The sheet's title.
inline const QString BALANCE_TITLE = QStringLiteral("Balance the village");
/// The rows of the balance sheet for `gm`'s live state; empty when there is no plan.
std::vector<OptionRow> balance_rows(GameManager& gm, const GoalSource& goal);

}  // namespace Work
}  // namespace tarrowen
