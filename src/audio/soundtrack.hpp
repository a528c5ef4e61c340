#pragma once
// The game's music made from its scores: every note synthesised, mixed with a
// small room, evened out to one loudness and kept under a ceiling, then
// written as 16-bit WAV files the music player reads like any other track.

#include <optional>
#include <string>
#include <string_view>

#include "audio/pcm.hpp"
#include "audio/score.hpp"

namespace tarrowen::Soundtrack {

/// Loudness every track is brought to, LUFS: well under the sound effects.
inline constexpr double TARGET_LUFS = -18.0;
/// Highest sample level, dBFS: some room below full scale.
inline constexpr double CEILING_DB = -1.5;
/// The room's tail after the last bar, seconds (the last of it fades out).
inline constexpr double TAIL_SECONDS = 3.5;

/// The sound of a piece: mono 16-bit at the music's rate.
Pcm render(const Score::Piece& piece);

/// The sound of a track by name; nothing for a name the composer lacks.
std::optional<Pcm> render_track(std::string_view name);

/// Sample where a note of `piece` starts.
int64_t note_start(const Score::Piece& piece, const Score::Note& note);

}  // namespace tarrowen::Soundtrack
