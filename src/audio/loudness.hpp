#pragma once
// Measures of a finished track: loudness as broadcasters weigh it (a
// K-weighting filter, 400 ms blocks and the two gates), the sample peak, the
// mean offset and the largest step between neighbouring samples.

#include <cstdint>
#include <span>

namespace tarrowen::Loudness {

/// Integrated loudness of mono samples in [-1, 1], LUFS; -70 or below for silence.
double integrated_lufs(std::span<const float> samples, int rate);
/// The same for 16-bit samples.
double integrated_lufs(std::span<const int16_t> samples, int rate);

/// Largest absolute sample, dB below full scale (-inf for silence).
double peak_dbfs(std::span<const int16_t> samples);
/// Mean sample value as a share of full scale.
double dc_offset(std::span<const int16_t> samples);

}  // namespace tarrowen::Loudness
