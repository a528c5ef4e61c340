#pragma once
// The villager strips: every figure of the grid drawn from the rig, frame by frame.

#include <QImage>
#include <string_view>

namespace tarrowen::Rig {

/// The strip image of a villager strip key ("v_<era>_<class>[_<sex>]_<pose>", "v_orc");
/// a null image for a key outside the grid.
QImage strip_image(std::string_view key);

}  // namespace tarrowen::Rig
