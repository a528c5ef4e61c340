// The drawn village: feeding and celebrations, the redraw throttle, hit tests,
// walkers, the visitor's walk, night, lamps, the animal, Christmas and narrow views.

#include "scenes/village_view.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/products.hpp"
#include "scenes/layout.hpp"
#include "scenes/village_painters.hpp"
#include "scenes/village_sprites.hpp"
#include "support/qt_app.hpp"

using namespace tarrowen;

namespace {

using tarrowen::test::app;

int idx(std::string_view id) { return Defs::building_index(id); }

// A view over its own game, palette and size; shown when it must run its clock.
struct Village {
  GameState game;
  VillageView view;
  QColor sky{"#E3EEF8"}, ground{"#9FCB7E"};

  explicit Village(int width = 390) {
    app();
    game.villagers.clear();
    view.resize(width, VillageView::HEIGHT);
    view.set_game(game, inputs());
  }

  // What the page hands the view: the game's seasons and motion, this palette.
  Art::SceneInputs inputs() const {
    Art::SceneInputs in = Art::scene_inputs(game);
    in.palette = {};
    in.palette.sky = sky;
    in.palette.ground = ground;
    return in;
  }
  void feed() { view.set_state(game, inputs()); }
  void sync() { view.set_game(game, inputs()); }
  void calm() {
    game.settings["reduce_motion"] = true;
    sync();
  }

