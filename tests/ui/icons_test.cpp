// Icons: the ink switch, the caches per size and ink, re-inking after a
// palette change, and picture files that override the drawings.

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "app_env.hpp"
#include "core/eras.hpp"
#include "ui/icons.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

// Steers the shared UI theme and inspects the pixmaps that come back, by size, by pixel and by
// cache key. Icons take their ink from the current palette, so tests that depend on it build one
// first, and a later test must not count on the palette left behind. Equal cache keys show that
// the same cached pixmap was returned, and different keys that it was not. The application these
// pixmaps need comes from the global test environment.
void palette_with_bg(const char* bg) {
  UiTheme::build(UiTheme::PaletteColours{{"bg", bg}, {"panel", bg}, {"text", "#F0E0D0"}});
}

// The limit itself belongs to the light ink: at exactly 0.4 the palette's text colour is used, and
// 103/255, about 0.404, already gives the dark one.
TEST(Icons, InkSwitchesAtLuminanceFourTenths) {
  palette_with_bg("#666666");  // 102/255: luminance exactly 0.4
  EXPECT_EQ(Icons::ink(), QColor("#F0E0D0"));
  palette_with_bg("#676767");  // just above
  EXPECT_EQ(Icons::ink(), QColor(Icons::INK));
  UiTheme::P = ThemeColours{};  // before any build: white bg, so the dark ink
  EXPECT_EQ(Icons::ink(), QColor(Icons::INK));
}

TEST(Icons, EveryShapeDrawsAndUnknownIdsDrawIdle) {
  UiTheme::build(Eras::ERAS[0].palette);
  // Adding or removing a shape means changing this count too.
  EXPECT_EQ(Icons::SHAPES.size(), 34u);
  for (const auto& s : Icons::SHAPES) {
    const QImage img = Icons::tex(QString::fromUtf8(s.id.data(), s.id.size()), 24).toImage();
    int inked = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) inked += qAlpha(img.pixel(x, y)) > 0;
    // At 24 the image is 48 by 48, or 2304 pixels, so 40 only rules out a blank or nearly blank
    // drawing.
    EXPECT_GT(inked, 40) << s.id;
  }
  EXPECT_EQ(Icons::tex("no_such_icon", 24).toImage(), Icons::tex("idle", 24).toImage());
  EXPECT_EQ(Icons::trait_icon("night_owl"), "moon");
  EXPECT_EQ(Icons::trait_icon("unknown_trait"), "star");
}

// Pixel width is shown size times ratio: 24 at 2 gives 48, at 3 gives 72, at 2.625 gives 63. The
// shown size stays 24, and the ratio must be part of what the cache tells apart.
TEST(Icons, TexturesAreTwiceTheirShownSizeAndCachedPerSize) {
  UiTheme::build(Eras::ERAS[0].palette);
  const QPixmap a = Icons::tex("gold", 24), b = Icons::tex("gold", 32);
  EXPECT_EQ(a.width(), 48);
  EXPECT_EQ(b.width(), 64);
  EXPECT_EQ(a.deviceIndependentSize().toSize(), QSize(24, 24));
  EXPECT_EQ(Icons::tex("gold", 24).cacheKey(), a.cacheKey());
  // On a denser screen the icon is drawn at that screen's ratio, as crisp as the text.
  const QPixmap crisp = Icons::tex_at("gold", 24, 3);
  EXPECT_EQ(crisp.width(), 72);
  EXPECT_EQ(crisp.deviceIndependentSize().toSize(), QSize(24, 24));
  EXPECT_NE(crisp.cacheKey(), a.cacheKey());
  EXPECT_EQ(Icons::tex_at("gold", 24, 3).cacheKey(), crisp.cacheKey());
  EXPECT_EQ(Icons::tex_at("gold", 24, 2.625).width(), 63);
  EXPECT_GE(Icons::ratio(), 2.0);
}

TEST(Icons, RefreshAllReinksTaggedIconsOnly) {
  UiTheme::build(Eras::ERAS[3].palette);
  QWidget root;
  IconView* tagged = Icons::rect("bell", 24);
  tagged->setParent(&root);
  auto* untagged = new IconView("bell", 24, &root);
  untagged->set_pixmap(Icons::tex("bell", 24));
  // An invalid QVariant removes the dynamic property, so refresh_all finds no icon id here and
  // must leave the old pixmap in place.
  untagged->setProperty("icon_id", QVariant());
  auto* button = new QPushButton(&root);
  Icons::tag(button, "gear", 20);
  const qint64 light_key = tagged->pixmap().cacheKey();
  UiTheme::build(Eras::ERAS[3].dark);
  Icons::refresh_all(&root);
  EXPECT_NE(tagged->pixmap().cacheKey(), light_key);
  EXPECT_EQ(tagged->pixmap().cacheKey(), Icons::tex("bell", 24).cacheKey());
  EXPECT_EQ(untagged->pixmap().cacheKey(), light_key);
  // Compared by pixels, because a pixmap obtained through QIcon need not keep the cache key of its
  // source.
  EXPECT_EQ(button->icon().pixmap(QSize(20, 20), 2.0).toImage(), Icons::tex("gear", 20).toImage());
}

TEST(Icons, PictureFileOverridesAndKeepsItsProportions) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage wide(40, 20, QImage::Format_ARGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(dir.filePath("icon_gold.png")));
  const QString old = Icons::raster_dir();
  Icons::set_raster_dir(dir.path());
  const QImage img = Icons::tex("gold", 16).toImage();
  // The directory is shared by all icons, so it is put back before the first check that could end
  // the test early.
  Icons::set_raster_dir(old);
  // The 40 by 20 picture is scaled by 0.8 to 32 by 16 and centred, filling rows 8 to 23. Rows 2
  // and 29 therefore lie in the margins and row 16 in the picture.
  ASSERT_EQ(img.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(img.pixel(16, 2)), 0);           // transparent margin above
  EXPECT_EQ(qAlpha(img.pixel(16, 29)), 0);          // and below
  EXPECT_EQ(QColor(img.pixel(16, 16)).red(), 255);  // the picture, centred
  EXPECT_EQ(qAlpha(img.pixel(1, 16)), 255);         // full width
}

}  // namespace
}  // namespace tarrowen
