#pragma once
// RIFF WAV reading and writing. Sound files are assets the player may replace,
// so reading accepts the common PCM forms and refuses anything else quietly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/pcm.hpp"

namespace tarrowen::Wav {

/// Largest file read, in bytes: a larger one is refused rather than loaded.
inline constexpr int64_t MAX_FILE_BYTES = 256ll << 20;

/// Decodes a WAV image: integer PCM of 8, 16, 24 or 32 bits or 32-bit float,
/// 1 to 8 channels (more than two are folded to stereo), any rate from 1,000
/// to 384,000 Hz. Nothing for anything else or a damaged file.
std::optional<Pcm> decode(std::string_view bytes);

/// Reads and decodes a file; nothing when it is missing, too large or bad.
std::optional<Pcm> load(const std::string& path);

/// A 16-bit PCM WAV image of `pcm`.
std::string encode(const Pcm& pcm);

/// Writes `pcm` to `path`; false when the file cannot be written.
bool save(const std::string& path, const Pcm& pcm);

}  // namespace tarrowen::Wav
