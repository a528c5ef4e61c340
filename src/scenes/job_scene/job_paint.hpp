#pragma once
// The two paint passes of a job strip, as plain functions of its timing
// (`JobClock`) and what the host wrote about the villager and the palette
// (`JobLook`): the background landscape in scene pixels, and the foreground (the
// villager at work, the job's set pieces and the effects) in foreground units,
// one unit being SCALE scene pixels. Painting reads; it never changes the game.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <string>
#include <vector>

#include "scenes/art.hpp"
#include "scenes/job_scene/job_clock.hpp"

namespace tarrowen {

/// What the host writes about the villager besides the timing.
struct JobLook {
  std::string sex;                    ///< "", "m" or "f"
  std::vector<std::string> traits;    ///< trait ids, painted as icons
  int tier = 0;                       ///< 0 Common .. 3 Legendary
  std::optional<Art::Levels> levels;  ///< building levels; none until the host gives them (all built)
  Art::SceneInputs scene;             ///< seasons, reduced motion and palette from the page
};

/// What the background pass leaves for the foreground.
struct JobBackdrop {
  QColor ground;            ///< the ground in force (snow in winter)
  QColor ink = Art::INK;    ///< line colour over the sky in force
  QColor tint = Qt::white;  ///< the multiplier of the whole foreground (a cool light at night)
  QColor haze;              ///< the aerial haze colour
  QColor accent;            ///< the palette's accent (NEON without one)
  bool winter = false;
  QColor near;  ///< the near bush and tufts in the foreground's corners
  QColor rim;   ///< the figures' rim of moonlight; invalid by day
};

/// The foreground's memory between paints: the figure drawn last and the strip
/// keys of the villager's poses.
struct JobFigureCache {
  QRectF fig;
  std::string era, cls_sex;
  std::vector<std::pair<std::string, std::string>> names;  ///< pose -> strip key
};

namespace JobPaint {

inline constexpr double SCALE = 1.35;  ///< foreground units to scene pixels
/// Foreground units per strip-image pixel.
inline constexpr double STRIP = 0.55 * 0.4 / 0.65 / SCALE;

inline const QColor WOOD{0xA8, 0x6F, 0x42};
inline const QColor LEAF{0x7C, 0xC3, 0x6A};
inline const QColor GOLDEN{0xF2, 0xC1, 0x4E};
inline const QColor NEON{0x5B, 0xD6, 0xE2};
inline const QColor METAL{0x8C, 0x92, 0x9A};
inline const QColor DARK{0x3E, 0x3A, 0x36};
inline const QColor LASER_CYBER{0xFF, 0x6C, 0xC8};

/// The period of an age: 0 stone..classical, 1 medieval and renaissance (and any
/// unknown age), 2 industrial and modern, 3 digital..stellar.
int period(std::string_view era);

/// Paints the background of a scene `size` scene pixels big; `dpr` is the device
/// pixel ratio the hazed sprites are composed at.
JobBackdrop background(QPainter& p, QSizeF size, const JobClock& clock, const JobLook& look, double dpr);

/// Paints the foreground of a scene `size` scene pixels big (the painter is in
/// scene pixels; the pass scales itself) and returns the marks for the timing.
/// `ink`, when given, takes device rectangles outside which it painted nothing.
JobMarks foreground(QPainter& p, QSizeF size, const JobClock& clock, const JobLook& look,
                    const JobBackdrop& bg, JobFigureCache& cache, std::vector<QRect>* ink = nullptr);

/// The contact point of a job in foreground units from the foot point (x right,
/// y up), from the rig; none for the fisher and a resting villager.
std::optional<QPointF> contact(std::string_view job);

/// Forgets the composed sprite copies (hazed backdrops). Tests only.
void clear_caches();
/// The bytes of still background layers kept past which the least recently used
/// go: two card-sized layers each, about 2.1 MB a card at a phone's pixel ratio,
/// so the four cards a tall phone shows keep theirs.
inline constexpr size_t LAYER_BYTES = size_t(9) << 20;
/// The bytes of background layers kept now. Test probe.
size_t layer_bytes();

}  // namespace JobPaint
}  // namespace tarrowen
