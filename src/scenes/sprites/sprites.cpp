/*
 * Turns a sprite key into an image by sending it to the drawing function that its prefix or suffix
 * selects; a key that matches no pattern goes whole to `misc`.
 */
#include "scenes/sprites/sprites.hpp"

#include <string>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/rig/strips.hpp"

namespace tarrowen::Sprites {

QImage draw(std::string_view key) {
  if (key.substr(0, 2) == "v_") return Rig::strip_image(key);
  const size_t cut = key.find('_');
  if (cut != std::string_view::npos) {
    const int era = Eras::index_of(key.substr(0, cut));
    if (era >= 0) {
      const std::string_view what = key.substr(cut + 1);
      constexpr std::string_view LIT = "_lit";
      // Tested before the plain names, and strictly longer than the suffix so that the name left
      // is never empty.
      if (what.size() > LIT.size() && what.substr(what.size() - LIT.size()) == LIT)
        return lit(era, what.substr(0, what.size() - LIT.size()));
      if (Defs::building(what)) return building(era, what);
      if (what == "house1") return house(era, 1);
      if (what == "house2") return house(era, 2);
      if (what == "shrine") return shrine(era);
      if (what == "tree") return tree(era);
      if (what == "decor1") return decor(era, 1);
      if (what == "decor2") return decor(era, 2);
    }
  }
  return misc(key);
}

}  // namespace tarrowen::Sprites
