// The era vignette (its picture, and its redraws of what moves over a still
// picture drawn once) and the monument preview.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "scenes/art.hpp"
#include "scenes/era_art.hpp"
#include "scenes/monument_preview.hpp"
#include "support/qt_app.hpp"

using namespace tarrowen;

namespace {

using tarrowen::test::app;

QImage vignette(const std::string& era, double t, const Art::ScenePalette& pal = {}) {
  QImage img(320, 190, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  EraArt::paint_scene(p, QSizeF(320, 190), era, t, false, QColor(Qt::magenta), pal);
  return img;
}

// The largest step of any channel between two pictures (256 when their sizes differ).
int largest_step(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      most = std::max({most, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                       std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
  }
  return most;
}

// What moves is painted afresh under a clip of a few rectangles, where Qt samples a scaled
// sprite by another path than unclipped: a step of one there, and never more.
constexpr int CLIP_STEP = 1;

// The widget, or `region` of it alone painted over `onto`, at a pixel ratio.
QImage shown(EraArt& art, double dpr, QImage onto = {}, const QRegion& region = {}) {
  if (onto.isNull()) {
    onto = QImage(art.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    onto.setDevicePixelRatio(dpr);
    onto.fill(Qt::transparent);
  }
  art.render(&onto, region.isEmpty() ? QPoint() : region.boundingRect().topLeft(), region);
  return onto;
}

// Pixels of a picture within a few steps of a colour.
int pixels_like(const QImage& img, const QColor& col, int slack = 10) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      n += std::abs(c.red() - col.red()) <= slack && std::abs(c.green() - col.green()) <= slack &&
           std::abs(c.blue() - col.blue()) <= slack;
    }
  return n;
}

}  // namespace

// A dark palette is a night sky for every age: the moon rises where the sun would, and
// no sun shows in it.
TEST(EraArt, ADarkPaletteShowsTheMoonNotTheSun) {
  app();
  Art::ScenePalette dark, light;
  dark.sky = QColor("#2B2E4A");
  dark.ground = QColor("#3E5A3A");
  light.sky = QColor("#E3EEF8");
  const QColor moon("#F2E3B0");
  for (const char* era : {"stone", "medieval", "modern"}) {
    SCOPED_TRACE(era);
    const QImage night = vignette(era, 5.5, dark), day = vignette(era, 5.5, light);
    EXPECT_TRUE(EraArt::dark_sky(era, dark));
    EXPECT_FALSE(EraArt::dark_sky(era, light));
    EXPECT_EQ(pixels_like(night, EraArt::SUN, 24), 0);
    EXPECT_GT(pixels_like(night, moon, 4), 200);
    // A crescent: the moon's lit edge on its left, the night sky where its right side is cut.
    const QPointF at(0.86 * 320, 40);
    EXPECT_EQ(night.pixelColor((at + QPointF(-16, 0)).toPoint()), moon);
    EXPECT_LT(Art::luminance(night.pixelColor((at + QPointF(8, -3)).toPoint())), 0.4);
    // By day the sun, and no moon.
    EXPECT_GT(pixels_like(day, EraArt::SUN, 24), 200);
    EXPECT_LT(pixels_like(day, moon, 4), 40);  // a few where the halo meets the sky
  }
}

TEST(EraArt, NightAgesAndPopIn) {
  app();
  EXPECT_TRUE(EraArt::night_era("cyber"));
  EXPECT_TRUE(EraArt::night_era("stellar"));
  EXPECT_FALSE(EraArt::night_era("modern"));
  // In a night age the sky is the fixed night colour whatever the palette.
  Art::ScenePalette white;
  white.sky = QColor("#FFFFFF");
  const QImage night = vignette("cyber", 5.5, white);
  const QColor top = night.pixelColor(160, 100);
  EXPECT_LT(Art::luminance(top), 0.2);
  // The corner colour is painted outside the rounded corners.
  EXPECT_EQ(night.pixelColor(0, 0), QColor(Qt::magenta));
  // At t = 0 nothing of the row shows; once popped, the row is drawn.
  const QImage early = vignette("medieval", 0), late = vignette("medieval", 1.5);
  int differ = 0;
  for (int x = 20; x < 300; x += 3) differ += early.pixel(x, 160) != late.pixel(x, 160);
  EXPECT_GT(differ, 10);
}

TEST(EraArt, TheWidgetShowsThePictureDrawnAfreshAtEveryMoment) {
  app();
  const Art::ScenePalette pal = Art::live_palette();
  EraArt art;
  art.resize(326, 150);
  art.set_corner_bg(QColor(Qt::magenta));
  art.show();
  for (const char* era : {"medieval", "industrial", "cyber", "stellar"}) {
    art.set_era(era);
    for (double t :
         {0.7, 2.6, 5.2, 7.1}) {  // opening, then settled: the rocket at rest, in flight, fading in
      SCOPED_TRACE(std::string(era) + " " + std::to_string(t));
      art.set_time(t);
      QImage direct(art.size() * 3, QImage::Format_ARGB32_Premultiplied);
      direct.setDevicePixelRatio(3);
      direct.fill(Qt::transparent);
      QPainter p(&direct);
      EraArt::paint_scene(p, art.size(), era, t, false, QColor(Qt::magenta), pal);
      p.end();
      EXPECT_LE(largest_step(shown(art, 3), direct), CLIP_STEP);
    }
  }
  // One still picture an age, whatever the clock; another colour round it draws another.
  const int made = art.stills_made();
  art.set_time(9.0);
  shown(art, 3);
  EXPECT_EQ(art.stills_made(), made);
  art.set_corner_bg(QColor(Qt::cyan));
  shown(art, 3);
  EXPECT_EQ(art.stills_made(), made + 1);
}

TEST(EraArt, OnceSettledOnlyWhatMovesIsRedrawn) {
  app();
  EraArt art;
  art.resize(326, 150);
  art.show();
  const QSizeF size = art.size();
  for (const char* era : {"medieval", "industrial", "cyber", "stellar"}) {
    SCOPED_TRACE(era);
    art.set_era(era);
    // What a step asks for, where things were and where they are, painted over the
    // picture before, makes the whole picture of the moment.
    double t = EraArt::SETTLED;
    art.set_time(t);
    QImage picture = shown(art, 1);
    double area = 0;
    for (int i = 0; i < 40; ++i, t += 0.17) {
      const QRegion asked = EraArt::moving(size, era, t, false) + EraArt::moving(size, era, t + 0.17, false);
      for (const QRect& r : asked) area += r.width() * r.height();
      art.set_time(t + 0.17);
      picture = shown(art, 1, picture, asked);
      ASSERT_LE(largest_step(picture, shown(art, 1)), CLIP_STEP) << "at " << t + 0.17;
    }
    // A small part of the picture on average (the rocket's column is the largest).
    EXPECT_LT(area / 40, size.width() * size.height() * 0.35);
  }
  // Before it settles everything moves; under reduced motion nothing does.
  EXPECT_EQ(EraArt::moving(size, "medieval", 1.0, false), QRegion(art.rect()));
  EXPECT_TRUE(EraArt::moving(size, "medieval", 5.0, true).isEmpty());
}

TEST(EraArt, TheClockStandsStillOutOfView) {
  app();
  QWidget viewport;
  viewport.resize(330, 160);
  auto* art = new EraArt(&viewport);
  art->setGeometry(0, 300, 326, 150);
  viewport.show();
  art->tick(0.5);
  EXPECT_EQ(art->time(), 0.0);
  art->move(0, 100);
  art->tick(0.5);
  EXPECT_EQ(art->time(), 0.5);
}

TEST(MonumentPreview, RedrawsOnlyOnAChange) {
  app();
  MonumentPreview m;
  EXPECT_EQ(m.era(), "");
  m.show_era("stone", false);
  m.show_era("stone", false);
  EXPECT_EQ(m.redraws(), 1);
  m.show_era("stone", true);
  m.show_era("bronze", true);
  EXPECT_EQ(m.redraws(), 3);
  // The faded monument is lighter on the page than the standing one.
  QImage faded(300, 84, QImage::Format_ARGB32_Premultiplied), full = faded;
  faded.fill(Qt::white);
  full.fill(Qt::white);
  {
    QPainter p(&faded);
    MonumentPreview::paint_scene(p, QSizeF(300, 84), "stone", false, Art::live_palette());
  }
  {
    QPainter p(&full);
    MonumentPreview::paint_scene(p, QSizeF(300, 84), "stone", true, Art::live_palette());
  }
  double lf = 0, ls = 0;
  for (int y = 10; y < 70; ++y) {
    lf += Art::luminance(faded.pixelColor(150, y));
    ls += Art::luminance(full.pixelColor(150, y));
  }
  EXPECT_GT(lf, ls);
}
