#pragma once
// Decoded sound held in memory: what a voice plays.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarrowen {

/// Interleaved signed 16-bit frames at `rate` Hz, one or two channels. Never
/// loops; a voice stops at its end.
struct Pcm {
  int rate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;

  /// Number of frames (samples per channel).
  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  /// Length in seconds.
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

/// Shared, read-only sound: a voice keeps its stream alive while it plays.
using PcmPtr = std::shared_ptr<const Pcm>;

/// A decoded sample in [-1, 1] as a signed 16-bit one (clamped, rounded).
inline int16_t to_i16(double v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 32767.0 / 32768.0) * 32768.0));
}

/// Appends one decoded frame of `channels` samples (`sample(c)` gives channel
/// c in [-1, 1]) to `out`: one sample for mono, else a stereo pair, with the
/// even channels averaged into the left and the odd ones into the right.
template <typename SampleOf>
void append_frame(std::vector<int16_t>& out, int channels, SampleOf sample) {
  double l = 0, r = 0;
  int nl = 0, nr = 0;
  for (int c = 0; c < channels; ++c) {
    const double v = sample(c);
    if (c % 2 == 0)
      l += v, ++nl;
    else
      r += v, ++nr;
  }
  out.push_back(to_i16(nl > 0 ? l / nl : 0.0));
  if (channels > 1) out.push_back(to_i16(r / nr));
}

}  // namespace tarrowen
