/*
 * Fetches the net rates once, asks the goal source for a goal at those rates and passes its cost
 * to the rules layer; a goal without a positive cost ends in an empty plan.
 */
#include "pages/common/balance_plan.hpp"

#include "core/rules.hpp"

namespace tarrowen::Work {

std::optional<BalanceGoal> costed_goal(const GameState& s, const GoalSource& goal,
                                       const Simulation::Amounts& rates) {
  if (!goal) return std::nullopt;
  std::optional<BalanceGoal> g = goal(s, rates);
  if (!g) return std::nullopt;
  bool any = false;
  for (double a : g->cost) any = any || a > 0.0;
  if (!any) return std::nullopt;  // a charter or unlock goal: nothing to make
  return g;
}

std::vector<Simulation::PlanMove> balance_plan(const GameState& s, const GoalSource& goal) {
  // The goal source and the planner get the same rates, so both judge one state of the village.
  const Simulation::Amounts rates = Simulation::net_rates(s);
  const std::optional<BalanceGoal> g = costed_goal(s, goal, rates);
  if (!g) return {};
  return Rules::balance_plan(s, g->cost, rates);
}

}  // namespace tarrowen::Work
