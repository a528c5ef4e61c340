#pragma once
// The village picture's painters, one per layer, back to front: the sky, the
// ground (hills, lawn, pond, wall and props, kept as a layer image), the street
// (sale ghosts, buildings with the walkers, lamps and animal fitted in by depth,
// pennants and celebrations), the air above it (visitor, smoke, snowman, trophies,
// snowfall) and the frame (ribbon and card edge). Each reads the model through a
// pass and keeps only its own caches.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "scenes/art.hpp"
#include "scenes/village_model.hpp"
#include "scenes/village_sprites.hpp"

namespace tarrowen {

/// The values fixed at the start of a draw pass and read by every layer.
struct VillagePass {
  QPainter* p = nullptr;
  const VillageModel* m = nullptr;
  VillageSprites* sprites = nullptr;  ///< the view's sprite copies and stamps
  const GameState* s = nullptr;
  const Art::ScenePalette* pal = nullptr;
  double w = 0, h = 0, g = 0, dpr = 1;
  double t = 0;  ///< the animation clock
  bool calm = false, night = false, winter = false, xmas = false;
  QColor sky, ground, palette_ground, tint, ink, light;
  std::string era;
  int age = 0;
  /// Where the parts that move with the clock were drawn (view pixels, rounded
  /// out), when the caller keeps the picture and repaints only those.
  std::vector<QRect>* moving = nullptr;
  /// The part being repainted (view pixels); none while the whole is.
  const QRegion* dirty = nullptr;
};

/// The pass over `model` into `p`.
VillagePass begin_pass(QPainter& p, const VillageModel& model, VillageSprites& sprites);

class SkyPainter {
 public:
  /// The sky card with its moon (kept as a layer), stars or sun and clouds.
  void paint(VillagePass& ps);
  void clear() {
    key_.clear();
    layer_ = QImage();
  }

 private:
  std::string key_;
  QImage layer_;
};

class GroundPainter {
 public:
  /// Hills, ground, lawn, the pond's still water, the wall with its trees, props and
  /// greenery (everything that only changes with the layout, the palette or the
  /// season, kept as two layers), then the pond's moving water.
  void paint(VillagePass& ps);
  /// Builds the layers afresh at the next pass (a new layout).
  void forget() { key_.clear(); }
  void clear() {
    key_.clear();
    full_ = QImage();
    under_ = QImage();
    edges_ = QImage();
    band_ = QImage();
    ground_ = QImage();
  }

 private:
  /// The hills, the ground and the road bands, then all that lies over them.
  void draw_under(VillagePass& ps, QPainter& q);
  void draw_over(VillagePass& ps, QPainter& q, bool kept_edges);
  void keep_layout(const VillagePass& ps);
  void build(VillagePass& ps);
  /// Paints the layers again inside `damage` (view pixels) only.
  void patch(VillagePass& ps, const std::vector<QRectF>& damage);

  std::string key_;
  int changes_ = -1;  ///< the model's ground changes the layers show
  LayoutPlan plan_;   ///< and the layout they show
  VillageGrounds grounds_;
  QImage full_;   ///< the whole layer, from which the two are cut
  QImage under_;  ///< the whole layer before the paths and all over them
  QImage edges_;  ///< the road edges alone, from device row edges_top_
  int edges_top_ = 0;
  QImage band_;                        ///< the band of hills and wall above the horizon, transparent
  QImage ground_;                      ///< everything from the horizon down, opaque where it can be
  int band_top_ = 0, ground_top_ = 0;  ///< device rows where the two start
};

class StreetPainter {
 public:
  /// Sale ghosts, the buildings in depth order with the walkers, lamps and animal
  /// between their rows, window glows at night, pennants and celebrations.
  void paint(VillagePass& ps);
};

class AirPainter {
 public:
  /// The visitor, chimney smoke, the snowman, trophies and snowfall.
  void paint(VillagePass& ps);
};

class FramePainter {
 public:
  static constexpr double RIBBON_SIZE = 12, RIBBON_MIN = 9, RIBBON_H = 17;

