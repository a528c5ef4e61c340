#pragma once
// The wandering visitors' clock: when one may walk into the picture, how long
// it stays, and what happens when it leaves uncaught. Runs on the frame
// clock's dt; the Village page puts the visitor on the view and catches it.

#include <optional>

#include "core/rng.hpp"
#include "core/surprises.hpp"

namespace tarrowen {

struct GameState;

/// The wait between visitors and the stay of the one on show.
class VisitorTimer {
 public:
  /// What one frame brought.
  enum class Event { None, Came, Left };
  /// What the world looks like this frame.
  struct Frame {
    bool picture = false;  ///< the picture exists
    bool saving = true;    ///< saving is on (no visitors in the demo)
    bool shown = false;    ///< the picture's page is the current page
    bool overlay = false;  ///< something lies on the overlay
  };

  explicit VisitorTimer(uint64_t seed) : rng_(seed) {}

  /// One frame of `dt` seconds; `visit` is the visitor on the picture (counted
  /// down here, emptied when its stay is over; a new one is put there).
  Event step(const GameState& s, double dt, const Frame& f, std::optional<SurpriseVisit>& visit);
  /// Seconds until a visitor may come (-1 before the first frame with a picture).
  double wait() const { return wait_; }
  Rng& rng() { return rng_; }

 private:
  Rng rng_;
  double wait_ = -1.0;
};

}  // namespace tarrowen
