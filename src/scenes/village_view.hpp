#pragma once
// The drawn village at the top of the Village page: the age's sky and hills, the
// roads, pond and wall, every building and house raised, villagers walking the
// roads, chimney smoke, lamps at night, snow in winter, the trophies earned and
// now and then a wandering visitor. It reads the game and the inputs its page
// hands it (seasons, reduced motion, palette) and never writes the game; its outputs are the picture and the
// answers of its hit tests. Time comes in through `advance`, so every frame can be drawn again.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/surprises.hpp"
#include "scenes/art.hpp"
#include "scenes/layout.hpp"
#include "scenes/village_sprites.hpp"
#include "ui/tap_tracker.hpp"

namespace tarrowen {

struct GameState;

/// What lies under a point of the picture: a walking villager, a building (placed
/// or for sale), or nothing (both fields unset).
struct VillageTarget {
  int walker = -1;       ///< villager index, or -1
  std::string building;  ///< building id, or ""
  bool empty() const { return walker < 0 && building.empty(); }
  bool operator==(const VillageTarget&) const = default;
};

/// The animated picture of the village.
class VillageView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int HEIGHT = 220;               ///< minimum height, px
  static constexpr double REDRAW_STEP = 1.0 / 15;  ///< shortest time between redraws, s
  static constexpr double CALM_STEP = 1.0;         ///< redraw step under reduced motion with nothing to show
  static constexpr double BOUNCE = 0.5;            ///< a building's bounce, s
  static constexpr double CELEBRATE = 1.2;         ///< a level-rise celebration, s
  static constexpr double WALK_SPEED = 14;         ///< the first walker's speed, px/s
  static constexpr double WALK_SCALE = 0.23;       ///< a front-road walker's drawing scale
  static constexpr double WALK_OFF = 20;           ///< how far walkers leave a full-width road, px
  static constexpr double SURPRISE_WALK = 4;       ///< a visitor's walk in, and out, s
  static constexpr double RIBBON_SIZE = 12, RIBBON_MIN = 9, RIBBON_H = 17;
  static constexpr double ANIMAL_EVERY = 170;  ///< one road crossing per period, s
  static constexpr double ANIMAL_SPEED = 5;    ///< px/s

  explicit VillageView(QWidget* parent = nullptr);
  ~VillageView() override;

  /// The intake at every refresh of the page: the game to draw (kept by address; it
  /// must outlive the view or be replaced by the next call) and the page's inputs,
  /// then `set_village` with the game's levels and villager count. Without a game the
  /// picture shows a new one.
  void set_state(const GameState& s, const Art::SceneInputs& inputs);
  /// The game and the inputs without a feed (tools and tests that feed by hand).
  void set_game(const GameState& s, const Art::SceneInputs& inputs);
  /// The game drawn now.
  const GameState& state() const;
  const Art::SceneInputs& inputs() const { return inputs_; }

  /// The building levels and the villager count, fed at every refresh of the page.
  /// A level that rose since the last feed is celebrated; the first feed, and the
  /// first after the game was replaced (an import, a start-over), celebrates nothing.
  void set_village(const Art::Levels& levels, int villagers);

  /// One frame of `dt` seconds: clocks, timers, the sale list and the redraw throttle.
  /// Nothing moves while the view is hidden.
  void advance(double dt);

  /// Highlights what lies under p (a point of the view); no point clears it. Redraws at once.
  void press(QPointF p = QPointF(-1, -1));
  /// The visitor's catch box holds p.
  bool surprise_at(QPointF p) const;
  /// The walker, else the building or sale ghost, under p; else nothing.
  VillageTarget target_at(QPointF p) const;
  /// The visitor's foot point; (-1, -1) without a visitor.
  QPointF surprise_point() const;

  /// The visitor on show; the page sets it, counts `left` down and empties it.
  std::optional<SurpriseVisit> surprise;

  /// The placed items of the current layout in painter order (back to front), and
  /// their rectangles: the Village page's own building hit test reads them.
  const std::vector<std::string>& names() const { return plan_.names; }
  const std::vector<QRectF>& rects() const { return plan_.rects; }
  /// The buildings offered as ghosts, in table order.
  const std::vector<std::string>& sale() const { return sale_; }
  /// The walker slots as last drawn.
  const std::vector<WalkerHit>& hits() const { return hits_; }
  /// The sprite key shown pressed, or "".
  const std::string& pressed() const { return pressed_; }

  /// Lets presses reach the view (off at creation: they pass to the owner). While on,
  /// the view follows each press with the shared tap rule and reports its taps.
  void set_taps_enabled(bool on);

  /// Paints the whole picture at the view's size (also for still pictures and timing).
  void paint_frame(QPainter& p);
  /// Forgets every cache of the view (layout, shapes, layers, sprite copies): the next
  /// pass builds all afresh. For timing a cold pass.
  void drop_caches();

  // ---- clocks and probes ----
  double time() const { return time_; }
  void set_time(double t) { time_ = t; }
  /// Seconds left of a building's celebration and bounce (0 when none runs).
  double celebrating(const std::string& id) const;
  double bouncing(const std::string& id) const;
  int celebrations() const { return int(celebrate_.size()); }
  /// Redraws requested so far, and re-layouts done so far.
  int redraw_requests() const { return redraws_; }
  int layouts() const { return layouts_; }
  /// Sprite copies and stamps made so far: a pass that changes nothing makes none.
  int copies_made() const { return sprites_.made(); }
  /// Where the wandering animal stands at clock t; nothing while it is off the road
  /// (and always under reduced motion).
  std::optional<QPointF> animal_foot(double t) const;
  /// The layout mark in force ("" until the first layout).
  const std::string& layout_mark() const { return built_; }

