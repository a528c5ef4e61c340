#pragma once
// Decoded sound held in memory: what a voice plays.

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

}  // namespace tarrowen
