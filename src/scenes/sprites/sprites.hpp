#pragma once
// Our own code-drawn art: the third source behind `tex` of `Art`. Every key of the
// sprite vocabulary (buildings and houses by age, shrines, trees, decor, job props,
// clouds, greenery, the vehicle visitors and every villager strip) is drawn here
// with QPainter into an image on request.

#include <QImage>
#include <string_view>

namespace tarrowen::Sprites {

/// Pixels per design unit of the static sprites: a building seen 50 units wide is
/// 200 pixels wide, crisp at a device pixel ratio of 3 and beyond.
inline constexpr double PX = 4.0;

/// The code-drawn sprite for a `SpriteKey`; a null image for a key we do not draw.
QImage draw(std::string_view key);

/// A building of an age (age index 0..9, building id of the rule table).
QImage building(int era, std::string_view id);
/// House 1 (small) or 2 (the second house) of an age.
QImage house(int era, int which);
/// The lit panes of a building or house ("tavern", "house1", ...) of an age: white where
/// its windows (and the late ages' neon) show, transparent elsewhere, the size of its
/// sprite; null when it has none. Drawn at night in the age's light colour.
QImage lit(int era, std::string_view what);
/// The age's monument.
QImage shrine(int era);
/// A tree of the age.
QImage tree(int era);
/// Decor prop 1 or 2 of the age.
QImage decor(int era, int which);
/// Job props, clouds, greenery and vehicles by their whole key ("prop_rock", "cloud1", ...).
QImage misc(std::string_view key);

/// Where a job prop stands: the share of the image height at its bottom that is
/// below its footing (never drawn by the job scene), and the left and right ends of
/// the footing as shares of the image width. Taken from our own drawings, in place
/// of a table measured from other art; a key without a footing gives {0, 0, 1}.
struct Footing {
  double cut = 0, left = 0, right = 1;
};
Footing footing(std::string_view key);

}  // namespace tarrowen::Sprites
