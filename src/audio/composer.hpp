#pragma once
// The composer of the game's music: for every track name a plan (key, mode,
// tempo, metre, chord progressions and the age's band) from which it writes a
// whole piece: intro, A A B A, and an ending that comes home to the tonic.
// Everything is seeded, so a track is the same piece every time.

#include <optional>
#include <string_view>
#include <vector>

#include "audio/score.hpp"

namespace tarrowen::Composer {

/// The piece of a track name; nothing for a name without a plan.
std::optional<Score::Piece> compose(std::string_view name);

/// Every track name the composer has a plan for.
std::vector<std::string_view> names();

}  // namespace tarrowen::Composer
