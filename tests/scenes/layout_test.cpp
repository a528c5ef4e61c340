// The village geometry against an injected table of sprite sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/defs.hpp"
#include "scenes/layout.hpp"

using namespace tarrowen;

namespace {

// Every sprite is as big as the box it goes into (aspect of the spot's box), so
// fitted sizes are easy to predict; a few keys can be left out.
class LayoutTest : public ::testing::Test {
 protected:
  Layout::SpriteSizes sizes = [this](std::string_view name) -> QSizeF {
    if (missing.count(std::string(name))) return {};
    const std::string n(name);
    const std::string what = n.substr(n.find('_') + 1);
    if (what == "house1" || what == "house2") return {40, 34};
    for (const auto& s : Layout::SPOTS)
      if (wide && s.id == what) return {s.box.width(), 0.5 * s.box.width()};
    if (what == "shrine") return {42, 62};
    if (what == "walls") return {50, 30};
    for (const auto& s : Layout::SPOTS)
      if (s.id == what) return s.box;
    return {20, 18};  // props, trees
  };
  LayoutPlan plan(std::string_view era, const Art::Levels& levels, int villagers, bool monument, QSizeF area,
                  const std::vector<std::string>& sale = {}) const {
    return Layout::plan(era, levels, villagers, monument, area, sale, sizes);
  }

  static Art::Levels levels(std::initializer_list<std::pair<const char*, int>> set) {
    Art::Levels l{};
    for (const auto& [id, lv] : set) l[size_t(Defs::building_index(id))] = lv;
    return l;
  }

  std::set<std::string> missing;
  bool wide = false;  ///< buildings twice as wide as high
};

}  // namespace

TEST_F(LayoutTest, GeometryConstants) {
  EXPECT_NEAR(Layout::at_x(0.52, 390), 202.32, 1e-9);
  EXPECT_NEAR(Layout::road_y(0, 0, 390, 220), 177.558, 1e-3);
  EXPECT_NEAR(Layout::road_y(1, 0, 390, 220), 122.425, 1e-3);
  EXPECT_NEAR(Layout::at_x(0.42, 390), 165.72, 1e-9);
  EXPECT_TRUE(Layout::is_tap(10));
  EXPECT_FALSE(Layout::is_tap(10.5));
  EXPECT_EQ(Layout::grow({10, 100}, 1).height(), 70);
  EXPECT_EQ(Layout::grow({10, 100}, 2).height(), 75);
  EXPECT_EQ(Layout::grow({10, 100}, 7).height(), 100);
  EXPECT_EQ(Layout::grow({10, 100}, 40).height(), 100);
  const auto [lefts, k] = Layout::lane({50, 50}, 296);
  EXPECT_EQ(k, 1);
  ASSERT_EQ(lefts.size(), 2u);
  EXPECT_NEAR(lefts[0], 88, 1e-9);
  EXPECT_NEAR(lefts[1], 158, 1e-9);
}

TEST_F(LayoutTest, ScaleFollowsWidth) {
  const auto all = levels({{"tavern", 1}});
  for (auto [w, scale] :
       std::initializer_list<std::pair<double, double>>{{390, 1}, {300, 0.8}, {500, 1.15}}) {
    const LayoutPlan p = plan("stone", all, 1, false, {w, 220});
    ASSERT_FALSE(p.names.empty());
    // The tavern's box is 48 x 40 at level 1: 70 % high, fitted keeping the sprite's aspect.
    const auto it = std::find(p.names.begin(), p.names.end(), "stone_tavern");
    ASSERT_NE(it, p.names.end());
    EXPECT_NEAR(p.rects[size_t(it - p.names.begin())].height(), 28 * scale, 1e-6) << w;
  }
}

