// The road of ages: its geometry without a display, its redraw pace, and its
// redraws of the bobbing shrine alone over still layers drawn once.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "pages/ages/ages_page.hpp"
#include "pages/ages/journey_card.hpp"
#include "pages/ages/road_of_ages.hpp"
#include "pages/ages_rig.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using namespace RoadGeometry;

TEST(RoadOfAges, StationsSpreadEvenlyWithTwentyPixelMargins) {
  EXPECT_DOUBLE_EQ(station_x(0, 10, 340), 20.0);
  EXPECT_DOUBLE_EQ(station_x(9, 10, 340), 320.0);
  EXPECT_DOUBLE_EQ(station_x(3, 10, 340), 120.0);
  // The wave: 16 px above the bottom at the left edge, 6 px either way.
  EXPECT_DOUBLE_EQ(road_y(0, 340, 86), 70.0);
  EXPECT_NEAR(road_y(340.0 / 6.0, 340, 86), 64.0, 1e-9);
  EXPECT_DOUBLE_EQ(foot(0, 10, 340, 86).y(), road_y(20, 340, 86) + 3.0);
}

TEST(RoadOfAges, TheWalkedPartEndsAtTheCurrentStation) {
  const auto pts = road(340, 86);
  ASSERT_EQ(pts.size(), size_t(ROAD_POINTS));
  EXPECT_DOUBLE_EQ(pts.front().x(), 8.0);
  EXPECT_DOUBLE_EQ(pts.back().x(), 332.0);
  // In the Stone Age only the short stretch left of the first station.
  const auto stone = walked(pts, station_x(0, 10, 340));
  EXPECT_EQ(stone.size(), 2u);
  for (const QPointF& p : walked(pts, station_x(5, 10, 340))) EXPECT_LE(p.x(), station_x(5, 10, 340));
  EXPECT_EQ(walked(pts, station_x(9, 10, 340)).size(), pts.size() - 2);
}

TEST(RoadOfAges, TheFlagStaysInsideTheStrip) {
  const double w = 340;
  // Over the last station a wide flag is pulled left to end 2 px inside the right edge.
  const QRectF last = flag_rect(station_x(9, 10, w), 20, 60, w);
  EXPECT_DOUBLE_EQ(last.right(), w - 2.0);
  EXPECT_DOUBLE_EQ(last.top(), 19.0);
  EXPECT_DOUBLE_EQ(last.height(), 14.0);
  // Elsewhere it starts at its pole; never left of 2 px.
  EXPECT_DOUBLE_EQ(flag_rect(station_x(4, 10, w), 20, 60, w).left(), station_x(4, 10, w));
  EXPECT_DOUBLE_EQ(flag_rect(0, 20, 60, w).left(), 2.0);
}

TEST(RoadOfAges, TheHaloStaysRoundInsideTheStrip) {
  const double w = 340;
  EXPECT_DOUBLE_EQ(halo_radius(48, station_x(4, 10, w), w), 48 * 0.6);
  EXPECT_DOUBLE_EQ(halo_radius(48, station_x(0, 10, w), w), 20.0);  // the first station's margin
  EXPECT_DOUBLE_EQ(halo_radius(48, station_x(9, 10, w), w), 20.0);
  EXPECT_DOUBLE_EQ(halo_radius(48, 400, w), 0.0);
}

TEST(RoadOfAges, SilhouettesKeepTheShapeInOneInkThatShowsOnTheCard) {
  test::app();
  QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  img.setPixelColor(1, 1, QColor(200, 100, 50));
  UiTheme::install(UiTheme::build(Eras::ERAS[0].palette));
  EXPECT_EQ(silhouette_ink(0.4), QColor(0, 0, 0, 102));
  const QImage shape = silhouette(img, silhouette_ink(0.4));
  EXPECT_EQ(shape.pixelColor(1, 1), QColor(0, 0, 0, 102));
  EXPECT_EQ(shape.pixelColor(2, 2).alpha(), 0);
  // On a dark card black would vanish: the text colour takes its place.
  UiTheme::install(UiTheme::build(Eras::ERAS[0].dark));
  const QColor ink = silhouette_ink(0.4);
  EXPECT_EQ(ink.rgb(), UiTheme::P.text.rgb());
  EXPECT_EQ(ink.alpha(), 102);
}

