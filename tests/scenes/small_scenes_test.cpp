// The era vignette and the monument preview.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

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

}  // namespace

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
