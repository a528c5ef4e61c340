#include "audio/null_output.hpp"

#include "core/env.hpp"

namespace tarrowen {

NullOutput::NullOutput(Mixer& mixer) : mixer_(mixer), start_ms_(env().monotonic_ms()) {}

void NullOutput::pump() {
  const int64_t elapsed = env().monotonic_ms() - start_ms_;
  if (elapsed <= 0) return;
  // Whole frames from the start, so rounding never drifts over a long run.
  const int64_t target = elapsed * mixer_.rate() / 1000;
  if (target > frames_done_) {
    mixer_.advance(target - frames_done_);
    frames_done_ = target;
  }
}

}  // namespace tarrowen
