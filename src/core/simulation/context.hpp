#pragma once
// The few values of the simulation that live for the whole process rather than
// in a GameState: the caps and meal reserve of the latest production step (the
// offline catch-up reads the caps after each of its steps) and the away flag,
// on only while the offline catch-up simulates. Tests reset them.

#include "core/simulation/amounts.hpp"

namespace tarrowen::Simulation {

/// The process-wide values, in one place.
struct Context {
  /// Caps of every resource as fixed at the latest step (gold INF).
  Amounts caps{};
  /// Meals held back from optional use at the latest step.
  double reserve = 0.0;
  /// True only while the offline catch-up runs its steps.
  bool away = false;
};

/// The live context (read-only outside the tick and the away guard).
const Context& context();
/// Puts the context back to its start values (tests; a fresh game manager).
void reset_context();

/// The away flag: true only while an AwayScope lives.
bool away();
/// The caps fixed by the latest production step.
const Amounts& last_caps();
/// The meal reserve fixed by the latest production step.
double last_reserve();

/// Sets the away flag for its lifetime and restores the previous value after,
/// also when the simulation inside throws.
class AwayScope {
 public:
  AwayScope();
  ~AwayScope();
  AwayScope(const AwayScope&) = delete;
  AwayScope& operator=(const AwayScope&) = delete;

 private:
  bool previous_;
};

namespace detail {
/// The tick's own write access: it fixes caps and reserve at the start of a step.
void set_step_limits(const Amounts& caps, double reserve);
}  // namespace detail

}  // namespace tarrowen::Simulation