TEST_F(LayoutTest, PainterOrderAndRows) {
  Art::Levels all{};
  all.fill(3);
  const LayoutPlan p = plan("medieval", all, 8, true, {390, 220});
  const std::vector<std::string> want = {"chapel", "lab",    "farmstead", "shrine",    "granary",
                                         "tavern", "house1", "house2",    "kitchen",   "sawmill",
                                         "smithy", "dock",   "forge",     "storehouse"};
  ASSERT_EQ(p.names.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(p.names[i], "medieval_" + want[i]);
  EXPECT_EQ(p.depth.front(), Layout::ROW_FAR);
  EXPECT_EQ(p.depth.back(), Layout::ROW_FRONT);
  EXPECT_TRUE(p.wall);
  EXPECT_EQ(Layout::wall_trees(p, {390, 220}).empty(), false);
}

TEST_F(LayoutTest, HousesByVillagerCount) {
  const auto lv = levels({});
  struct Case {
    int villagers;
    int houses;
    double h1, h2;  // heights of home1 and home2 (0: absent)
  } cases[] = {{0, 1, 34, 0}, {1, 1, 34, 0}, {3, 2, 34, 34}, {4, 2, 34, 40}, {7, 2, 40, 40}};
  // With sprites 40 x 34, the big box 48 x 40 fits them to 40 high (k = min(1.2, 1.176)).
  for (const auto& c : cases) {
    const LayoutPlan p = plan("stone", lv, c.villagers, false, {390, 220});
    ASSERT_EQ(int(p.names.size()), c.houses) << c.villagers;
    for (size_t i = 0; i < p.names.size(); ++i) {
      const bool second = p.names[i] == "stone_house2";
      EXPECT_NEAR(p.rects[i].height(), second ? c.h2 : c.h1, 0.01) << c.villagers;
    }
  }
}

TEST_F(LayoutTest, RoadsPondWallAndLane) {
  // Only front-row and back-row items: no back street, no lane.
  LayoutPlan p = plan("stone", levels({{"dock", 1}, {"tavern", 1}}), 1, false, {390, 220});
  EXPECT_LT(p.roads[0].first, 176.33);
  EXPECT_GT(p.roads[0].second, 228.31);
  EXPECT_GE(p.roads[1].first, p.roads[1].second);  // (1, 0): absent
  EXPECT_TRUE(Layout::lane_rect(p, {390, 220}).isEmpty());
  EXPECT_FALSE(p.wall);
  // The pond lies left of the dock, 13 below the road's centre at the dock's left, 9 above the bottom.
  ASSERT_FALSE(p.pond.isEmpty());
  const auto dock = std::find(p.names.begin(), p.names.end(), "stone_dock") - p.names.begin();
  const QRectF d = p.rects[size_t(dock)];
  EXPECT_GE(p.pond.top(), Layout::road_y(0, d.left(), 390, 220) + 13 - 1e-9);
  EXPECT_NEAR(p.pond.bottom(), 211, 1e-9);
  EXPECT_NEAR(p.pond.left(), 14, 1e-9);

  // A far-row item brings the back street and its lane.
  p = plan("stone", levels({{"chapel", 1}}), 1, false, {390, 220});
  EXPECT_LT(p.roads[1].first, p.roads[1].second);
  EXPECT_FALSE(Layout::lane_rect(p, {390, 220}).isEmpty());

  // Walls at level 0 or without their sprite show no band.
  missing.insert("stone_walls");
  p = plan("stone", levels({{"walls", 2}}), 1, false, {390, 220});
  EXPECT_FALSE(p.wall);
  EXPECT_TRUE(Layout::wall_trees(p, {390, 220}).empty());
}

TEST_F(LayoutTest, PropsAndNooksKeepClear) {
  Art::Levels all{};
  all.fill(2);
  const LayoutPlan busy = plan("medieval", all, 5, false, {390, 220});
  EXPECT_LE(busy.props.size(), 3u);
  const char* kinds[] = {"medieval_decor1", "medieval_decor2", "medieval_decor1"};
  for (size_t i = 0; i < busy.props.size(); ++i) EXPECT_EQ(busy.props[i].first, kinds[i]);
  int nooks = 0;
  for (const auto& [kind, r] : busy.cozy) {
    nooks += kind != "garden" || r.size() == Layout::NOOK_BOX;
    EXPECT_GE(r.top(), 220 - 148 + 4) << kind;  // nothing above the horizon gap
    for (const auto& it : busy.rects)
      EXPECT_FALSE(r.intersects(it.adjusted(-4, -4, 4, 4)) && !r.isEmpty()) << kind;
  }
  EXPECT_LE(nooks, Layout::NOOK_COUNT + 2);

  // A quiet village (a house and the tavern) plants more, every fourth a garden.
  const LayoutPlan quiet = plan("medieval", levels({{"tavern", 1}}), 1, false, {390, 220});
  int planted = 0;
  for (const auto& c : quiet.cozy) planted += c.second.size() == Layout::NOOK_BOX;
  EXPECT_GT(planted, Layout::NOOK_COUNT);
  EXPECT_LE(planted, 13);
}

TEST_F(LayoutTest, GhostsForSale) {
  const LayoutPlan p =
      plan("stone", levels({{"sawmill", 1}}), 1, false, {390, 220}, {"walls", "sawmill", "forge"});
  ASSERT_EQ(p.sale.size(), 1u);  // the walls have no spot; the sawmill is built
  EXPECT_EQ(p.sale[0].first, "forge");
  EXPECT_NEAR(p.sale[0].second.height(), 48 * 0.85, 1e-6);
  EXPECT_EQ(Layout::sale_at(p.sale, p.sale[0].second.center()), "forge");
  EXPECT_EQ(Layout::sale_at(p.sale, {1, 1}), "");
}

TEST_F(LayoutTest, GhostsStandClearOfEachOtherAndOfEveryPlanting) {
  // Wide sprites fill their boxes across, so neighbouring spots crowd: no two
  // ghosts may overlap, none may cover a placed item, and nothing is planted
  // inside one.
  wide = true;
  std::vector<std::string> every;
  for (const auto& b : Defs::BUILDINGS) every.emplace_back(b.id);
  const struct {
    const char* name;
    std::vector<std::pair<const char*, int>> built;
    int villagers;
  } cases[] = {
      {"a new village", {}, 1},
      {"a hut and a sawmill", {{"sawmill", 1}}, 2},
      {"the back row half built", {{"kitchen", 3}, {"tavern", 2}, {"dock", 1}}, 4},
      {"the far row built", {{"farmstead", 5}, {"chapel", 7}, {"lab", 2}}, 7},
  };
  for (const char* era : {"stone", "medieval", "industrial", "stellar"})
    for (const auto& c : cases)
      for (double width : {300.0, 390.0, 500.0}) {
        SCOPED_TRACE(std::string(era) + ", " + c.name + ", " + std::to_string(int(width)));
        Art::Levels lv{};
        for (const auto& [id, n] : c.built) lv[size_t(Defs::building_index(id))] = n;
        const LayoutPlan p = plan(era, lv, c.villagers, false, {width, 220}, every);
        EXPECT_FALSE(p.sale.empty());
        for (size_t i = 0; i < p.sale.size(); ++i) {
          const QRectF& g = p.sale[i].second;
          for (size_t j = 0; j < i; ++j) EXPECT_FALSE(g.intersects(p.sale[j].second)) << p.sale[i].first;
          for (const QRectF& r : p.rects) EXPECT_FALSE(g.intersects(r)) << p.sale[i].first;
          for (const auto* list : {&p.props, &p.cozy})
            for (const auto& [kind, r] : *list)
              EXPECT_FALSE(g.intersects(r)) << kind << " in " << p.sale[i].first;
        }
      }
}

TEST_F(LayoutTest, ANewVillageGathersItsPropsByItsHouse) {
  // Also with the ghosts a new game shows, which take spots beside the house.
  for (const double w : {320.0, 390.0, 430.0})
    for (const std::vector<std::string>& sale : {std::vector<std::string>{}, {"tavern", "sawmill"}}) {
      SCOPED_TRACE(std::to_string(w) + (sale.empty() ? "" : " with ghosts"));
      const LayoutPlan p = plan("stone", {}, 1, false, {w, 220}, sale);
      ASSERT_EQ(p.rects.size(), 1u);
      ASSERT_FALSE(p.props.empty());
      const QPointF house = p.rects[0].center();
      // The first prop (the hearth) stands right beside the house.
      EXPECT_LT(
          std::hypot(p.props[0].second.center().x() - house.x(), p.props[0].second.center().y() - house.y()),
          45);
      for (const auto& [kind, r] : p.props) EXPECT_LT(std::abs(r.center().x() - house.x()), 0.45 * w) << kind;
    }
}

TEST_F(LayoutTest, HitTests) {
  // A house overlapping a building behind it: the house never answers.
  const std::vector<std::string> names = {"stone_chapel", "stone_house1"};
  const std::vector<QRectF> rects = {QRectF(100, 50, 50, 50), QRectF(120, 80, 40, 34)};
  EXPECT_EQ(Layout::building_at(names, rects, {130, 90}), "chapel");
  EXPECT_EQ(Layout::building_at(names, rects, {158, 110}), "");
  EXPECT_EQ(Layout::building_at(names, rects, {97, 60}), "chapel");  // grown by 4
  // Two buildings overlapping: the front one.
  EXPECT_EQ(Layout::building_at({"stone_chapel", "stone_forge"},
                                {QRectF(0, 0, 50, 50), QRectF(20, 20, 50, 50)}, {30, 30}),
            "forge");

  std::vector<WalkerHit> hits = {{100, 150, -1}, {-1, -1, -1}, {-1, -1, -1}};
  EXPECT_EQ(Layout::walker_at(hits, {100, 140}), -1);
  hits = {{100, 150, 4}, {110, 150, 2}, {-1, -1, -1}};
  EXPECT_EQ(Layout::walker_at(hits, {108, 138}), 2);   // nearest to the point 12 above the foot
  EXPECT_EQ(Layout::walker_at(hits, {100, 170}), -1);  // 20 below the foot
  EXPECT_EQ(Layout::walker_at(hits, {105, 138}), 4);   // equal distance: the earlier slot
  EXPECT_EQ(Layout::home_of(0, 1), 0);
  EXPECT_EQ(Layout::home_of(3, 5), 1);
}
