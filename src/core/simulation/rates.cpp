/*
 * Computes how fast villagers work, what their jobs add to and take from the stocks per second,
 * and how long a cost takes to afford. speed feeds _add_job_rates, net_rates sums that over the
 * working villagers, and eta and _plan_score turn the rates into waits. best_plan uses the same
 * pieces to try job changes on copies of the rates, leaving the game state untouched. Bonuses and
 * supplies are judged from the current stocks, so the rates are a snapshot and not a forecast.
 */
#include "core/simulation/rates.hpp"

#include <cmath>
#include <cstdlib>

#include "core/codex.hpp"
#include "core/game_state.hpp"
#include "core/numeric.hpp"
#include "core/perks.hpp"
#include "core/simulation/seams.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/specialties.hpp"
#include "core/traits.hpp"

namespace tarrowen::Simulation {
namespace {

constexpr int MEALS = Defs::resource_index("meals");
constexpr int COMBAT = Defs::skill_index("combat");

// Building speed bonus of a skill: every level of its buildings adds their speed.
double building_bonus(const GameState& s, std::string_view skill) {
  double bonus = 0.0;
  for (int b = 0; b < Defs::BUILDING_COUNT; ++b) {
    const auto& row = Defs::BUILDINGS[b];
    if (row.effect == Defs::Effect::Speed && row.skill == skill)
      bonus += row.speed * static_cast<double>(s.buildings[b]);
  }
  return bonus;
}

// Missing resources outrank waiting time: nothing missing with a 500 s wait beats one missing with
// 10 s. Equal scores are not better, so the earlier candidate stays.
bool better(const PlanScore& a, const PlanScore& b) {
  return a.missing < b.missing || (a.missing == b.missing && a.worst < b.worst);
}

}  // namespace

int level_in(const VillagerRecord& v, int skill) {
  // Guards the array read, so a skill index outside the table simply counts as level 0.
  if (skill < 0 || skill >= Defs::SKILL_COUNT) return 0;
  return level_for_xp(v.xp[skill]);
}

namespace detail {

// Gathers the factors that depend on neither level nor meals, so speed_with can be run for another
// level or fed state without looking them up again.
SpeedParts speed_parts(const GameState& s, const VillagerRecord& v, std::string_view skill, bool away) {
  SpeedParts p;
  p.base = Defs::class_factor(v.cls, skill);
  p.base *= Traits::speed_mult(v, skill, away);
  p.base *= Perks::skill_mult(s, skill);
  p.base *= Traits::tier_mult(v);
  p.base *= Specialties::mult(v, skill, "speed");
  // Building bonuses add up among themselves and then act as one factor, unlike the parts above,
  // which multiply.
  p.build = 1.0 + building_bonus(s, skill);
  return p;
}

double speed_with(const SpeedParts& p, bool fed, int level) {
  double sp = p.base;
  if (fed) sp *= 1.0 + Defs::WELL_FED_SPEED;
  sp *= 1.0 + LEVEL_SPEED * level;
  return sp * p.build;
}

}  // namespace detail

double speed(const GameState& s, const VillagerRecord& v, std::string_view skill, bool away) {
  return detail::speed_with(detail::speed_parts(s, v, skill, away), well_fed(s),
                            level_in(v, Defs::skill_index(skill)));
}

bool well_fed(const GameState& s) { return s.resources[MEALS] > 0.0; }

int64_t workers(const GameState& s) {
  // Automatons are left out, and since meal use is based on this count they eat nothing.
  int64_t n = 0;
  for (const auto& v : s.villagers)
    if (!v.job.empty() && !v.automaton) ++n;
  return n;
}

double meal_use(const GameState& s) { return static_cast<double>(workers(s)) * Defs::MEAL_RATE; }

double meal_reserve(const GameState& s) { return meal_use(s) * Defs::MEAL_RESERVE_SECONDS; }

// Only meals are reduced by the reserve, and the result can be negative. An unknown resource has
// nothing to spare.
double _spare(const GameState& s, std::string_view r, double reserve) {
  int i = Defs::resource_index(r);
  if (i < 0) return 0.0;
  return i == MEALS ? s.resources[i] - reserve : s.resources[i];
}

// Achievements add to one another before multiplying with the other two factors.
double prod_mult(const GameState& s) {
  return Seams::crown_multiplier(s) * Codex::bonus(s) *
         (1.0 + ACHIEVEMENT_BONUS * static_cast<double>(Seams::achievements_earned(s)));
}

// A sign of -1 takes a job's share out again. That cancels exactly only if the state, prod and
// supplies_used match those used when it was added.
void _add_job_rates(Amounts& rates, const GameState& s, const VillagerRecord& v, std::string_view id,
                    double prod, double sign, bool supplies_used) {
  const Defs::JobRow* job = Defs::job(id);
  if (!job) return;
  // Actions per second: speed 2 on a 10 s job gives 0.2. An output of 3 with a factor of 1.5 then
  // adds 0.9 per second.
  const double a = speed(s, v, job->skill) / job->seconds * sign;
  double f = prod * Specialties::mult(v, job->skill, "output");
  if (Defs::skill_index(job->skill) == COMBAT) f *= Perks::mult(s, "loot", 1.2, 1.05);
  const double reserve = meal_reserve(s);
  // Must run before the outputs, since an affordable supply raises the factor they use. The bonus
  // applies even when supplies_used is false; only the consumption is left out.
  for (const auto& sup : job->optional) {
    if (_spare(s, sup.res, reserve) >= sup.amount) {
      f *= sup.mult;
      if (supplies_used) rates[Defs::resource_index(sup.res)] -= sup.amount * a;
    }
  }
  for (const auto& out : job->outputs) rates[Defs::resource_index(out.res)] += out.amount * f * a;
  // Inputs skip the output factor, so production bonuses yield more from the same materials.
  const double share = Specialties::mult(v, job->skill, "inputs");
  for (const auto& in : job->inputs) rates[Defs::resource_index(in.res)] -= in.amount * share * a;
}

// With supplies_used false, neither optional supplies nor the workers' meals are deducted, but
// required inputs still are.
Amounts net_rates(const GameState& s, bool supplies_used) {
  Amounts rates{};
  const double prod = prod_mult(s);
  for (const auto& v : s.villagers)
    if (!v.job.empty()) _add_job_rates(rates, s, v, v.job, prod, 1.0, supplies_used);
  if (supplies_used && well_fed(s)) rates[MEALS] -= meal_use(s);
  return rates;
}

double eta(const GameState& s, const Amounts& cost, const Amounts& rates) {
  double worst = 0.0;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    if (cost[r] <= 0.0 || covers(s.resources[r], cost[r])) continue;
    // Written as a negation so that a rate that is not a number also counts as no production. One
    // such shortage makes the whole cost unreachable.
    if (!(rates[r] > 0.0)) return INF;
    // Resources accumulate side by side, so the slowest decides: 100 short at 2 per second and 30
    // short at 0.5 take 50 and 60 s, giving 60.
    worst = std::max(worst, (cost[r] - s.resources[r]) / rates[r]);
  }
  return worst;
}

