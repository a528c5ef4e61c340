#pragma once
// The pure geometry of the drawn village: where every building, house, shrine,
// prop and planting stands, the pond, the wall band and the two roads, plus the
// hit tests the view and the Village page answer taps with. The same inputs give
// the same plan; the only outside fact is which sprites exist and their sizes.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenes/art.hpp"

namespace tarrowen {

/// The geometry of one village picture, items in painter order (back to front).
struct LayoutPlan {
  std::vector<std::string> names;                     ///< sprite keys of the placed items
  std::vector<QRectF> rects;                          ///< drawn rectangle of each name
  std::vector<int> depth;                             ///< row of each name: ROW_FAR, ROW_BACK or ROW_FRONT
  QRectF pond;                                        ///< beside the dock; zero size without a dock
  bool wall = false;                                  ///< the wall band is shown
  std::vector<std::pair<std::string, QRectF>> props;  ///< at most 3 props
  std::vector<std::pair<std::string, QRectF>> cozy;   ///< "garden", "sapling" or "flowers"
  std::string era;
  std::vector<std::pair<std::string, QRectF>> sale;  ///< ghosts of buildings on sale
  std::array<std::pair<double, double>, 2> roads{
      {{1, 0}, {1, 0}}};  ///< front road, back street; (1, 0) absent
};

/// One walker slot as last drawn: its foot point and the villager it shows (-1 empty).
struct WalkerHit {
  double x = 0, y = 0;
  int index = -1;
};

namespace Layout {

inline constexpr double MARGIN = 12;
inline constexpr double REF_W = 390;
inline constexpr QSizeF HOUSE_BOX{40, 34};
inline constexpr QSizeF BIG_BOX{48, 40};
inline constexpr double HORIZON_UP = 148;
inline constexpr double HORIZON_GAP = 4;
inline constexpr double ROAD_UP = 44, ROAD_HALF = 7;
inline constexpr double BACK_ROAD_UP = 100, BACK_ROAD_HALF = 4.5;
inline constexpr double LANE_AT = 0.42;
inline constexpr double HEART_AT = 0.52, ROAD_REACH = 14;
inline constexpr int ROW_FAR = 0, ROW_BACK = 1, ROW_FRONT = 2;
inline constexpr QSizeF GARDEN{18, 9};
inline constexpr std::array<double, 10> NOOK_AT = {0.53, 0.13, 0.93, 0.33, 0.73,
                                                   0.03, 0.43, 0.83, 0.23, 0.63};
inline constexpr std::array<double, 3> NOOK_UP = {58, 112, 14};
inline constexpr int NOOK_COUNT = 7;
inline constexpr QSizeF NOOK_BOX{14, 16};
inline constexpr std::array<std::string_view, 3> LATE_GREEN = {"industrial", "modern", "digital"};
inline constexpr std::array<double, 4> WALL_TREES = {0, 0.31, 0.7, 0.98};
inline constexpr double WALL_UP = 148, WALL_H = 9, WALL_TOWER_H = 18, WALL_END = 6;
inline constexpr int WALL_TOWERS = 3;
inline constexpr std::array<std::string_view, 2> PROPS = {"decor1", "decor2"};
inline constexpr QSizeF PROP_BOX{20, 18};
inline constexpr int PROP_COUNT = 3;
inline constexpr std::array<std::pair<double, double>, 6> PROP_SPOTS = {
    {{0.92, 64}, {0.5, 94}, {0.27, 92}, {0.62, 34}, {0.99, 116}, {0.03, 92}}};
inline constexpr double GAP_MIN = 5, GAP_MAX = 20;

/// One fixed place of the village: its name, x fraction, up of its bottom edge and largest box.
struct Spot {
  std::string_view id;
  double at, up;
  QSizeF box;
};
/// Every spot in table order (the order in which they are considered).
inline constexpr std::array<Spot, 14> SPOTS = {{
    {"farmstead", 0.07, 116, {50, 33}},
    {"granary", 0.21, 110, {47, 42}},
    {"chapel", 0.42, 118, {56, 60}},
    {"monument", 0.6, 113, {42, 62}},
    {"lab", 0.81, 117, {42, 62}},
    {"home1", 0.11, 70, HOUSE_BOX},
    {"kitchen", 0.31, 64, {47, 42}},
    {"tavern", 0.52, 74, {48, 40}},
    {"home2", 0.74, 67, HOUSE_BOX},
    {"dock", 0.14, 14, {46, 36}},
    {"sawmill", 0.36, 20, {50, 38}},
    {"storehouse", 0.53, 11, {47, 42}},
    {"smithy", 0.7, 18, {47, 45}},
    {"forge", 0.88, 12, {50, 48}},
}};

/// Where sprite sizes come from: the sprite cache when empty (tests give a table).
using SpriteSizes = std::function<QSizeF(std::string_view)>;

/// The village plan for an age, building levels, villager count, whether the age's
/// monument stands, the picture's size and the buildings on sale (shown as ghosts).
LayoutPlan plan(std::string_view era, const Art::Levels& levels, int villagers, bool monument, QSizeF area,
                const std::vector<std::string>& sale = {}, const SpriteSizes& sizes = {});
/// Foot points of the trees along the wall (empty without a wall).
std::vector<QPointF> wall_trees(const LayoutPlan& plan, QSizeF area);
/// The home (0 or 1) of villager i among n villagers.
int home_of(int i, int n);

/// x of a spot fraction: MARGIN + (W - 2 MARGIN) f.
double at_x(double f, double w);
/// The horizon line: H - 148.
double horizon(double h);
/// The centre line of road `which` (0 front, 1 back street) at x.
double road_y(int which, double x, double w, double h);
/// Half width of a road: 7 in front, 4.5 for the back street.
double road_half(int which);
/// x positions of the wall's towers.
std::vector<double> wall_towers(double w);
/// The wall band rectangle.
QRectF wall_rect(QSizeF area);
/// The lane between the back street and the front road (only while the back street exists).
QRectF lane_rect(const LayoutPlan& plan, QSizeF area);

/// The villager under p among the walker slots, or -1.
int walker_at(const std::vector<WalkerHit>& hits, QPointF p);
/// The frontmost building whose rectangle grown by 4 holds p, or "" (houses and the shrine never answer).
std::string building_at(const std::vector<std::string>& names, const std::vector<QRectF>& rects, QPointF p);
/// The first ghost whose rectangle grown by 4 holds p, or "".
std::string sale_at(const std::vector<std::pair<std::string, QRectF>>& sale, QPointF p);
/// A press that moved at most `slop` counts as a tap.
bool is_tap(double moved, double slop = 10);

/// The sprite's image size scaled to fill the box in one direction (it may enlarge); zero when missing.
QSizeF fit_size(std::string_view name, double max_w, double max_h, const SpriteSizes& sizes = {});
/// The box with its height grown with the level: 70 % at level 1, full from level 7.
QSizeF grow(QSizeF box, int64_t level);
/// Left edges and shrink factor of items of the given widths in one centred row across avail.
std::pair<std::vector<double>, double> lane(const std::vector<double>& widths, double avail);

}  // namespace Layout
}  // namespace tarrowen