  void villagers(int n) {
    game.villagers.clear();
    for (int i = 0; i < n; ++i) {
      std::string name = "V";
      game.villagers.push_back(new_villager(name.append(std::to_string(i)), "knight"));
    }
  }
  void night() { sky = QColor("#16112E"), ground = QColor("#2A2150"); }
  void show() {
    view.setAttribute(Qt::WA_DontShowOnScreen, false);
    view.show();
    app().processEvents();
  }
  QImage paint(double dpr = 1) {
    QImage img(int(std::max(1, view.width()) * dpr), int(VillageView::HEIGHT * dpr),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    sync();
    QPainter p(&img);
    view.paint_frame(p);
    return img;
  }
  // Redraws requested over `seconds` of frames at 30 a second.
  int redraws_over(double seconds) {
    const int before = view.redraw_requests();
    for (int i = 0; i < int(std::lround(seconds * 30)); ++i) view.advance(1.0 / 30);
    return view.redraw_requests() - before;
  }
};

double dist(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace

TEST(VillageView, FirstFeedAndAReplacedGameCelebrateNothing) {
  Village v;
  v.game.buildings[size_t(idx("sawmill"))] = 3;
  v.feed();
  EXPECT_EQ(v.view.celebrations(), 0);  // the first feed only stores the levels
  // Ten levels at once: one celebration, one bounce.
  v.game.buildings[size_t(idx("sawmill"))] = 13;
  v.feed();
  EXPECT_EQ(v.view.celebrations(), 1);
  EXPECT_DOUBLE_EQ(v.view.celebrating("sawmill"), VillageView::CELEBRATE);
  EXPECT_DOUBLE_EQ(v.view.bouncing("sawmill"), VillageView::BOUNCE);
  // An import puts another game in place: its first feed is a first feed again.
  GameState other;
  other.villagers.clear();
  other.buildings[size_t(idx("forge"))] = 5;
  other.buildings[size_t(idx("sawmill"))] = 20;
  v.game = other;
  v.view.show();
  v.redraws_over(2);  // the running celebration ends
  v.feed();
  EXPECT_EQ(v.view.celebrations(), 0);
  // Under reduced motion a rise is a glow with no bounce.
  v.calm();
  v.game.buildings[size_t(idx("forge"))] = 6;
  v.feed();
  EXPECT_GT(v.view.celebrating("forge"), 0);
  EXPECT_EQ(v.view.bouncing("forge"), 0);
  v.view.hide();
}

TEST(VillageView, CelebrationReadsOneLevel) {
  // The drawn text: a single "+1 level" over the building, whatever the rise.
  Village v;
  v.game.buildings[size_t(idx("storehouse"))] = 1;
  v.feed();
  v.paint();
  const QImage before = v.paint();
  v.game.buildings[size_t(idx("storehouse"))] = 11;
  v.feed();
  const QImage after = v.paint();
  EXPECT_EQ(v.view.celebrations(), 1);
  // Something is drawn just above the storehouse (the text), nothing elsewhere in the sky.
  QRectF r;
  for (size_t i = 0; i < v.view.names().size(); ++i)
    if (v.view.names()[i] == "stone_storehouse") r = v.view.rects()[i];
  ASSERT_FALSE(r.isEmpty());
  int changed = 0;
  for (int y = int(r.top()) - 16; y < int(r.top()) - 2; ++y)
    for (int x = int(r.left()); x < int(r.right()); ++x) changed += before.pixel(x, y) != after.pixel(x, y);
  EXPECT_GT(changed, 20);
}

TEST(VillageView, TheRisingLineMakesItsPicturesInItsFirstFrame) {
  // Its outlined glyphs are dear at a phone's ratio: the first frame of a rise
  // makes every picture the rise will need, wherever the building stands and
  // however the frames fall.
  app();
  QImage img(390 * 3, 220 * 3, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(3);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.translate(12, 3.5);  // where the view stands in its page
  Art::ScenePalette pal;
  VillageSprites sprites;
  VillagePass ps;
  ps.p = &p;
  ps.sprites = &sprites;
  ps.pal = &pal;
  for (const double x : {101.3, 57.77, 240.05}) {
    VillagePaint::level_text(ps, QPointF(x, 80), 1);
    const int made = sprites.made();
    for (int f = 1; f <= 37; ++f) VillagePaint::level_text(ps, QPointF(x, 80 - 14.0 * f / 37), 1 - f / 37.0);
    EXPECT_EQ(sprites.made(), made) << x;
  }
}

TEST(VillageView, RedrawThrottle) {
  Village v;
  v.feed();
  v.show();
  v.redraws_over(2);
  EXPECT_EQ(v.redraws_over(2), 30);  // 15 a second while anything may move
  v.calm();
  v.redraws_over(2);
  EXPECT_EQ(v.redraws_over(3), 3);  // once a second with nothing to show
  // A celebration brings back 15 a second until its 1.2 s are over.
  v.game.buildings[size_t(idx("sawmill"))] = 1;
  v.feed();
  EXPECT_NEAR(v.redraws_over(1), 15, 1);
  v.redraws_over(1);
  EXPECT_EQ(v.redraws_over(3), 3);
  // A press redraws at once.
  const int before = v.view.redraw_requests();
  v.view.press(QPointF(5, 5));
  EXPECT_EQ(v.view.redraw_requests(), before + 1);
  // Hidden, nothing moves and nothing is redrawn.
  v.view.hide();
  const double t = v.view.time();
  EXPECT_EQ(v.redraws_over(1), 0);
  EXPECT_EQ(v.view.time(), t);
}

TEST(VillageView, HitPriority) {
  Village v(320);
  for (auto& b : v.game.buildings) b = 7;
  v.view.set_village(v.game.buildings, 3);  // two houses; no walkers: the game holds no villager
  v.paint();
  const auto& names = v.view.names();
  const auto& rects = v.view.rects();
  ASSERT_FALSE(names.empty());
  // Where two buildings overlap, the front one (later in painter order) answers.
  bool overlap = false;
  for (size_t i = 0; i < names.size() && !overlap; ++i)
    for (size_t j = i + 1; j < names.size() && !overlap; ++j) {
      const QRectF both = rects[i].adjusted(-4, -4, 4, 4).intersected(rects[j].adjusted(-4, -4, 4, 4));
      if (both.isEmpty() || names[i].find("_house") != std::string::npos ||
          names[j].find("_house") != std::string::npos)
        continue;
      overlap = true;
      const QPointF at = both.center();
      const VillageTarget t = v.view.target_at(at);
      EXPECT_EQ("stone_" + t.building, names[j]);
    }
  EXPECT_TRUE(overlap);
  // A house alone answers nothing.
  v.game.buildings = {};
  v.view.set_village(v.game.buildings, 1);
  v.paint();
  ASSERT_EQ(v.view.names().size(), 1u);
  EXPECT_TRUE(v.view.target_at(v.view.rects()[0].center()).empty());
  // A walker answers before the building drawn in front of it.
  v.villagers(2);
  for (auto& b : v.game.buildings) b = 7;
  v.feed();
  bool found = false;
  for (double t = 0; t < 120 && !found; t += 0.5) {
    v.view.set_time(t);
    v.paint();
    for (const WalkerHit& h : v.view.hits()) {
      if (h.index < 0) continue;
      const QPointF at(h.x, h.y - 12);
      if (Layout::building_at(v.view.names(), v.view.rects(), at).empty()) continue;
      found = true;
      EXPECT_EQ(v.view.target_at(at).walker, h.index);
      // Pressing a walker highlights nothing.
      v.view.press(at);
      EXPECT_EQ(v.view.pressed(), "");
      break;
    }
  }
  EXPECT_TRUE(found);
}

TEST(VillageView, PressedGhostShowsStronger) {
  Village v;
  v.show();
  v.redraws_over(1.1);  // the sale list is computed once a second
  ASSERT_FALSE(v.view.sale().empty());
  v.paint();
  // A sale ghost is a target of its own and shows at alpha 0.5 while pressed.
  // The ghost's sprite with its tint, 0.22 over the ground against 0.5 over it.
  QRectF ghost;
  const std::string id = v.view.sale().front();
  for (int y = 0; y < VillageView::HEIGHT && ghost.isEmpty(); y += 2)
    for (int x = 0; x < 390; x += 2)
      if (v.view.target_at(QPointF(x, y)).building == id) {
        ghost = QRectF(x, y, 1, 1);
        break;
      }
  ASSERT_FALSE(ghost.isEmpty());
  const QImage plain = v.paint();
  v.view.press(ghost.center() + QPointF(8, 8));
  EXPECT_EQ(v.view.pressed(), "stone_" + id);
  const QImage pressed = v.paint();
  // The same village without ghosts (a view that never ran its clock has no sale
  // list) gives the ground under them: there the ghost moves 0.5 / 0.22 as far
  // from the ground when pressed.
  VillageView bare;
  bare.resize(390, VillageView::HEIGHT);
  bare.set_state(v.game, v.inputs());
  QImage under(390, VillageView::HEIGHT, QImage::Format_ARGB32_Premultiplied);
  under.fill(Qt::black);
  {
    QPainter p(&under);
    bare.paint_frame(p);
  }
  // Without ghosts the plantings may take their place: those are not the ground.
  std::vector<QRectF> planted;
  for (const auto* list : {&bare.model().plan().props, &bare.model().plan().cozy})
    for (const auto& kr : *list) planted.push_back(kr.second.adjusted(-10, -10, 10, 10));
  QPoint best;
  int most = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      if (std::any_of(planted.begin(), planted.end(), [&](const QRectF& r) { return r.contains(x, y); }))
        continue;
      const int d = std::abs(qGreen(plain.pixel(x, y)) - qGreen(under.pixel(x, y)));
      if (d > most && v.view.target_at(QPointF(x, y)).building == id) most = d, best = QPoint(x, y);
    }
  ASSERT_GT(most, 10);
  const double ratio = double(qGreen(pressed.pixel(best)) - qGreen(under.pixel(best))) /
                       double(qGreen(plain.pixel(best)) - qGreen(under.pixel(best)));
  EXPECT_NEAR(ratio, 0.5 / 0.22, 0.25);
  v.view.press();
  EXPECT_EQ(v.view.pressed(), "");
  EXPECT_EQ(v.paint(), plain);
  v.view.hide();
}

TEST(VillageView, WalkersByVillagersAndStreet) {
  struct Case {
    int villagers;
    std::vector<const char*> built;
    std::array<bool, 3> walk;
  };
  const Case cases[] = {
      {1, {"sawmill"}, {true, false, false}},        {2, {"sawmill"}, {true, true, false}},
      {3, {"sawmill"}, {true, true, false}},          // no back street
      {3, {"chapel"}, {true, true, false}},           // a lone chapel's street is 28 px
      {3, {"chapel", "lab"}, {true, true, true}},     // long enough
      {2, {"chapel", "lab"}, {true, true, false}},    // walker 2 needs a third villager
      {0, {"chapel", "lab"}, {false, false, false}},  // nobody to walk
  };
  for (const Case& c : cases) {
    Village v;
    v.villagers(c.villagers);
    for (const char* b : c.built) v.game.buildings[size_t(idx(b))] = 3;
    v.feed();
    v.view.set_time(3);
    v.paint();
    for (size_t n = 0; n < 3; ++n)
      EXPECT_EQ(v.view.hits()[n].index >= 0, c.walk[n]) << c.villagers << " villagers, walker " << n;
  }
}

TEST(VillageView, NoFigureIsDrawnOverTheRoofOfABuildingInFrontOfIt) {
  // Every age, fully built, as the buildings pass orders it: a walker or a
  // visitor on the road whose figure reaches into the upper part of a building
  // standing in front of it (its bottom edge lower than the figure's foot) must
  // come before that building, so the building hides it.
  for (int age = 0; age < int(Eras::ERAS.size()); ++age) {
    SCOPED_TRACE(Eras::ERAS[size_t(age)].id);
    Village v;
    v.game.age = age;
    v.villagers(6);
    for (auto& b : v.game.buildings) b = 6;
    v.feed();
    int checked = 0;
    for (int step = 0; step < 48; ++step) {
      v.view.set_time(3.1 * step);
      // A bard walking in from the right, then standing by the smithy.
      v.view.surprise() = SurpriseVisit{"bard", 30, 1, 30 - 0.25 * step};
      v.paint();
      QImage img(390, VillageView::HEIGHT, QImage::Format_ARGB32_Premultiplied);
      QPainter p(&img);
      VillageSprites sprites;
      const VillagePass ps = begin_pass(p, v.view.model(), sprites);
      const auto order = VillagePaint::street_order(ps);
      const LayoutPlan& plan = v.view.model().plan();
      for (size_t a = 0; a < order.size(); ++a) {
        QRectF body;
        if (order[a].kind == VillagePaint::StreetEntry::Walker)
          body = VillagePaint::walker_body(ps, order[a].index);
        if (order[a].kind == VillagePaint::StreetEntry::Visitor) body = VillagePaint::visitor_body(ps);
        if (body.isEmpty()) continue;
        ++checked;
        const double foot = order[a].foot;
        for (size_t b = 0; b < order.size(); ++b) {
          if (order[b].kind != VillagePaint::StreetEntry::Item) continue;
          const QRectF& r = plan.rects[size_t(order[b].index)];
          const QRectF roof(r.left(), r.top(), r.width(), 0.6 * r.height());
          if (r.bottom() <= foot || !body.intersects(roof)) continue;
          EXPECT_GT(b, a) << "figure " << order[a].kind << " at " << body.center().x() << " over "
                          << plan.names[size_t(order[b].index)] << " at " << v.view.time();
        }
      }
    }
    EXPECT_GT(checked, 48);  // the walkers and the bard were there to check
  }
}

TEST(VillageView, VisitorWalksInAndOut) {
  Village v;
  EXPECT_EQ(v.view.surprise_point(), QPointF(-1, -1));
  EXPECT_FALSE(v.view.surprise_at(QPointF(100, 150)));
  const double stand = Layout::at_x(0.3, 390);
  v.view.surprise() = SurpriseVisit{"bard", 30, -1, 30};
  EXPECT_DOUBLE_EQ(v.view.surprise_point().x(), -30);
  EXPECT_FALSE(v.view.surprise_at(v.view.surprise_point() + QPointF(0, -10)));  // not yet in the picture
  v.view.surprise()->left = 28;
  EXPECT_DOUBLE_EQ(v.view.surprise_point().x(), -30 + (stand + 30) * 0.5);
  v.view.surprise()->left = 26;
  const QPointF f = v.view.surprise_point();
  EXPECT_DOUBLE_EQ(f.x(), stand);
  EXPECT_NEAR(f.y(), Layout::road_y(0, stand, 390, VillageView::HEIGHT) + 2, 1e-9);
  EXPECT_TRUE(v.view.surprise_at(f + QPointF(0, -20)));
  EXPECT_FALSE(v.view.surprise_at(f + QPointF(0, -50)));
  v.view.surprise()->left = 2;
  EXPECT_DOUBLE_EQ(v.view.surprise_point().x(), -30 + (stand + 30) * 0.5);
  v.view.surprise()->left = 0;
  EXPECT_DOUBLE_EQ(v.view.surprise_point().x(), -30);
  // From the right; a drone's catch box is raised with it.
  v.view.surprise() = SurpriseVisit{"drone", 30, 1, 15};
  const QPointF d = v.view.surprise_point();
  EXPECT_DOUBLE_EQ(d.x(), Layout::at_x(0.66, 390));
  EXPECT_TRUE(v.view.surprise_at(d + QPointF(0, -60)));
  EXPECT_FALSE(v.view.surprise_at(d + QPointF(0, -5)));
  // Under reduced motion it stands at its place from first to last.
  v.calm();
  v.view.surprise()->left = 30;
  EXPECT_DOUBLE_EQ(v.view.surprise_point().x(), d.x());
  v.view.surprise().reset();
  EXPECT_EQ(v.view.surprise_point(), QPointF(-1, -1));
}

TEST(VillageView, NightHasStarsACrescentAndNoClouds) {
  Village v(390);
  v.feed();
  v.view.set_time(20);
  const QImage day = v.paint();
  // By day cloud1 stands at x = 20 (4 t - 60): the sky there differs from the sky beside it.
  EXPECT_GT(dist(day.pixelColor(20, 28), day.pixelColor(66, 28)), 12);
  v.night();
  const QImage night = v.paint();
  EXPECT_LT(dist(night.pixelColor(20, 28), night.pixelColor(66, 28)), 6);
  // Seven stars where the rule puts them, each brighter than the sky just beside it.
  for (int k = 0; k < 7; ++k) {
    const int x = (53 * k + 20) % 330, y = 12 + (29 * k) % 50;
    const double g = VillageView::HEIGHT - 148;
    if (std::hypot(x - 0.8 * 390, y - (g + 60)) < 91 || std::hypot(x - 0.25 * 390, y - (g + 50)) < 81)
      continue;  // behind a hill
    EXPECT_GT(Art::luminance(night.pixelColor(x, y)), Art::luminance(night.pixelColor(x + 4, y)) + 0.15)
        << "star " << k;
  }
  // The moon: lit on its left, cut away where the second disc lies.
  EXPECT_LT(dist(night.pixelColor(390 - 44, 30), QColor("#F2E3B0")), 12);
  EXPECT_GT(dist(night.pixelColor(390 - 29, 26), QColor("#F2E3B0")), 100);
}

TEST(VillageView, CyberNightLampsArePinkThenCyan) {
  Village v;
  v.night();
  v.game.age = 8;
  v.game.buildings[size_t(idx("kitchen"))] = 7;
  v.game.buildings[size_t(idx("tavern"))] = 7;
  v.view.set_village(v.game.buildings, 4);  // two houses and no walkers
  v.view.set_time(100);                     // the animal is off the road
  const QImage img = v.paint(3);
  std::vector<QRectF> row;
  for (size_t i = 0; i < v.view.names().size(); ++i)
    if (v.view.rects()[i].bottom() > VillageView::HEIGHT - 100 &&
        v.view.rects()[i].bottom() <= VillageView::HEIGHT - 44)
      row.push_back(v.view.rects()[i]);
  ASSERT_EQ(row.size(), 4u);
  std::sort(row.begin(), row.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
  auto tube = [&](double x) {
    const double foot = Layout::road_y(0, x, 390, VillageView::HEIGHT) - Layout::ROAD_HALF - 1;
    return img.pixelColor(int(std::lround(x * 3)), int(std::lround((foot - 12) * 3)));
  };
  const QColor left = tube((row[0].right() + row[1].left()) / 2),
               right = tube((row[2].right() + row[3].left()) / 2);
  EXPECT_LT(dist(left, QColor("#FF5FD2")), 60) << left.name().toStdString();
  EXPECT_LT(dist(right, QColor("#5FE6FF")), 60) << right.name().toStdString();
  // No lamp in the gap between the second and third items.
  EXPECT_GT(dist(tube((row[1].right() + row[2].left()) / 2), QColor("#5FE6FF")), 100);
}

TEST(VillageView, AnimalCrossesFor86SecondsOf170) {
  Village v(390);
  int shown = 0;
  for (int k = 0; k < 340; ++k) shown += v.view.animal_foot(0.25 + 0.5 * k).has_value();
  EXPECT_EQ(shown * 0.5, 86);
  // Even cycles cross left to right, odd ones back.
  EXPECT_LT(v.view.animal_foot(10)->x(), v.view.animal_foot(20)->x());
  EXPECT_GT(v.view.animal_foot(180)->x(), v.view.animal_foot(190)->x());
  v.calm();
  EXPECT_FALSE(v.view.animal_foot(10).has_value());
}

TEST(VillageView, ChristmasAndWinter) {
  // At this time the first bulb of every string is fully on and the animal is
  // well inside the picture.
  const double t = M_PI / 6 + 22 * M_PI / 3;
  auto shot = [&](const char* scenery, Village& v) {
    v.game.entitlements[std::string(Products::WINTER)] = "gems";
    v.game.entitlements[std::string(Products::XMAS)] = "gems";
    v.game.settings["scenery"] = scenery;
    v.feed();
    v.view.set_time(t);
    return v.paint(3);
  };
  Village xv, wv;
  const QImage xmas = shot("christmas", xv), winter = shot("winter", wv);
  ASSERT_EQ(xv.view.names().size(), 1u);  // the house alone
  const QRectF house = xv.view.rects()[0];
  const QPointF bulb(house.left() + 0.1 * house.width(), house.top() + 0.42 * house.height());
  auto at = [](const QImage& img, QPointF p) { return img.pixelColor(int(p.x() * 3), int(p.y() * 3)); };
  EXPECT_LT(dist(at(xmas, bulb), QColor("#FF5A5A")), 30);
  EXPECT_GT(dist(at(winter, bulb), QColor("#FF5A5A")), 60);
  // The snowman's carrot.
  const QPointF nose(22 + 1.1, VillageView::HEIGHT - 4 - 11.05);
  EXPECT_LT(dist(at(xmas, nose), QColor("#F0903A")), 60);
  EXPECT_GT(dist(at(winter, nose), QColor("#F0903A")), 100);
  // The reindeer's red nose, facing right in the first cycle.
  const QPointF foot = *xv.view.animal_foot(t);
  EXPECT_LT(dist(at(xmas, foot + QPointF(8.2, -13.2)), QColor("#E8323A")), 40);
  EXPECT_GT(dist(at(winter, foot + QPointF(8.2, -13.2)), QColor("#E8323A")), 100);
  // Snow in both: the lawn takes the snow colour.
  const QPointF lawn(300, VillageView::HEIGHT - 130);
  EXPECT_LT(dist(at(xmas, lawn), Art::SNOW_DAY), 30);
  EXPECT_LT(dist(at(winter, lawn), Art::SNOW_DAY), 30);
}

namespace {

// A paint device that records whether any coordinate it was given was not a number.
class FiniteEngine : public QPaintEngine {
 public:
  bool bad = false;
  int calls = 0;
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& s) override {
    if (s.state() & DirtyTransform) check(s.transform().map(QPointF(1, 1)));
  }
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { check(r); }
  void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    check(r);
  }
  void drawPath(const QPainterPath& path) override { check(path.boundingRect()); }
  void drawPolygon(const QPointF* pts, int n, PolygonDrawMode) override {
    for (int i = 0; i < n; ++i) check(pts[i]);
  }
  void drawRects(const QRectF* rects, int n) override {
    for (int i = 0; i < n; ++i) check(rects[i]);
  }
  void drawEllipse(const QRectF& r) override { check(r); }
  void drawLines(const QLineF* lines, int n) override {
    for (int i = 0; i < n; ++i) check(lines[i].p1()), check(lines[i].p2());
  }
  void drawTextItem(const QPointF& p, const QTextItem&) override { check(p); }
  Type type() const override { return User; }

 private:
  void check(QPointF p) {
    ++calls;
    bad = bad || !std::isfinite(p.x()) || !std::isfinite(p.y());
  }
  void check(const QRectF& r) {
    check(r.topLeft());
    check(r.bottomRight());
  }
};

class FiniteDevice : public QPaintDevice {
 public:
  explicit FiniteDevice(int w) : w_(w) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable FiniteEngine engine;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return std::max(1, w_);
      case PdmHeight:
        return VillageView::HEIGHT;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 0;
      default:
        return std::max(1, w_);
    }
  }

