#pragma once
// The road of ages: a wavy road through the shrines of the ten ages, the
// travelled stretch in the accent, the current shrine haloed and bobbing, the
// next one a silhouette under a crown flag, the later ones faint, and a star
// over every passed age whose monument stands. A picture only: no touches.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "scenes/device_layer.hpp"

namespace tarrowen {

class GameManager;

/// The road's geometry, pure functions of the strip's size.
namespace RoadGeometry {
/// Points the road is drawn through.
inline constexpr int ROAD_POINTS = 49;
/// x of station i of n across a strip w wide (20 px margins).
double station_x(int i, int n, double w);
/// Height of the road at x: a 6 px wave, one and a half periods, 16 px above the bottom.
double road_y(double x, double w, double h);
/// The foot point of station i (3 px below the road).
QPointF foot(int i, int n, double w, double h);
/// The road's points, left to right.
std::vector<QPointF> road(double w, double h);
/// The road's points at or left of x (the walked part).
std::vector<QPointF> walked(const std::vector<QPointF>& road, double x);
/// The crown flag, `flag_w` wide and 14 high, for a pole at x whose top is at y: kept 2 px inside the strip.
QRectF flag_rect(double pole_x, double pole_top, double flag_w, double w);
/// The current station's halo: 0.6 of the shrine's height, shrunk at the ends to stay inside the strip.
double halo_radius(double sprite_h, double x, double w);
}  // namespace RoadGeometry

/// A shrine yet to come: its shape filled flat with `ink` (cached per picture and ink).
QImage silhouette(const QImage& img, const QColor& ink);
/// The bytes of silhouettes kept, past which the least recently used go: the road
/// shows one per age to come, and a palette change makes new ones.
inline constexpr size_t SILHOUETTE_BYTES = size_t(16) << 20;
/// The ink of silhouettes at `alpha`: black on light themes, the text colour on dark ones, where black
/// would vanish into the card.
QColor silhouette_ink(double alpha);

/// The drawn strip of the journey card.
class AgesRoad : public QWidget {
  Q_OBJECT
 public:
  static constexpr double REDRAW_STEP = 1.0 / 15;
  static constexpr int MIN_HEIGHT = 86;
  explicit AgesRoad(GameManager& gm, QWidget* parent = nullptr);
  /// Advances the clocks by a frame's seconds (only while on screen, not scrolled out of view) and
  /// redraws the bobbing shrine at most 15 times a second, once a second under reduce motion; the
  /// whole strip only when what it shows has changed.
  void tick(double dt);
  /// The band the current shrine bobs in: all that a redraw of the clock repaints.
  QRect moving_rect() const;
  /// The layers under and over the shrine drawn so far (probes for tests).
  int under_made() const { return under_.made(); }
  int over_made() const { return over_.made(); }
  double time() const { return time_; }
  /// Redraws asked for by tick (a probe for tests).
  int redraws() const { return redraws_; }
  QSize sizeHint() const override { return {320, MIN_HEIGHT}; }
  QSize minimumSizeHint() const override { return {120, MIN_HEIGHT}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  /// What the still layers show besides the clock: a change draws them again.
  struct Look {
    QSize size;
    int cur = -1;
    bool last = false;
    uint32_t monuments = 0;
    QString flag;
    bool ready = false;
    std::array<QRgb, 4> colours{};
    bool dark = false;
    QFont font;
    bool operator==(const Look&) const = default;
    /// The same but for the flag's crowns.
    bool same_stations(const Look& o) const {
      return size == o.size && cur == o.cur && last == o.last && monuments == o.monuments &&
             colours == o.colours && dark == o.dark && font == o.font;
    }
  };
  /// The layers of the picture, bottom to top.
  enum class Part { Under, Shrine, Over };

  bool on_screen() const;
  Look look() const;
  static QSizeF shrine_size(int i, int cur);
  void paint_part(QPainter& p, Part part);
  /// The crown flag's text and whether the crowns are all there (empty without a ticket).
  std::pair<QString, bool> flag_text() const;
  void flag(QPainter& p, QPointF top);
  GameManager& gm_;
  DeviceLayer under_, over_;
  Look drawn_;
  double time_ = 0.0;
  double since_ = 1.0;
  int redraws_ = 0;
};

}  // namespace tarrowen
