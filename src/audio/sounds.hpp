#pragma once
// The sound ids that screens play, with their synthesised tones, haptic
// pulses, pitch spreads and throttles.

#include <array>
#include <span>
#include <string_view>

#include "audio/tone.hpp"

namespace tarrowen {

/// A sound id that screens play: "click", "tab", "tap", "build", "hire",
/// "era", "collect", "perfect", "offline" or "levelup".
using SoundId = std::string_view;

namespace Sounds {

/// One sound id and how it plays.
struct SoundRow {
  SoundId id;
  std::span<const Tone::Note> tone;  // empty: plays only from a sound file
  int pulse_ms = 0;                  // handheld vibration, 0 for none
  double pitch_spread = 0.0;         // pitch factor varies by up to this either way
};

/// A per-id value that differs from the common one.
template <typename T>
struct IdValue {
  SoundId id;
  T value;
};

/// Level of a synthesised tone, dB.
inline constexpr double SYNTH_DB = -10.0;
/// Extra level per id for synthesised tones, dB (the tab tone plays at -20 dB).
inline constexpr std::array<IdValue<double>, 1> SYNTH_DB_ID = {{{"tab", -10.0}}};
/// Least time between two starts of the same id, ms.
inline constexpr int MIN_GAP_MS = 60;
/// The same, for the ids that differ from MIN_GAP_MS.
inline constexpr std::array<IdValue<int>, 1> GAP_MS = {{{"collect", 80}}};
/// Ids without a tone: they play only from their sound files.
inline constexpr std::array<SoundId, 2> FILE_ONLY = {"offline", "levelup"};
/// Volume of every sound varies by up to this either way, dB.
inline constexpr double VOLUME_SPREAD_DB = 1.0;

/// Every sound id: the tone table's ids, then FILE_ONLY.
extern const std::array<SoundRow, 10> SOUNDS;

/// The row of a sound id, or nullptr for an id the game does not have.
const SoundRow* find(SoundId id);
/// Level of the synthesised tone of `id`: SYNTH_DB plus its SYNTH_DB_ID extra.
double synth_db(SoundId id);
/// Least time between two starts of `id`, ms.
int gap_ms(SoundId id);

}  // namespace Sounds

}  // namespace tarrowen