 private:
  int w_;
};

}  // namespace

TEST(VillageView, NarrowViewsPaintWithFiniteCoordinates) {
  for (int width : {0, 1, 16, 60, 99, 100, 390}) {
    Village v(width);
    v.villagers(3);
    for (auto& b : v.game.buildings) b = 7;
    v.game.entitlements[std::string(Products::XMAS)] = "gems";
    v.game.settings["scenery"] = "christmas";
    for (const char* a : {"full_house", "architect", "age_9"}) v.game.achievements[a] = 1;
    v.night();
    v.feed();
    v.view.set_time(41);
    v.view.surprise() = SurpriseVisit{"bard", 30, 1, 15};
    FiniteDevice dev(width);
    {
      QPainter p(&dev);
      v.view.paint_frame(p);
    }
    EXPECT_FALSE(dev.engine.bad) << "width " << width;
    if (width > 0) {
      EXPECT_GT(dev.engine.calls, 0) << "width " << width;
    }
    // Below 100 px nothing is laid out: no buildings, no walkers.
    if (width < 100) {
      EXPECT_TRUE(v.view.names().empty()) << "width " << width;
    }
    v.paint();  // and on the raster engine too
  }
}

TEST(VillageView, ChimneySmokeMakesItsStampsInItsFirstRise) {
  // A puff's stamp depends on where it falls in the pixel grid: after one rise
  // of every puff, the smoke of an idle village makes no more pictures.
  Village v(390);
  for (const char* b : {"tavern", "forge"}) v.game.buildings[size_t(idx(b))] = 3;
  v.feed();
  // At 100 s the animal has crossed the road and is away till 170 s.
  const double rise = 1 / 0.35;  // a puff's whole climb, s
  for (double t = 100; t < 100 + rise; t += 1.0 / 15) {
    v.view.set_time(t);
    v.paint(3);
  }
  const int made = v.view.copies_made();
  for (double t = 100 + rise; t < 100 + 6 * rise; t += 1.0 / 15) {
    v.view.set_time(t);
    v.paint(3);
  }
  EXPECT_EQ(v.view.copies_made(), made);
}

