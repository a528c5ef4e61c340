#pragma once
// What the drawn village shows and how it moves, without a widget or a painter:
// the game and inputs of the last feed, the celebrations and bounces of rising
// levels, the sale list, the press highlight, the layout with its roads, paths and
// wall, where the walkers, the animal and the visitor stand at the clock, and the
// redraw throttle. `advance` moves it on; the painters of each layer only read it.

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/surprises.hpp"
#include "scenes/art.hpp"
#include "scenes/layout.hpp"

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

/// One shape of the wall and how it is shaded.
enum class WallShade { Face, Light, Dark, Glow, Side };
struct WallShape {
  QPolygonF poly;
  WallShade shade;
};

/// The ground works of one layout: road edges (top and bottom of the front road,
/// then of the back road), road bands, paths and the wall's shapes.
struct VillageGrounds {
  std::array<std::vector<QPointF>, 4> road_edges;
  std::vector<QPolygonF> road_bands;
  std::vector<QPolygonF> paths;
  std::vector<WallShape> wall;
  std::vector<QPointF> wall_trees;
  QColor wall_col;
  int wall_style = 0;
  /// The height of road edge `edge` at x (straight beyond its ends); `bottom` without one.
  double edge_y(int edge, double x, double bottom) const;
};

/// A walker on its road at the model's clock.
struct WalkerPlace {
  int villager = -1;  ///< the villager it shows
  int road = 0;       ///< 0 front, 1 back
  QPointF foot;       ///< its foot point
  bool going_left = false;
  std::string sheet;  ///< the walk strip's sprite key
  double scale = 0;   ///< drawing scale of the strip
};

class VillageModel {
 public:
  static constexpr double REDRAW_STEP = 1.0 / 15;  ///< shortest time between redraws, s
  static constexpr double CALM_STEP = 1.0;         ///< redraw step under reduced motion with nothing to show
  static constexpr double BOUNCE = 0.5;            ///< a building's bounce, s
  static constexpr double CELEBRATE = 1.2;         ///< a level-rise celebration, s
  static constexpr double WALK_SPEED = 14;         ///< the first walker's speed, px/s
  static constexpr double WALK_SCALE = 0.23;       ///< a front-road walker's drawing scale
  static constexpr double WALK_OFF = 20;           ///< how far walkers leave a full-width road, px
  static constexpr double SURPRISE_WALK = 4;       ///< a visitor's walk in, and out, s
  static constexpr double ANIMAL_EVERY = 170;      ///< one road crossing per period, s
  static constexpr double ANIMAL_SPEED = 5;        ///< px/s

  /// The game (kept by address until the next call) and the page's inputs, then
  /// `set_village` with its levels and villager count.
  void set_state(const GameState& s, const Art::SceneInputs& inputs);
  /// The game and inputs without a feed.
  void set_game(const GameState& s, const Art::SceneInputs& inputs);
  /// The building levels and the villager count. A level that rose since the last
  /// feed is celebrated; the first feed, and the first after the game was replaced
  /// (an import, a start-over), celebrates nothing.
  void set_village(const Art::Levels& levels, int villagers);
  /// The picture's size in scene pixels.
  void set_size(QSizeF size) { size_ = size; }
  QSizeF size() const { return size_; }

  /// One frame of `dt` seconds: the clock (still under reduced motion), timers and
  /// the sale list once a second. True when a redraw is due by the throttle; an
  /// `on_screen` false never asks for one.
  bool advance(double dt, bool on_screen) {
    return advance(dt, [on_screen] { return on_screen; });
  }
  /// The same, asking `on_screen` only when the throttle lets a redraw through.
  bool advance(double dt, const std::function<bool()>& on_screen);
  /// Highlights the building or ghost under p; no point clears it. The next redraw is due at once.
  void press(QPointF p = QPointF(-1, -1));
  /// Lays the village out again when the age, size or monuments changed since the
  /// last layout (and the picture is wide enough). True when it did.
  bool relayout();
  /// Forgets the layout: the next `relayout` builds it afresh.
  void drop_layout() { built_.clear(); }

  // ---- what is where ----
  VillageTarget target_at(QPointF p) const;
  /// The visitor's foot point; (-1, -1) without a visitor.
  QPointF surprise_point() const;
  bool surprise_at(QPointF p) const;
  /// Where the wandering animal stands at clock t; nothing while it is off the road
  /// (and always under reduced motion).
  std::optional<QPointF> animal_foot(double t) const;
  /// Walker n (0 and 1 on the front road, 2 on the back one) at the clock, when
  /// the game has that many villagers and its road and walk strip exist.
  std::optional<WalkerPlace> walker(int n) const;
  /// Places the three walkers at the clock for the pass about to be drawn; the hit
  /// tests then answer for what that pass shows.
  void place_walkers();
  /// The walkers as last placed.
  const std::array<std::optional<WalkerPlace>, 3>& walkers() const { return walkers_; }

  // ---- reads ----
  const GameState& state() const;
  const Art::SceneInputs& inputs() const { return inputs_; }
  bool calm() const { return inputs_.calm; }
  double time() const { return time_; }
  void set_time(double t) { time_ = t; }
  /// The age id the layout was made for, else the game's.
  std::string era() const;
  const LayoutPlan& plan() const { return plan_; }
  const VillageGrounds& grounds() const { return grounds_; }
  const std::vector<std::string>& sale() const { return sale_; }
  const std::vector<WalkerHit>& hits() const { return hits_; }
  const std::string& pressed() const { return pressed_; }
  const std::map<std::string, double>& celebrations() const { return celebrate_; }
  const std::map<std::string, double>& bounces() const { return bounce_; }
  double celebrating(const std::string& id) const;
  double bouncing(const std::string& id) const;
  /// True while a press or a celebration wants the full redraw rate under reduced motion.
  bool lively() const { return !celebrate_.empty() || !pressed_.empty(); }
  const std::string& layout_mark() const { return built_; }
  int layouts() const { return layouts_; }
  /// Re-layouts that changed what the ground shows (roads, pond, wall, props), and
  /// those that changed anything placed: a level rise often moves nothing.
  int ground_changes() const { return ground_changes_; }
  int plan_changes() const { return plan_changes_; }

  /// The visitor on show; the page sets it, counts `left` down and empties it.
  std::optional<SurpriseVisit> surprise;

 private:
  std::string mark_for(const GameState& s) const;
  void compute_sale();
  void build_roads();
  void build_wall(int age, const std::string& era);

  const GameState* state_ = nullptr;
  Art::SceneInputs inputs_;
  QSizeF size_;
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
  std::array<std::optional<WalkerPlace>, 3> walkers_;

  // The layout, replaced as a whole at each re-layout.
  std::string built_;
  int layouts_ = 0;
  int ground_changes_ = 0, plan_changes_ = 0;
  std::string ground_print_, plan_print_;
  LayoutPlan plan_;
  VillageGrounds grounds_;
};

}  // namespace tarrowen
