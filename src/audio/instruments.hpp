#pragma once
// The music's instruments, every one made here from oscillators, envelopes,
// noise and filters: no recorded sample anywhere.

#include <cstdint>
#include <vector>

#include "audio/score.hpp"

namespace tarrowen::Synth {

/// Sample rate of the music, Hz: mono at this rate keeps all twenty tracks small.
inline constexpr int RATE = 22050;

/// One note of an instrument alone: mono samples from its onset until its
/// sound has died away, `seconds` held at MIDI `pitch` (fractional pitches
/// allowed) and `velocity` 0..1. It starts at exactly 0 and fades to exactly 0,
/// so notes never click where they begin or end. `seed` drives its noise.
std::vector<float> render_note(Score::Instrument instrument, double pitch, double seconds, float velocity,
                               uint32_t seed);

}  // namespace tarrowen::Synth