TEST(VillageView, RedrawThatChangesNothingMakesNoCopies) {
  Village v(412);
  v.villagers(3);
  for (auto& b : v.game.buildings) b = 7;
  v.feed();
  v.view.set_time(12);
  v.paint(3);
  const int layouts = v.view.layouts(), copies = v.view.copies_made();
  const int passes = v.view.scene_passes();
  const QImage first = v.paint(3);
  const QImage again = v.paint(3);
  EXPECT_EQ(first, again);
  EXPECT_EQ(v.view.layouts(), layouts);
  EXPECT_EQ(v.view.copies_made(), copies);
  EXPECT_EQ(v.view.scene_passes(), passes);  // the kept picture, copied
  // The clock moved on: only the moving parts are painted again.
  const int whole = v.view.whole_passes();
  v.view.set_time(12 + VillageView::REDRAW_STEP);
  EXPECT_NE(v.paint(3), first);
  EXPECT_EQ(v.view.scene_passes(), passes + 1);
  EXPECT_EQ(v.view.whole_passes(), whole);
  // A change of the feed lays out again, once.
  v.game.buildings[size_t(idx("forge"))] = 8;
  v.feed();
  v.paint(3);
  v.paint(3);
  EXPECT_EQ(v.view.layouts(), layouts + 1);
}