  /// The village's name on its ribbon and the card's rounded edge.
  void paint(VillagePass& ps) {
    paint_ribbon(ps);
    paint_card(ps);
  }
  void clear() { key_.clear(); }

 private:
  void paint_ribbon(VillagePass& ps);
  void paint_card(VillagePass& ps);
  // What the text was fitted to (the village's name, the width and the font),
  // and that as a key; empty until the first fit.
  std::string village_;
  double fit_w_ = 0;
  QFont font_;
  std::string key_;
  QString text_;
  int size_ = 12;
  double width_ = 0;  ///< the text's advance at that size
};

/// The pieces the layers share.
namespace VillagePaint {

/// The cool light rimming figures by night.
inline const QColor NIGHT_RIM = QColor::fromRgbF(0.72f, 0.82f, 1.0f, 0.5f);

inline QColor or_else(const QColor& c, const QColor& fallback) { return c.isValid() ? c : fallback; }
/// Layers are kept only for raster targets (the screen, images); any other
/// device (a recorder, a printer) gets every shape painted straight.
inline bool layered(QPainter& p) {
  return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
}
/// The ground layer can be opaque when the view's width is a whole number of
/// device pixels: then nothing of the sky shows below the horizon.
inline bool whole_width(double w, double dpr) { return std::abs(w * dpr - std::round(w * dpr)) < 1e-6; }
/// The first device row wholly below the horizon.
inline int ground_row(double g, double dpr) { return std::max(0, int(std::ceil(g * dpr - 1e-6))); }
/// Notes that a part which moves with the clock (or a timer) covers r, in the
/// painter's units: the kept picture is repainted there at the next pass. False
/// when r lies wholly outside the part being repainted, so drawing it can be skipped.
/// Two device pixels to spare cover a copy snapped to whole pixels and a stamp
/// placed a quarter pixel off: every pixel repainted is also copied to the screen.
inline bool moved(VillagePass& ps, const QRectF& r) {
  if (!ps.moving) return true;
  const double pad = 2 / ps.dpr;
  const QRect at = ps.p->worldTransform().mapRect(r).adjusted(-pad, -pad, pad, pad).toAlignedRect();
  ps.moving->push_back(at);
  return !ps.dirty || ps.dirty->intersects(at);
}
/// Whether r (in the painter's units) reaches into the part being repainted.
inline bool seen(const VillagePass& ps, const QRectF& r) {
  return !ps.dirty ||
         ps.dirty->intersects(ps.p->worldTransform().mapRect(r).toAlignedRect().adjusted(-2, -2, 2, 2));
}
/// Blits the part `source` of a layer with its top left corner at a device point;
/// under a repaint only the pieces inside the part being repainted.
void blit_layer(const VillagePass& ps, QPointF device_at, const QImage& img, const QRect& source = QRect());
/// A few plain rectangles that cover `parts` (clipped to `all`) and never overlap:
/// a pass under a rectangle clip blits on the raster engine's fast path, one under
/// a many-piece region does not, and shapes painted twice where two overlap would
/// blend twice. Two merge when they overlap or their union wastes at most `spare` px².
std::vector<QRect> coarse(const std::vector<QRect>& parts, const QRect& all, qint64 spare = 64 * 64);
/// A layer image of the view's size in device pixels.
QImage layer_image(double w, double h, double dpr, bool opaque);

void star(VillagePass& ps, QPointF c, double r, const QColor& col);
/// The celebration's "+1 level", centred on `at.x()` with its baseline at `at.y()`.
void level_text(VillagePass& ps, QPointF at, double opacity);
void glow(VillagePass& ps, QPointF c, double r, double a, const QColor& col);
/// A disc (squashed vertically by `squash`) from a stamp: the small round shapes drawn many times a pass.
void dot(VillagePass& ps, QPointF c, double r, const QColor& col, double squash = 1);

// The ground (village_grounds.cpp).
/// Where a new layout changed what the ground layer shows (paths, props and
/// greenery, wall trees moved), in view pixels; nothing when it changed more
/// (roads, pond, wall) and must be painted whole.
std::optional<std::vector<QRectF>> ground_damage(const LayoutPlan& was, const VillageGrounds& had,
                                                 const LayoutPlan& now, const VillageGrounds& has);
/// The road bands, then the paths, road edges, tufts, pebbles and rocks over them;
/// `edges`, when given, holds the road edges already stroked (device pixels, its
/// top left corner at the device point `edges_at`) and is copied instead.
void paint_roads(VillagePass& ps);
void paint_lawn(VillagePass& ps, const QImage* edges = nullptr, QPointF edges_at = QPointF());
void paint_road_edges(VillagePass& ps);
void paint_pond(VillagePass& ps, bool moving_part);
void paint_wall(VillagePass& ps);
void paint_props(VillagePass& ps);

// The street (village_paint.cpp).
/// Where a new layout changed the picture's still parts (view pixels): the ground's
/// changes, each building that moved or grew and the lamps beside it; nothing when
/// it changed more and the picture must be painted whole.
std::optional<std::vector<QRectF>> plan_damage(const LayoutPlan& was, const VillageGrounds& had,
                                               const LayoutPlan& now, const VillageGrounds& has, QSizeF size);
void paint_ghosts(VillagePass& ps);
/// One thing the buildings pass draws, with the foot line it is ordered by.
struct StreetEntry {
  enum Kind { Item, Walker, Lamp, Animal, Visitor } kind;
  int index;  ///< the item's painter index, the walker's slot or the lamp's number
  double foot;
};
/// The buildings pass's drawing order, back to front: the placed items, and the
/// walkers, lamps (at night), the animal and a visitor on the road between them
/// by their foot lines.
std::vector<StreetEntry> street_order(const VillagePass& ps);
void paint_buildings(VillagePass& ps);
/// The age's leaf colour under the scene tint: shrubs grow like its trees.
QColor leaf_colour(const VillagePass& ps);
void paint_item(VillagePass& ps, size_t i);
/// Where walker n's figure is drawn (empty without one); `source` gets its frame.
QRectF walker_body(const VillagePass& ps, int n, QRectF* source = nullptr);
void paint_walker(VillagePass& ps, int n);
void paint_pennants(VillagePass& ps);
void paint_celebrations(VillagePass& ps);
void paint_smoke(VillagePass& ps);

// Seasons, lights and visitors (village_seasons.cpp).
/// Where the lamps between the back row's buildings stand.
std::vector<QPointF> lamp_feet(const LayoutPlan& plan, double w, double h);
/// The street lamps at night, or only lamp n.
void paint_lamps(VillagePass& ps, int only = -1);
/// The pools of light the street lamps cast on the ground, at night.
void paint_lamp_pools(VillagePass& ps);
void paint_lamp(VillagePass& ps, const std::string& kind, QPointF foot, const QColor& col, double f);
void paint_window_glows(VillagePass& ps);
void paint_festive(VillagePass& ps, const QRectF& r);
void paint_snowfall(VillagePass& ps);
void paint_snowman(VillagePass& ps);
void paint_trophies(VillagePass& ps);
void paint_pole_cloth(VillagePass& ps, QPointF foot, double height, const QColor& col, bool banner);
void paint_animal(VillagePass& ps);
void paint_critter(VillagePass& ps, const std::string& kind, QPointF foot, bool right, double d, double k);
/// Where a visiting bard's figure is drawn (empty for other visitors); `source`
/// gets its frame and `sheet` its strip.
QRectF visitor_body(const VillagePass& ps, QRectF* source = nullptr, std::string* sheet = nullptr);
void paint_visitor(VillagePass& ps);
void paint_tree_lights(VillagePass& ps, const QRectF& r);
std::string animal_kind(const VillagePass& ps);

}  // namespace VillagePaint
}  // namespace tarrowen