// Unlike eta, this goes on past a resource without production and counts it, so a plan can show
// progress while several are still missing.
PlanScore _plan_score(const GameState& s, const Amounts& cost, const Amounts& rates) {
  PlanScore score;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    if (cost[r] <= 0.0 || covers(s.resources[r], cost[r])) continue;
    if (!(rates[r] > 0.0))
      ++score.missing;
    else
      score.worst = std::max(score.worst, (cost[r] - s.resources[r]) / rates[r]);
  }
  return score;
}

// Greedy search: each round takes the single best job change, and a villager moves at most once,
// which bounds the number of rounds. With nothing missing, a move that cuts a 100 s wait to 95 s
// ends the plan, while one to 80 s is taken.
std::vector<PlanMove> best_plan(const GameState& s, const Amounts& cost,
                                const std::optional<Amounts>& rates) {
  Amounts trial = rates ? *rates : net_rates(s);
  const double prod = prod_mult(s);
  const size_t count = s.villagers.size();
  std::vector<bool> moved(count, false);
  std::vector<PlanMove> plan;
  while (plan.size() < count) {
    const PlanScore now = _plan_score(s, cost, trial);
    if (now.missing == 0 && now.worst == 0.0) break;
    PlanScore best = now;
    int pick = -1;
    std::string_view pick_job;
    Amounts pick_rates{};
    for (size_t i = 0; i < count; ++i) {
      if (moved[i]) continue;
      const VillagerRecord& v = s.villagers[i];
      // The villager's present job is taken out once, and each candidate job is then added to a
      // copy of that base.
      Amounts base = trial;
      if (!v.job.empty()) _add_job_rates(base, s, v, v.job, prod, -1.0);
      for (const auto& job : Defs::JOBS) {
        if (job.id == v.job || !job_unlocked(s, job.id)) continue;
        Amounts cand = base;
        _add_job_rates(cand, s, v, job.id, prod, 1.0);
        const PlanScore score = _plan_score(s, cost, cand);
        if (better(score, best)) {
          best = score;
          pick = static_cast<int>(i);
          pick_job = job.id;
          pick_rates = cand;
        }
      }
    }
    if (pick < 0) break;
    // A move must bring a missing resource into production or, once everything
    // short is produced, cut the worst wait by at least 10 %.
    if (best.missing == now.missing && (now.missing > 0 || best.worst > 0.9 * now.worst)) break;
    PlanMove move;
    move.i = pick;
    move.job = std::string(pick_job);
    move.from = s.villagers[pick].job;
    // Both waits include the moves already planned, so this one equals the previous move's result.
    // Either may be INF while a resource has no production.
    move.before = eta(s, cost, trial);
    move.after = eta(s, cost, pick_rates);
    plan.push_back(std::move(move));
    trial = pick_rates;
    moved[pick] = true;
  }
  return plan;
}

std::string grouped(int64_t n) {
  // The magnitude as unsigned, so the most negative number has one too.
  uint64_t mag = n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string digits = std::to_string(mag);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (n < 0) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with six
    // left and one with three, giving 1,234,567. The i > 0 test prevents a leading comma on
    // 123456.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace tarrowen::Simulation