TEST(VillageView, PartRepaintsMatchWholePictures) {
  // The kept picture is repainted only where something moved, and the ground
  // layer only where a rise moved a path; at every step both must equal those
  // painted whole, or a moving part left a trail.
  struct Case {
    const char* name;
    double dpr;
    bool night, trophies;
    const char* visitor;
    bool rise;
    int villagers, steps, age = 0;
  };
  const Case cases[] = {
      {"busy day, a bard walking in", 3, false, false, "bard", false, 3, 40},
      {"night lamps and lanterns", 3, true, true, "bard", false, 3, 30},
      {"a new game", 3, false, false, "bard", false, 1, 30},
      {"level rises under a drone, timers running", 1, false, true, "drone", true, 3, 30},
      {"level rises by night at a phone's ratio", 3, true, true, "bard", true, 3, 30},
      // Each age has its own animal, and the visitor may be one too, larger.
      {"a dog and a visiting dog by day", 3, false, false, "animal", false, 3, 30, 4},
      {"a robot dog visiting under neon", 3, true, false, "animal", false, 3, 30, 8},
      {"a rover by orb light, a cart coming", 1, true, false, "cart", false, 3, 30, 9},
  };
  // Each grows a building: in front, beside the pond, in the back row between lamps.
  const char* risers[] = {"sawmill", "dock", "tavern", "kitchen", "farmstead"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Village v(412);
    v.game.age = c.age;
    v.villagers(c.villagers);
    if (c.villagers > 1)
      for (auto& b : v.game.buildings) b = 6;
    if (c.trophies)
      for (const char* a : {"full_house", "architect", "age_9"}) v.game.achievements[a] = 1;
    if (c.night) v.night();
    v.feed();
    v.view.set_time(10);
    v.view.surprise() = SurpriseVisit{c.visitor, 30, -1, 30};
    if (c.dpr == 1) v.show();
    v.paint(c.dpr);
    int risen = 0;  // passes with a celebration on show
    for (int step = 0; step < c.steps; ++step) {
      // A long gap now and then: the parts jump rather than creep.
      const double dt = step % 10 == 9 ? 1.3 : VillageView::REDRAW_STEP;
      if (c.rise && step % 6 == 3) {
        v.game.buildings[size_t(idx(risers[size_t(step / 6) % std::size(risers)]))] += 1;
        v.feed();
      }
      if (c.dpr == 1) {
        v.view.advance(dt);
      } else {
        v.view.set_time(v.view.time() + dt);
      }
      v.view.surprise()->left -= dt;
      const QImage kept = v.paint(c.dpr);
      risen += v.view.celebrations() > 0;
      v.view.forget_layers();
      const QImage whole = v.paint(c.dpr);
      int off = 0;
      for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) off += kept.pixel(x, y) != whole.pixel(x, y);
      ASSERT_EQ(off, 0) << "step " << step << " at " << v.view.time();
    }
    if (c.rise) {
      EXPECT_GT(risen, 0);
    }
    v.view.hide();
  }
}

