#pragma once
// A villager's work speed and the village's per-second rates: what the tick
// uses on every pass and what the pages show (cycle lengths, net rates, the
// time until a goal is affordable and a plan of job moves that reaches it sooner).
// Everything here reads the state and changes nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/defs.hpp"
#include "core/simulation/amounts.hpp"
#include "core/xp.hpp"

namespace tarrowen {
struct GameState;
struct VillagerRecord;

namespace Simulation {

/// Speed bonus per skill level (+2.5 % each).
inline constexpr double LEVEL_SPEED = 0.025;
/// Production bonus per earned achievement.
inline constexpr double ACHIEVEMENT_BONUS = 0.01;

/// One move of the job-balance plan.
struct PlanMove {
  int i = 0;            // villager index
  std::string job;      // the job to move it to
  std::string from;     // its present job ("" when resting)
  double before = 0.0;  // seconds until affordable with the plan so far (INF when never)
  double after = 0.0;   // the same after this move
  bool operator==(const PlanMove&) const = default;
};

/// A plan's score: short resources without a positive rate, then the longest wait.
struct PlanScore {
  int missing = 0;
  double worst = 0.0;
};

/// Villager v's work speed in a skill; one action of a job takes its seconds / speed.
/// `away`: as the offline catch-up works (some traits work only then).
double speed(const GameState& s, const VillagerRecord& v, std::string_view skill, bool away = false);
/// Meals in stock above 0: everyone works 10 % faster.
bool well_fed(const GameState& s);
/// Villagers with a job that are not automatons (the ones who eat).
int64_t workers(const GameState& s);
/// Meals eaten per second by the whole village.
double meal_use(const GameState& s);
/// Meals held back from optional use: one per working villager that eats.
double meal_reserve(const GameState& s);
/// The stock of r, less `reserve` when r is meals.
double _spare(const GameState& s, std::string_view r, double reserve);
/// The production multiplier: crowns x codex x achievements (the comeback boost is the tick's).
double prod_mult(const GameState& s);

/// Adds (sign 1) or removes (sign -1) villager v's per-second contribution in
/// job `id` to `rates`, with production multiplier `prod`.
void _add_job_rates(Amounts& rates, const GameState& s, const VillagerRecord& v, std::string_view id,
                    double prod, double sign, bool supplies_used = true);
/// Net units per second of the whole village; without supplies_used, neither
/// optional supplies nor the meals eaten are taken off (gross production).
Amounts net_rates(const GameState& s, bool supplies_used = true);
/// Seconds until the stock covers `cost` at `rates`: 0 when covered, INF when a
/// short resource has no positive rate.
double eta(const GameState& s, const Amounts& cost, const Amounts& rates);
/// The score of `rates` against `cost` (smaller is better).
PlanScore _plan_score(const GameState& s, const Amounts& cost, const Amounts& rates);
/// Job moves, each villager at most once, that bring `cost` in reach sooner.
/// Without rates the village's net rates are used. The state is not changed.
std::vector<PlanMove> best_plan(const GameState& s, const Amounts& cost,
                                const std::optional<Amounts>& rates = std::nullopt);

/// A whole number with "," between groups of three digits ("-1,234").
std::string grouped(int64_t n);

/// The level of villager v in a skill (by skill index, 0 for a bad index).
int level_in(const VillagerRecord& v, int skill);

namespace detail {
/// The factors of a villager's speed in a skill that stay put during a step
/// (class, traits, perks, tier, specialty; and the buildings), so the tick
/// computes them once per villager and only redoes meals and level per pass.
struct SpeedParts {
  double base = 1.0;   // class x traits x perks x tier x specialty
  double build = 1.0;  // 1 + the building bonus
};
SpeedParts speed_parts(const GameState& s, const VillagerRecord& v, std::string_view skill, bool away);
/// The speed from its fixed parts, the meals and the level (the same product as `speed`).
double speed_with(const SpeedParts& p, bool fed, int level);
}  // namespace detail

}  // namespace Simulation
}  // namespace tarrowen
