/*
 * Keeps one function-local static behind all the accessors; resetting assigns into that same
 * object, so references handed out earlier stay valid.
 */
#include "core/simulation/context.hpp"

namespace tarrowen::Simulation {
namespace {

Context& live() {
  static Context ctx;
  return ctx;
}

}  // namespace

const Context& context() { return live(); }

void reset_context() { live() = Context{}; }

bool away() { return live().away; }

const Amounts& last_caps() { return live().caps; }

double last_reserve() { return live().reserve; }

AwayScope::AwayScope() : previous_(live().away) { live().away = true; }

// An inner scope puts back true, so the flag stays on until the outermost one ends.
AwayScope::~AwayScope() { live().away = previous_; }

namespace detail {
void set_step_limits(const Amounts& caps, double reserve) {
  live().caps = caps;
  live().reserve = reserve;
}
}  // namespace detail

}  // namespace tarrowen::Simulation
