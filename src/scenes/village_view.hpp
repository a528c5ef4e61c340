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
#include <QRegion>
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
#include "scenes/village_painters.hpp"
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
  /// On a raster target the picture is kept: a pass repaints only where something
  /// moved since the last one, and a pass where nothing did copies the kept picture.
  void paint_frame(QPainter& p);
  /// Forgets every cache of the view (layout, shapes, layers, sprite copies): the next
  /// pass builds all afresh. For timing a cold pass.
  void drop_caches();
  /// Forgets the kept picture only: the next pass paints it whole.
  void forget_picture() { picture_ = QImage(); }
  /// Forgets the kept picture and the layers under it, keeping the sprite copies
  /// and stamps: the next pass paints all of them whole.
  void forget_layers();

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
  /// Passes that painted the scene (whole or in part) into the kept picture, and
  /// those that painted it whole.
  int scene_passes() const { return scene_passes_; }
  int whole_passes() const { return whole_passes_; }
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
  bool on_screen() const;
  void request_redraw();
  /// Brings the kept picture up to date at device pixel ratio dpr; returns the part
  /// that changed, in view pixels.
  QRegion render(double dpr);
  /// One pass of every layer into p; clock-driven parts are noted in `moving`, and
  /// those wholly outside `dirty` (when given) are not drawn. `placed`: the layout
  /// and the walkers already follow the model's clock.
  void paint_scene(QPainter& p, std::vector<QRect>* moving, const QRegion* dirty, bool placed = false);
  /// Everything the picture shows besides the clock and the timers, and those.
  std::string still_key(double dpr) const;
  std::string clock_key() const;
  /// Gives the model the view's size (a hidden widget gets no resize event).
  void sync_size();

  VillageModel model_;
  int redraws_ = 0;
  bool fresh_ = false;  ///< inside a redraw's own repaint, right after its render
  int scene_passes_ = 0, whole_passes_ = 0;
  TapTracker taps_;

  // The picture as last rendered, in device pixels, with what it showed and where
  // its moving parts were.
  QImage picture_;
  std::string still_, clock_;
  std::vector<QRect> moving_;
  // The layout the kept picture shows.
  int drawn_changes_ = -1;
  LayoutPlan drawn_plan_;
  VillageGrounds drawn_grounds_;

  // The layers, back to front, and the sprite copies they share.
  SkyPainter sky_;
  GroundPainter ground_;
  StreetPainter street_;
  AirPainter air_;
  FramePainter frame_;
  VillageSprites sprites_;
};

}  // namespace tarrowen
