#pragma once
// The era vignette: a small animated picture of one age on a rounded card (its sky,
// a rising sun or twinkling stars, hills, ground and a row of six of the age's
// sprites popping up one after another). Shown on the Ages page's era card and on
// the card that celebrates a new age. Reads the live palette, writes nothing.

#include <QColor>
#include <QWidget>
#include <string>

#include "scenes/art.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {

/// The era vignette widget.
class EraArt : public Picture {
  Q_OBJECT
 public:
  /// One sprite of the row: the role (drawn as "<era>_<role>") and its largest height.
  struct Slot {
    const char* role;
    double height;
  };
  static constexpr Slot LAYOUT[6] = {{"tree", 50},   {"house1", 40}, {"house2", 44},
                                     {"shrine", 84}, {"forge", 44},  {"tree", 50}};
  static inline const QColor SUN{0xFF, 0xD9, 0x78};
  static inline const QColor NIGHT_SKY{0x16, 0x11, 0x2E};
  static inline const QColor NIGHT_GROUND{0x2A, 0x21, 0x50};
  static constexpr double STEP = 1.0 / 15;  ///< shortest time between redraws (s)

  explicit EraArt(QWidget* parent = nullptr);

  /// The age drawn; a change shows at the next redraw.
  std::string era() const { return era_; }
  void set_era(const std::string& era);
  /// The colour outside the rounded corners; alpha 0 means the palette's panel colour.
  QColor corner_bg() const { return corner_bg_; }
  void set_corner_bg(const QColor& c);
  /// Reduced motion, from the owner's game: the picture stands still at one moment.
  void set_calm(bool on);

  /// Advances the clock by a frame's seconds (only while visible) and asks for a
  /// redraw at most 15 times a second (once a second under reduced motion).
  void tick(double dt);
  /// The clock in seconds.
  double time() const { return t_; }
  void set_time(double t) { t_ = t; }

  /// Paints the vignette of an age at clock t into an area (also for still pictures).
  static void paint_scene(QPainter& p, QSizeF size, const std::string& era, double t, bool calm,
                          const QColor& corner_bg, const Art::ScenePalette& palette);
  /// True for the two ages drawn at night whatever the palette.
  static bool night_era(const std::string& era);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::string era_ = "stone";
  QColor corner_bg_{0, 0, 0, 0};
  bool calm_ = false;
  double t_ = 0;
  double since_draw_ = 1;
};

}  // namespace tarrowen