TEST(RoadOfAges, RedrawsAtMostFifteenTimesASecondAndOnceASecondWhenCalm) {
  test::AgesRig rig("road_pace");
  AgesRoad road(rig.gm);
  road.tick(0.5);
  EXPECT_EQ(road.redraws(), 0);  // not on screen
  road.resize(340, 86);
  road.show();
  for (int i = 0; i < 30; ++i) road.tick(1.0 / 30);
  EXPECT_GE(road.redraws(), 14);
  EXPECT_LE(road.redraws(), 16);
  EXPECT_NEAR(road.time(), 1.0, 1e-9);
  rig.gm.state.settings["reduce_motion"] = true;
  const int before = road.redraws();
  for (int i = 0; i < 60; ++i) road.tick(1.0 / 30);
  EXPECT_EQ(road.redraws() - before, 2);
  EXPECT_NEAR(road.time(), 1.0, 1e-9);  // the clock stands still
  // It paints without a fault in every age, the last one with its flag over the current shrine.
  for (int age = 0; age < 10; ++age) {
    rig.gm.state.age = age;
    road.grab();
  }
}

// The card at a phone's pixel ratio, `region` alone (in the card's units) painted over `onto`.
QImage draw(QWidget& card, QImage onto, const QRegion& region = {}) {
  if (onto.isNull()) {
    onto = QImage(card.size() * 3, QImage::Format_ARGB32_Premultiplied);
    onto.setDevicePixelRatio(3);
    onto.fill(Qt::white);
  }
  card.render(&onto, region.isEmpty() ? QPoint() : region.boundingRect().topLeft(), region);
  return onto;
}

TEST(RoadOfAges, AClockRedrawPaintsTheBobbingShrineOverLayersDrawnOnce) {
  test::AgesRig rig("road_layers");
  for (int age : {1, 4, 9}) {  // an early, a middle and the last station
    SCOPED_TRACE(age);
    rig.gm.state.age = age;
    rig.gm.state.monuments.clear();
    JourneyCard card(rig.gm);
    card.resize(358, card.sizeHint().height());
    card.show();
    AgesRoad& road = *card.road();
    const QImage first = draw(card, {});
    const int under = road.under_made(), over = road.over_made();
    EXPECT_EQ(under, 1);
    // Each step repaints only the shrine's band; painted over the last picture it gives a whole redraw.
    QImage shown = first;
    for (int i = 0; i < 6; ++i) {
      for (int f = 0; f < 4; ++f) road.tick(1.0 / 60);
      const QRect band = road.moving_rect().translated(road.pos());
      EXPECT_LT(band.width() * band.height(), road.width() * road.height() / 5);
      shown = draw(card, shown, band);
      ASSERT_EQ(shown, draw(card, {})) << "step " << i;
    }
    EXPECT_NE(shown, first);  // the shrine has moved
    EXPECT_EQ(road.under_made(), under);
    EXPECT_EQ(road.over_made(), over);
    // More crowns change the flag: the layer over the shrine only.
    ASSERT_GT(Prestige::crowns_needed(rig.gm.state), rig.gm.state.prestige_currency);
    rig.gm.state.prestige_currency += 1;
    draw(card, {});
    EXPECT_EQ(road.under_made(), under);
    EXPECT_EQ(road.over_made(), over + 1);
    // A raised monument adds a star under it: both.
    if (age > 0) {
      rig.gm.state.monuments.emplace_back(Eras::ERAS[0].id);
      draw(card, {});
      EXPECT_EQ(road.under_made(), under + 1);
    }
  }
}

TEST(RoadOfAges, TheClocksStandStillOutOfViewAndUnderASheet) {
  test::AgesRig rig("road_out_of_view");
  // Scrolled out of its viewport's view.
  QWidget viewport;
  viewport.resize(360, 200);
  JourneyCard card(rig.gm, &viewport);
  card.setGeometry(0, 400, 358, card.sizeHint().height());
  viewport.show();
  for (int i = 0; i < 30; ++i) card.road()->tick(1.0 / 30);
  EXPECT_EQ(card.road()->time(), 0.0);
  EXPECT_EQ(card.road()->redraws(), 0);
  card.move(0, 0);  // back in view
  for (int i = 0; i < 30; ++i) card.road()->tick(1.0 / 30);
  EXPECT_NEAR(card.road()->time(), 1.0, 1e-9);

  // The page moves its pictures on each frame, but not while a sheet lies over it.
  AgesPage page(rig.gm, rig.hud);
  page.resize(390, 2000);
  page.refresh(rig.gm.state);
  page.show();
  page.frame(0.5);
  EXPECT_NEAR(page.journey()->road()->time(), 0.5, 1e-9);
  rig.hud.busy = true;
  page.frame(0.5);
  EXPECT_NEAR(page.journey()->road()->time(), 0.5, 1e-9);
  rig.hud.busy = false;
  page.frame(0.5);
  EXPECT_NEAR(page.journey()->road()->time(), 1.0, 1e-9);
}

}  // namespace
}  // namespace tarrowen
