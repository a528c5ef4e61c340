#pragma once
// The production step: one tick advances the whole village by dt seconds.
// The boost runs down, the age mechanics act, newly opened jobs are recorded,
// the villagers eat, and every working villager turns elapsed time into whole
// actions, done in batches bounded so that nothing that changes the outcome (a
// stock running out, a store filling, a level-up, the first meal) happens
// inside one. Also the storage caps.

#include <cstdint>
#include <string_view>

#include "core/defs.hpp"
#include "core/simulation/amounts.hpp"

namespace tarrowen {
struct GameState;
struct VillagerRecord;

namespace Simulation {

/// Production factor while the comeback boost lasts.
inline constexpr double COMEBACK_MULT = 2.0;
/// Skill level of the one tier rise.
inline constexpr int RISE_LEVEL = 60;
/// Level-ups reach the chronicle only at multiples of this.
inline constexpr int CHRONICLE_LEVEL_STEP = 5;

/// Whether a step is played live or simulated by the offline catch-up (some
/// traits work only while the player is away).
enum class Pace { Live, Away };

/// What a step holds fixed while its batches run: the caps and the meal reserve
/// taken at its start, and its pace.
struct StepLimits {
  Amounts caps{};
  double reserve = 0.0;
  Pace pace = Pace::Live;
};

/// The limits a step of `s` takes at its start.
StepLimits step_limits(const GameState& s, Pace pace = Pace::Live);

/// Advances the village by one step of dt seconds (0.1 live; longer offline) and
/// returns the limits it held (the catch-up reads the caps after each step).
StepLimits tick(GameState& s, double dt, Pace pace = Pace::Live);

/// The cap of every resource (gold INF): 400 x (1 + age) x crowns, never below
/// 25 times the next level's cost of any building of the age, times the stores' factors.
Amounts caps(const GameState& s);
/// The cap of one resource (INF for gold or an unknown id).
double cap(const GameState& s, std::string_view r);
/// The stock of r is at or above its cap.
bool is_full(const GameState& s, std::string_view r);

/// Meals eaten over dt seconds, counted in lifetime "meals_eaten".
void _feed(GameState& s, double dt);
/// Every output of the job is at or above its cap of this step.
bool _outputs_full(const GameState& s, const Defs::JobRow& job, const StepLimits& limits);
/// How many actions the next batch holds (0 when the inputs do not cover one).
int64_t _batch_size(const GameState& s, const VillagerRecord& v, const Defs::JobRow& job, double dur,
                    double gain, double prod_mult, const StepLimits& limits);
/// Carries out a batch of n actions: pays, makes, trains, counts.
void _act(GameState& s, VillagerRecord& v, const Defs::JobRow& job, int64_t n, double gain, double prod_mult,
          int every, const StepLimits& limits);
/// Xp per action of villager v in the job, with the mentors' product of the village.
double _xp_gain(const GameState& s, const VillagerRecord& v, const Defs::JobRow& job, double mentors);
/// The largest whole k >= 0 with k x b <= a.
int64_t _floor_div(double a, double b);
/// The one tier rise at level 60: marks the villager risen and, unless it is an
/// automaton or already Legendary, raises its tier with a chronicle line.
void _rise(GameState& s, VillagerRecord& v);

/// Actions the villagers finished in all time (lifetime "actions").
int64_t lifetime_actions(const GameState& s);
/// Units of resource `r` made in all time (its lifetime total; 0 when none).
double lifetime_made(const GameState& s, std::string_view r);

}  // namespace Simulation
}  // namespace tarrowen
