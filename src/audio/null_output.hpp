#pragma once
// The output used when there is no audio device (and in tests): nothing is
// heard, but voices move on with the monotonic clock, so sounds still end,
// fades still finish and the music still moves from track to track.

#include <cstdint>

#include "audio/mixer.hpp"

namespace tarrowen {

/// Advances a mixer by the time that passed on env()'s monotonic clock.
class NullOutput {
 public:
  explicit NullOutput(Mixer& mixer);
  /// Moves the mixer on by the milliseconds since construction or the last pump.
  void pump();

 private:
  Mixer& mixer_;
  int64_t start_ms_;
  int64_t frames_done_ = 0;
};

}  // namespace tarrowen
