/*
 * Makes each sample from its time within its own note, after a first pass has summed the note
 * lengths so that the buffer is reserved once.
 */
#include "audio/tone.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/numeric.hpp"

namespace tarrowen::Tone {

int64_t note_samples(const Note& n) { return to_whole(n.seconds * RATE, 0, 60ll * RATE); }

std::vector<int16_t> synthesize(std::span<const Note> notes) {
  std::vector<int16_t> out;
  int64_t total = 0;
  for (const Note& n : notes) total += note_samples(n);
  out.reserve(static_cast<size_t>(total));
  constexpr double two_pi = 2.0 * std::numbers::pi;
  for (const Note& n : notes) {
    const int64_t count = note_samples(n);
    for (int64_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / RATE;
      // The rise reaches 1 after 1/400 s, about 55 samples at 22,050 Hz, so a note starts from
      // silence instead of with a jump.
      const double envelope = std::min(1.0, 400.0 * t) * std::exp(-n.decay * t);
      // The two sines sum to at most 1.3, or 0.65 after halving; the clamp matters for a negative
      // decay, which makes the envelope grow.
      const double value =
          (std::sin(two_pi * n.hz * t) + 0.3 * std::sin(two_pi * 2.0 * n.hz * t)) * envelope * 0.5;
      // Cut toward zero, as a cast does, after the clamp keeps it in range.
      out.push_back(static_cast<int16_t>(std::clamp(value, -1.0, 1.0) * 32767.0));
    }
  }
  return out;
}

Pcm synthesize_pcm(std::span<const Note> notes) {
  Pcm pcm;
  pcm.rate = RATE;
  pcm.channels = 1;
  pcm.samples = synthesize(notes);
  return pcm;
}

}  // namespace tarrowen::Tone
