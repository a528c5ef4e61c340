#pragma once
// The sound ids that screens play, with their synthesised tones, haptic
// pulses, pitch spreads and throttles.

#include <array>
#include <span>
#include <string_view>

#include "audio/tone.hpp"

namespace tarrowen::Sounds {

/// One sound id and how it plays.
struct SoundRow {
  std::string_view id;
  std::span<const Tone::Note> tone;  // empty: plays only from a sound file
  int pulse_ms = 0;                  // handheld vibration, 0 for none
  double pitch_spread = 0.0;         // pitch factor varies by up to this either way
  double synth_extra_db = 0.0;       // added to SYNTH_DB for the synthesised tone
  int gap_ms = 60;                   // least time between two starts of this id
};

/// Level of a synthesised tone, dB.
inline constexpr double SYNTH_DB = -10.0;
/// Least time between two starts of one id unless its row says otherwise, ms.
inline constexpr int MIN_GAP_MS = 60;
/// Volume of every sound varies by up to this either way, dB.
inline constexpr double VOLUME_SPREAD_DB = 1.0;

/// Every sound id, tone ids first, then the file-only ones.
extern const std::array<SoundRow, 10> SOUNDS;

/// The row of a sound id, or nullptr for an id the game does not have.
const SoundRow* find(std::string_view id);

}  // namespace tarrowen::Sounds
