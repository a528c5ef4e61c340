#pragma once
// The era vignette: a small animated picture of one age on a rounded card (its sky,
// a rising sun or twinkling stars, hills, ground and a row of six of the age's
// sprites popping up one after another). Shown on the Ages page's era card and on
// the card that celebrates a new age. Reads the live palette, writes nothing.

#include <QColor>
#include <QRegion>
#include <QWidget>
#include <string>

#include "scenes/art.hpp"
#include "scenes/device_layer.hpp"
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
  /// From this clock on the row has popped up and the sun has risen: only the sun's glow,
  /// the stars, the birds, the smoke and the rocket still move.
  static constexpr double SETTLED = 2.0;

  explicit EraArt(QWidget* parent = nullptr);

  /// The age drawn; a change shows at the next redraw.
  std::string era() const { return era_; }
  void set_era(const std::string& era);
  /// The colour outside the rounded corners; alpha 0 means the palette's panel colour.
  QColor corner_bg() const { return corner_bg_; }
  void set_corner_bg(const QColor& c);
  /// Reduced motion, from the owner's game: the picture stands still at one moment.
  void set_calm(bool on);

  /// Advances the clock by a frame's seconds (only while on screen, not scrolled out of
  /// view) and asks for a redraw at most 15 times a second (once a second under reduced
  /// motion): of the whole picture while it opens, then only of what moves.
  void tick(double dt);
  /// The clock in seconds.
  double time() const { return t_; }
  void set_time(double t) {
    t_ = t;
    drawn_t_ = t;
    update();
  }

  /// Paints the vignette of an age at clock t into an area (also for still pictures).
  /// `still` leaves out everything that moves once the picture has settled, and stands the
  /// rocket on its pad.
  static void paint_scene(QPainter& p, QSizeF size, const std::string& era, double t, bool calm,
                          const QColor& corner_bg, const Art::ScenePalette& palette, bool still = false);
  /// Where the settled picture of an age differs from the still one at clock t (in its
  /// units): the stars (`dark`: under a dark palette), the sun or moon, the birds, the smoke and the rocket
  /// off its pad. The whole picture before it settles; empty under reduced motion.
  static QRegion moving(QSizeF size, const std::string& era, double t, bool calm, bool dark = false);
  /// True when an age is drawn at night: a night age, or any age under a dark palette.
  static bool dark_sky(const std::string& era, const Art::ScenePalette& palette);
  /// The still pictures drawn so far (a probe for tests).
  int stills_made() const { return still_.made(); }
  /// True for the two ages drawn at night whatever the palette.
  static bool night_era(const std::string& era);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool on_screen() const;
  std::string era_ = "stone";
  QColor corner_bg_{0, 0, 0, 0};
  bool calm_ = false;
  double t_ = 0;
  double since_draw_ = 1;
  double drawn_t_ = 0;  ///< the clock of the last redraw asked for
  DeviceLayer still_;
  /// What the still picture was drawn for.
  struct Look {
    std::string era;
    bool calm = false;
    QColor corner_bg;
    Art::ScenePalette palette;
    bool operator==(const Look&) const = default;
  };
  Look look() const;
  Look drawn_;
};

}  // namespace tarrowen
