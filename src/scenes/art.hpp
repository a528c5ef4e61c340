#pragma once
// The drawing module under every drawn scene: sprite lookup and its process-wide
// cache, the villager strip key, the building behind a job, the colour rules that
// all scenes share (night, ink, scene tint, snow) and a small set of flat-shaded
// primitives. Stateless apart from the sprite cache; never writes the game state.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <string>
#include <string_view>

#include "core/defs.hpp"
#include "ui/colour.hpp"

class QPainter;

namespace tarrowen {
struct GameState;
}

namespace tarrowen::Art {

/// Building levels in the order of the building table (the game state's form).
using Levels = std::array<int64_t, Defs::BUILDING_COUNT>;

// ---- colour arithmetic: the game's one set (ui/colour.hpp) ----

using Colour::at_alpha;
using Colour::darken;
using Colour::hex;
using Colour::lighten;
using Colour::luminance;
using Colour::mix;
using Colour::times;

// ---- constants ----

inline const QColor INK{0x4A, 0x40, 0x3A};       ///< line drawings over a day sky
inline const QColor INK_DARK{0xB9, 0xB1, 0xA4};  ///< line drawings over a night sky
inline constexpr double SHADE = 0.14;            ///< darkening of the shaded side
inline const QColor SHADOW{0, 0, 0, 36};         ///< ground shadows: black at alpha 0.14
inline constexpr double RADIUS = 12;             ///< corner radius of drawn cards
inline const QColor WINTER_WASH{0xE8, 0xF2, 0xFF};
inline const QColor SNOW_DAY{0xEE, 0xF4, 0xF8};
inline const QColor SNOW_NIGHT{0x8E, 0x9B, 0xB0};

// ---- sprite lookup ----

/// The sprite named `name` (a `SpriteKey`): on the first request the rendered-art
/// folder, then the flat-art folder, then our own code-drawn art; the answer (an
/// image or a null image for a miss) is kept in the sprite cache, whose least
/// recently used images go past `SPRITE_BYTES` (misses stay; see `keep_age`).
QImage tex(std::string_view name);
/// True when `tex(name)` is an image.
bool has(std::string_view name);

/// The two art folders searched by `tex` (defaults under the asset folder). Set
/// before the first lookup; changing them later does not touch cached answers.
void set_folders(const std::string& rendered, const std::string& flat);
/// Switches the code-drawn third source on or off (on by default); for tests
/// that check the folder search alone.
void set_drawn_art(bool on);
/// How many times `tex` has searched the folders (a cache miss). Test probe.
int folder_searches();
/// Forgets every cached answer. Only for tests: the game never clears the cache.
void reset_cache();

/// The bytes the sprite cache keeps before it drops the least recently used
/// images; the villager strips of the age on show and remembered misses stay
/// beyond it. One age's strips of every class take about 110 MB.
inline constexpr size_t SPRITE_BYTES = size_t(160) << 20;
/// The bytes of tinted copies kept (a tint per scene palette and season). Scenes
/// scale their copies from the tinted strips once, so only the few strips whose
/// copies are being made need theirs.
inline constexpr size_t TINTED_BYTES = size_t(4) << 20;
/// Keeps the villager strips of age `era` (an age id; none when empty) in the
/// sprite cache while it is the age on show; strips of other ages go first.
void keep_age(std::string_view era);
/// What the sprite cache holds and may hold, in bytes. Test probe.
struct CacheUse {
  size_t sprites = 0, sprite_bound = 0, tinted = 0, tinted_bound = 0;
};
CacheUse sprite_cache_use();
/// True when the sprite cache holds an answer for `name` (without asking for it). Test probe.
bool holds(std::string_view name);

/// Draws the sprite `height` high (width from its aspect), centred on cx, its
/// bottom on `bottom`, multiplied by `tint`. Nothing when the sprite is missing.
void sprite(QPainter& p, std::string_view name, double cx, double bottom, double height,
            const QColor& tint = Qt::white);
/// Scales the sprite by min(max_w / width, max_h / height) (it may enlarge), centres
/// it on cx with its bottom on `bottom`, draws it multiplied by `tint` and returns
/// the rectangle drawn; a zero-size rectangle at (cx, bottom) when it is missing.
QRectF sprite_fit(QPainter& p, std::string_view name, double cx, double bottom, double max_w, double max_h,
                  const QColor& tint = Qt::white);
/// Draws `img` stretched into `target`, every pixel multiplied by `tint` (its alpha
/// included); tinted copies are cached by image and tint.
void draw_tinted(QPainter& p, const QRectF& target, const QImage& img, const QColor& tint,
                 const QRectF& source = QRectF());
/// The copy of `img` with every pixel multiplied by `tint` (cached). A night tint
/// (grey and dim) first lifts every tone toward white by `night_floor`, so that dark
/// clothes and panels still stand off the night ground.
QImage tinted(const QImage& img, const QColor& tint);
/// The `part` of `img` multiplied by `tint` as `tinted` does, made afresh (not cached).
QImage tinted_part(const QImage& img, const QColor& tint, const QRect& part);
/// The part of `img` that holds any ink, its offset telling where that part lies
/// in `img`: clear pixels leave what is under them as it is, so only this part
/// need be kept and blitted. A clear picture keeps one clear pixel.
QImage inked_part(const QImage& img);
/// The share a tint lifts the darkest tones by: 0 for daylight and coloured tints.
double night_floor(const QColor& tint);

// ---- keys ----

/// The villager strip key: the other-sex key "v_<era>_<cls>_<sex>_<pose>" when sex is
/// set, differs from the class's drawing sex and `META` holds it; else the plain key.
std::string strip(std::string_view era, std::string_view cls, std::string_view sex, std::string_view pose);
/// The building whose effect trains the job's skill (first in table order); "" for
/// an unknown job.
std::string job_building(std::string_view job);
/// "<era>_<building>" of the job's building when it is built (no levels: all built)
/// and its sprite exists; else "".
std::string backdrop_building(std::string_view era, std::string_view job, const Levels* levels = nullptr);

// ---- colour rules ----

/// Night: the sky's luminance is under 0.4.
bool is_night(const QColor& sky);
/// `INK_DARK` at night, else `INK`.
QColor ink(const QColor& sky);
/// The scene tint every sprite of a scene is multiplied by.
QColor tint(const QColor& sky, const QColor& ground, bool winter = false);
/// The snow that replaces the ground colour under the winter scenery.
QColor winter_ground(const QColor& sky);
/// The Christmas village is switched on and owned.
bool xmas_on(const GameState& state);
/// The winter scenery is switched on and owned, or Christmas is on.
bool winter_on(const GameState& state);

// ---- flat-shaded primitives (in the painter's units, y downward) ----

/// A disc in darken(fill, SHADE) with a smaller lit disc up-left: a rim shows at the lower right.
void circle(QPainter& p, QPointF c, double r, const QColor& fill);
/// The rectangle in fill, its right 40 % in darken(fill, SHADE).
void rect(QPainter& p, const QRectF& r, const QColor& fill);
/// A vertical gradient over the area: lighten(col, 0.18) at the top, darken(col, 0.05) at the bottom.
void sky(QPainter& p, QSizeF area, const QColor& col);
/// Paints the four corners outside a rounded card of radius r in `bg`.
void round_corners(QPainter& p, QSizeF area, const QColor& bg, double r = RADIUS);
/// A flat shadow under a foot point: radius r squashed to 0.28, in `SHADOW`.
void ground_shadow(QPainter& p, QPointF foot, double r);
/// A soft worn patch and one soft shadow under a building's rectangle.
void footprint(QPainter& p, const QRectF& r, const QColor& ground);
/// A low ground-coloured fade along the base of a building, so it stands in the grass.
void skirt(QPainter& p, const QRectF& r, const QColor& ground);
/// A three-disc bush of size s standing on foot.
void bush(QPainter& p, QPointF foot, double s, const QColor& ground);
/// A leafy shrub of size s standing on foot, in the leaf colour (shaded darker
/// below, lit at the top left), with a cap of `snow` when that is valid.
void shrub(QPainter& p, QPointF foot, double s, const QColor& leaf, const QColor& snow = QColor());
/// Three grass blades h high standing on foot.
void tuft(QPainter& p, QPointF foot, double h, const QColor& ground);
/// A small bird seen from below: two arched wings `span` out from a round body at c, their
/// tips raised by `flap` and a little more (a beat between -3 and 3 keeps them in a V).
void bird(QPainter& p, QPointF c, double span, double flap, const QColor& col);
/// An ellipse of radius r at c squashed vertically by `squash` (helper of the primitives).
void ellipse(QPainter& p, QPointF c, double r, double squash, const QColor& fill);

// ---- what a scene takes from its page ----

/// The palette colours the scenes paint with; an invalid colour where the theme has none.
struct ScenePalette {
  QColor sky, ground, panel, panel_light, text, accent, bg;
  bool operator==(const ScenePalette&) const = default;
};

/// Everything a drawn scene needs besides its own feed: the seasons, reduced motion
/// and the palette. The page that owns the scene hands it over at each refresh, so a
/// scene reads no game and no theme of its own.
struct SceneInputs {
  bool winter = false;  ///< the winter scenery (Christmas included)
  bool xmas = false;    ///< the Christmas village
  bool calm = false;    ///< reduced motion
  ScenePalette palette;
  bool operator==(const SceneInputs&) const = default;
};

/// The live theme's colours: what a page hands its scenes.
ScenePalette live_palette();
/// The inputs for `state` under the live theme: what a page gives its scenes.
SceneInputs scene_inputs(const GameState& state);

/// The "reduce_motion" setting of `state`.
bool calm(const GameState& state);

}  // namespace tarrowen::Art
