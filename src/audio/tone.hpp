#pragma once
// Tones synthesised from a list of notes, so the game has every sound without
// shipping a single sound file.

#include <cstdint>
#include <span>
#include <vector>

#include "audio/pcm.hpp"

namespace tarrowen::Tone {

/// Sample rate of synthesised tones, Hz.
inline constexpr int RATE = 22050;

/// One note: a frequency in Hz, a length in seconds and an exponential decay rate per second.
struct Note {
  double hz = 0.0;
  double seconds = 0.0;
  double decay = 18.0;
};

/// Samples in one note: its length times RATE, cut to a whole number.
int64_t note_samples(const Note& n);

/// 16-bit mono samples of the notes played one after another, each starting
/// again at t = 0: a 2.5 ms attack, then the decay; the tone plus its octave at 0.3, half scale.
std::vector<int16_t> synthesize(std::span<const Note> notes);

/// The same tone as a playable stream at RATE.
Pcm synthesize_pcm(std::span<const Note> notes);

}  // namespace tarrowen::Tone
