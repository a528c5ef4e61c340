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
#include "scenes/village_model.hpp"
#include "scenes/village_sprites.hpp"
#include "ui/tap_tracker.hpp"

namespace tarrowen {

struct GameState;

/// The animated picture of the village.
class VillageView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int HEIGHT = 220;  ///< minimum height, px
  static constexpr double REDRAW_STEP = VillageModel::REDRAW_STEP;
  static constexpr double BOUNCE = VillageModel::BOUNCE;
  static constexpr double CELEBRATE = VillageModel::CELEBRATE;
  static constexpr double RIBBON_SIZE = 12, RIBBON_MIN = 9, RIBBON_H = 17;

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
  const GameState& state() const { return model_.state(); }
  const Art::SceneInputs& inputs() const { return model_.inputs(); }

  /// The building levels and the villager count (`VillageModel::set_village`).
  void set_village(const Art::Levels& levels, int villagers);
  /// What the picture shows and how it moves.
  const VillageModel& model() const { return model_; }

  /// One frame of `dt` seconds: the model moves on and asks for a redraw by its
  /// throttle. Nothing moves while the view is hidden.
  void advance(double dt);

  /// Highlights what lies under p (a point of the view); no point clears it. Redraws at once.
  void press(QPointF p = QPointF(-1, -1));
  /// The visitor's catch box holds p.
  bool surprise_at(QPointF p) const { return model_.surprise_at(p); }
  /// The walker, else the building or sale ghost, under p; else nothing.
  VillageTarget target_at(QPointF p) const { return model_.target_at(p); }
  /// The visitor's foot point; (-1, -1) without a visitor.
  QPointF surprise_point() const { return model_.surprise_point(); }

  /// The visitor on show; the page sets it, counts `left` down and empties it.
  std::optional<SurpriseVisit>& surprise() { return model_.surprise; }
  const std::optional<SurpriseVisit>& surprise() const { return model_.surprise; }

  /// The placed items of the current layout in painter order (back to front), and
  /// their rectangles: the Village page's own building hit test reads them.
  const std::vector<std::string>& names() const { return model_.plan().names; }
  const std::vector<QRectF>& rects() const { return model_.plan().rects; }
  /// The buildings offered as ghosts, in table order.
  const std::vector<std::string>& sale() const { return model_.sale(); }
  /// The walker slots as last drawn.
  const std::vector<WalkerHit>& hits() const { return model_.hits(); }
  /// The sprite key shown pressed, or "".
  const std::string& pressed() const { return model_.pressed(); }

  /// Lets presses reach the view (off at creation: they pass to the owner). While on,
  /// the view follows each press with the shared tap rule and reports its taps.
  void set_taps_enabled(bool on);

  /// Paints the whole picture at the view's size (also for still pictures and timing).
  void paint_frame(QPainter& p);
  /// Forgets every cache of the view (layout, shapes, layers, sprite copies): the next
  /// pass builds all afresh. For timing a cold pass.
  void drop_caches();

  // ---- clocks and probes ----
  double time() const { return model_.time(); }
  void set_time(double t) { model_.set_time(t); }
  /// Seconds left of a building's celebration and bounce (0 when none runs).
  double celebrating(const std::string& id) const { return model_.celebrating(id); }
  double bouncing(const std::string& id) const { return model_.bouncing(id); }
  int celebrations() const { return int(model_.celebrations().size()); }
  /// Redraws requested so far, and re-layouts done so far.
  int redraw_requests() const { return redraws_; }
  int layouts() const { return model_.layouts(); }
  /// Sprite copies and stamps made so far: a pass that changes nothing makes none.
  int copies_made() const { return sprites_.made(); }
  /// Where the wandering animal stands at clock t; nothing while it is off the road
  /// (and always under reduced motion).
  std::optional<QPointF> animal_foot(double t) const { return model_.animal_foot(t); }
  /// The layout mark in force ("" until the first layout).
  const std::string& layout_mark() const { return model_.layout_mark(); }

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
  bool on_screen() const;
  void request_redraw();
  /// Gives the model the view's size (a hidden widget gets no resize event).
  void sync_size();
  Pass begin_pass(QPainter& p) const;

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

  // Lawn, pond and wall (village_grounds.cpp).
  void paint_lawn(Pass& ps);
  void paint_pond(Pass& ps, bool moving_part);
  void paint_wall(Pass& ps);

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

  VillageModel model_;
  int redraws_ = 0;
  TapTracker taps_;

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
