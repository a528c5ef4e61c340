#pragma once
// The figure's animations: 8-frame work loops for the nine jobs, the walk, the
// sleep pose and the opponent's idle, and the outfits by class, sex and age.

#include <string_view>
#include <vector>

#include "scenes/rig/figure.hpp"

namespace tarrowen::Rig {

/// The poses a strip holds: the nine job ids, "walk", "sleep", and "orc" for the opponent.
std::vector<Pose> frames(std::string_view pose);
/// The outfit of a figure: age index 0..9, class id, female or not.
Look look(int era, std::string_view cls, bool female);
/// The opponent of the fighter's strip.
Look orc_look();

}  // namespace tarrowen::Rig