TEST(VillageView, TapsReportTheirTarget) {
  Village v;
  for (auto& b : v.game.buildings) b = 7;
  v.feed();
  v.show();
  v.paint();
  std::vector<VillageTarget> taps;
  int visitors = 0;
  QObject::connect(&v.view, &VillageView::target_tapped, [&](const VillageTarget& t) { taps.push_back(t); });
  QObject::connect(&v.view, &VillageView::visitor_tapped, [&] { ++visitors; });
  // Off at creation: presses pass through to the owner.
  EXPECT_TRUE(v.view.testAttribute(Qt::WA_TransparentForMouseEvents));
  v.view.set_taps_enabled(true);
  const size_t last = v.view.names().size() - 1;
  const QPoint on = v.view.rects()[last].center().toPoint();
  const std::string front = v.view.names()[last].substr(v.view.names()[last].find('_') + 1);
  QTest::mouseClick(&v.view, Qt::LeftButton, {}, on);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].building, front);
  EXPECT_EQ(v.view.pressed(), "");  // the release clears the highlight
  // A press that strays more than 10 px is a drag, even when it comes back.
  QTest::mousePress(&v.view, Qt::LeftButton, {}, on);
  EXPECT_EQ(v.view.pressed(), "stone_" + front);
  QTest::mouseMove(&v.view, on + QPoint(11, 0));
  EXPECT_EQ(v.view.pressed(), "");
  QTest::mouseMove(&v.view, on);
  QTest::mouseRelease(&v.view, Qt::LeftButton, {}, on);
  EXPECT_EQ(taps.size(), 1u);
  // A tap on the visitor catches it instead.
  v.view.surprise() = SurpriseVisit{"bard", 30, 1, 15};
  QTest::mouseClick(&v.view, Qt::LeftButton, {}, (v.view.surprise_point() + QPointF(0, -20)).toPoint());
  EXPECT_EQ(visitors, 1);
  EXPECT_EQ(taps.size(), 1u);
  v.view.hide();
}