  QSize sizeHint() const override { return QSize(390, HEIGHT); }

 signals:
  /// A tap on the visitor (taps enabled).
  void visitor_tapped();
  /// A tap that caught no visitor, with what lies under it (taps enabled).
  void target_tapped(const tarrowen::VillageTarget& target);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  /// The values fixed at the start of a draw pass and read by every step.
  struct Pass {
    QPainter* p = nullptr;
    const GameState* s = nullptr;
    const Art::ScenePalette* pal = nullptr;
    double w = 0, h = 0, g = 0, dpr = 1;
    double t = 0;  ///< the animation clock
    bool calm = false, night = false, winter = false, xmas = false;
    QColor sky, ground, palette_ground, tint, ink, light;
    std::string era;
    int age = 0;
  };
  /// One shape of the wall and how it is shaded.
  enum class Shade { Face, Light, Dark, Glow, Side };
  struct WallShape {
    QPolygonF poly;
    Shade shade;
  };

  bool calm() const;
  bool on_screen() const;
  void request_redraw();
  void compute_sale();
  Pass begin_pass(QPainter& p) const;
  std::string mark_for(const GameState& s) const;
  void relayout(const Pass& ps);
  void stand_on_pixel(QPainter& p) const;

  // Painting the village (village_paint.cpp).
  void paint_sky(Pass& ps);
  void paint_scenery_layer(Pass& ps);
  void paint_props(Pass& ps);
  void paint_ghosts(Pass& ps);
  void paint_buildings(Pass& ps);
  void paint_item(Pass& ps, size_t i);
  void paint_pennants(Pass& ps);
  void paint_celebrations(Pass& ps);
  void paint_smoke(Pass& ps);
  void paint_ribbon(Pass& ps);
  void paint_walker(Pass& ps, int n);
  void paint_frame_card(Pass& ps);
  void star(Pass& ps, QPointF c, double r, const QColor& col) const;
  void glow(Pass& ps, QPointF c, double r, double a, const QColor& col);
  /// A disc (squashed vertically by `squash`) from a stamp: the small round shapes drawn many times a pass.
  void dot(Pass& ps, QPointF c, double r, const QColor& col, double squash = 1);

  // Roads, pond and wall (village_grounds.cpp).
  void build_roads(const Pass& ps);
  void build_wall(const Pass& ps);
  void paint_lawn(Pass& ps);
  void paint_pond(Pass& ps, bool moving_part);
  void paint_wall(Pass& ps);
  double edge_y(int edge, double x) const;

  // Seasons, lights and visitors (village_seasons.cpp).
  void paint_lamps(Pass& ps);
  void paint_lamp(Pass& ps, const std::string& kind, QPointF foot, const QColor& col, double f);
  void paint_window_glows(Pass& ps);
  void paint_festive(Pass& ps, const QRectF& r);
  void paint_snowfall(Pass& ps);
  void paint_snowman(Pass& ps);
  void paint_trophies(Pass& ps);
  void paint_pole_cloth(Pass& ps, QPointF foot, double height, const QColor& col, bool banner);
  void paint_animal(Pass& ps);
  void paint_critter(Pass& ps, const std::string& kind, QPointF foot, bool right, double d, double k);
  void paint_visitor(Pass& ps);
  void paint_tree_lights(Pass& ps, const QRectF& r);
  std::string animal_kind(const Pass& ps) const;

  const GameState* state_ = nullptr;
  Art::SceneInputs inputs_;
  std::optional<Art::Levels> levels_;
  int villagers_ = 1;
  uint64_t fed_serial_ = 0;
  double time_ = 0;
  double since_draw_ = 1;
  std::map<std::string, double> bounce_, celebrate_;
  std::vector<std::string> sale_;
  double sale_acc_ = 1.0;
  std::string pressed_;
  std::vector<WalkerHit> hits_ = std::vector<WalkerHit>(3);
  int redraws_ = 0, layouts_ = 0;
  TapTracker taps_;

  // Layout cache, replaced as a whole at each re-layout.
  std::string built_;
  LayoutPlan plan_;
  std::vector<QPointF> wall_trees_;
  std::array<std::vector<QPointF>, 4> road_edges_;
  std::vector<QPolygonF> road_bands_;
  std::vector<QPolygonF> paths_;
  std::vector<WallShape> wall_;
  QColor wall_col_;
  int wall_style_ = 0;

  // Paint caches.
  std::string ribbon_key_;
  QString ribbon_text_;
  int ribbon_size_ = 12;
  QImage sky_layer_;
  QImage scenery_layer_;               ///< the band of hills and wall above the horizon, transparent
  QImage ground_layer_;                ///< everything from the horizon down, opaque where it can be
  int band_top_ = 0, ground_top_ = 0;  ///< device rows where the two start
  std::string sky_key_, scenery_key_;
  VillageSprites sprites_;
};

}  // namespace tarrowen
