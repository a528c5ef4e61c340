/*
 * Turns a balance plan into rows: a header naming the goal, one row that applies the whole plan,
 * and one that changes nothing. The production rates are computed once and feed both the goal and
 * the plan, so texts and moves rest on the same numbers. Without a costed goal or a single move
 * the list stays empty, and no header is left standing alone.
 */
#include "pages/work/balance_sheet.hpp"

#include <cmath>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/rules.hpp"
#include "core/simulation/hiring.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"

namespace tarrowen::Work {

namespace {

QString capitalised(QString t) {
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return t;
}

// An empty job id means resting, so it gets its own word instead of a label lookup.
QString job_word(const GameState& s, const std::string& job) {
  return job.empty() ? QStringLiteral("resting") : QString::fromStdString(Eras::label(s, "jobs", job));
}

}  // namespace

std::vector<OptionRow> balance_rows(GameManager& gm, const GoalSource& goal) {
  std::vector<OptionRow> rows;
  const GameState& s = gm.state;
  const Simulation::Amounts rates = Simulation::net_rates(s);
  const std::optional<BalanceGoal> g = costed_goal(s, goal, rates);
  if (!g) return rows;
  const std::vector<Simulation::PlanMove> plan = Rules::balance_plan(s, g->cost, rates);
  if (plan.empty()) return rows;

  // The plan is not empty here, so both ends exist. The first move's `before` and the last move's
  // `after` span the whole plan; infinity means the goal is never reached.
  const double before = plan.front().before, after = plan.back().after;
  const QString when =
      std::isinf(before) ? QStringLiteral("never") : QStringLiteral("about ") + Kit::fmt_time(before);

  OptionRow head = header_row(QStringLiteral("For %1").arg(g->name));
  head.info = std::pair{QStringLiteral("Balance"),
                        Kit::InfoBody(QStringLiteral("Balance looks at the goal on the Village tab and moves "
                                                     "villagers to the jobs that make what it still "
                                                     "needs, the best at each job first. Nobody moves twice, "
                                                     "and you can change any job back by hand."))};
  rows.push_back(std::move(head));

  const QString goal_name = capitalised(g->name);
  OptionRow apply;
  apply.selected = true;
  apply.text = plan.size() == 1 ? QStringLiteral("Apply this move")
                                : QStringLiteral("Apply all %1 moves").arg(plan.size());
  // Infinity is tested first so that it never reaches the time formatter. An `after` of 0.5 reads
  // as "right away".
  if (std::isinf(after))
    apply.sub = QStringLiteral("%1 still out of reach (was %2).").arg(goal_name, when);
  else if (after < 1.0)
    apply.sub = QStringLiteral("%1 right away instead of %2.").arg(goal_name, when);
  else
    apply.sub = QStringLiteral("%1 in about %2 instead of %3.").arg(goal_name, Kit::fmt_time(after), when);
  for (const Simulation::PlanMove& m : plan) {
    if (m.i < 0 || m.i >= int(s.villagers.size())) continue;
    apply.tags.emplace_back(QStringLiteral("%1: %2 to %3")
                                .arg(QString::fromStdString(s.villagers[size_t(m.i)].name),
                                     job_word(s, m.from), job_word(s, m.job)));
  }
  GameManager* gp = &gm;
  // The plan is captured by value because the action outlives this function. The moves run in plan
  // order on the state as it is at the tap.
  apply.action = [gp, plan] {
    for (const Simulation::PlanMove& m : plan) Simulation::assign_job(gp->state, m.i, m.job);
    Sound::play("click");
  };
  rows.push_back(std::move(apply));

  rows.push_back(choice_row(
      QStringLiteral("Keep everyone where they are"), [] {}, QStringLiteral("Nothing changes")));
  return rows;
}

}  // namespace tarrowen::Work