TEST(VillageView, DrawsWhatThePageHandsIt) {
  // The game drawn is the one given at the last feed; the seasons and the motion
  // come from the page's inputs, whatever the game's own settings say.
  Village v;
  GameState other;
  other.age = 4;
  v.view.set_state(other, v.inputs());
  EXPECT_EQ(&v.view.state(), &other);
  Art::SceneInputs snowy = v.inputs();
  snowy.winter = true;
  v.view.set_game(other, snowy);
  QImage img(390, VillageView::HEIGHT, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&img);
    v.view.paint_frame(p);
  }
  EXPECT_EQ(v.view.layout_mark().substr(0, v.view.layout_mark().find('|')), std::string(Eras::ERAS[4].id));
  const QPointF lawn(300, VillageView::HEIGHT - 130);
  EXPECT_LT(dist(img.pixelColor(lawn.toPoint()), Art::SNOW_DAY), 30);
  // Reduced motion from the inputs holds the animal back.
  Art::SceneInputs still = v.inputs();
  still.calm = true;
  v.view.set_game(other, still);
  EXPECT_FALSE(v.view.animal_foot(10).has_value());
}

TEST(VillageView, AWidgetGrabShowsThePictureWhereTheViewStands) {
  // A grab paints through a redirected painter (the page's entrance snapshot,
  // the debug screenshot): the blitted layers must follow its offset.
  Village v(366);
  v.villagers(3);
  for (auto& b : v.game.buildings) b = 6;
  v.feed();
  v.view.set_time(12);
  const QImage direct = v.paint(1).convertToFormat(QImage::Format_RGB32);
  QWidget host;
  host.resize(400, VillageView::HEIGHT + 80);
  v.view.setParent(&host);
  v.view.move(10, 60);
  const QImage grabbed = host.grab()
                             .toImage()
                             .copy(QRect(10, 60, 366, VillageView::HEIGHT))
                             .convertToFormat(QImage::Format_RGB32);
  v.view.setParent(nullptr);
  ASSERT_EQ(grabbed.size(), direct.size());
  int off = 0;
  for (int y = 0; y < direct.height(); ++y)
    for (int x = 0; x < direct.width(); ++x)
      if (dist(direct.pixelColor(x, y), grabbed.pixelColor(x, y)) > 24) ++off;
  EXPECT_LT(off, direct.width() * direct.height() / 100) << off << " pixels differ";
}
