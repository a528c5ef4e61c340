#pragma once
// The balance sheet: the job moves that bring the village's current goal
// sooner (the plan in common/balance_plan), applied all at once, or nothing changed.

#include <QString>
#include <vector>

#include "pages/common/balance_plan.hpp"
#include "ui/option_row.hpp"

namespace tarrowen {

class GameManager;

namespace Work {

/// The sheet's title.
inline const QString BALANCE_TITLE = QStringLiteral("Balance the village");
/// The rows of the balance sheet for `gm`'s live state; empty when there is no plan.
std::vector<OptionRow> balance_rows(GameManager& gm, const GoalSource& goal);

}  // namespace Work
}  // namespace tarrowen
