#include "scenes/rig/strips.hpp"

namespace tarrowen::Rig {

QImage strip_image(std::string_view) { return {}; }

}  // namespace tarrowen::Rig
