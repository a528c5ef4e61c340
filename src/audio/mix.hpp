#pragma once
// Mix: the player's volume settings turned into bus volumes, and numbered
// sound variants taken in turn. Stateless operations over the bus list.

#include <string_view>

#include "core/json.hpp"

namespace tarrowen::Mix {

/// Bus of the music player.
inline constexpr std::string_view MUSIC_BUS = "Music";
/// Bus of the sound effects.
inline constexpr std::string_view SFX_BUS = "Sfx";
/// Volumes in percent used when the setting is absent.
struct Defaults {
  int music_vol;
  int sound_vol;
};
inline constexpr Defaults DEFAULTS{.music_vol = 60, .sound_vol = 80};
/// The level that counts as off, in dB.
inline constexpr double OFF_DB = -80.0;

/// Whole percentage 0..100 for "music_vol" or "sound_vol" of a settings
/// record: the stored value cut and clamped; when absent, 0 for "sound_vol" if
/// the older flag "sound" is false, else the default (60 or 80).
int volume(const Json& settings, std::string_view key);

/// Bus level in dB of a percentage: -80 for 0 or less, else
/// max(-80, 20 log10(p / 100)).
double to_db(double percent);

/// Index of the next numbered variant: 0 with at most one variant, else
/// (last + 1) mod count; `last` is -1 before the first.
int next_variant(int last, int count);

/// Adds the "Music" and "Sfx" buses (sending to Master) where missing.
void ensure_buses();

/// Makes sure the buses exist and sets them from the volume settings.
void apply(const Json& settings);

}  // namespace tarrowen::Mix
