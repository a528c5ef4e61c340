// The figure painted straight into a strip's pixels against the raster engine's own
// painting of the same frames; the man and the woman of a class told apart.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "scenes/rig/figure.hpp"
#include "scenes/rig/poses.hpp"
#include "scenes/rig/strips.hpp"
#include "support/qt_app.hpp"

using namespace tarrowen;

namespace {

using tarrowen::test::app;

// One frame at strip scale into an image of `format`: premultiplied ARGB takes the
// direct painting, RGBA leaves everything to the raster engine. `mirror` paints it
// facing left, `clip` keeps it to the left part of the image.
QImage frame(QImage::Format format, const Rig::Pose& pose, const Rig::Look& look, bool mirror, bool clip) {
  QImage img(160, 200, format);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (clip) p.setClipRect(QRectF(0, 0, 84, 200));
  p.translate(80, 185);
  p.scale(mirror ? -2 : 2, -2);
  Rig::paint(p, pose, look);
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// Every kind of part the direct painting takes (limbs and handles, the shaded body and a
// hide hem, hats, tools, a rod, a flask, the mirrored opponent, a clipped frame, the
// sleeper turned on its back) matches the engine but for faint differences along edges.
TEST(Rig, DirectPaintingMatchesTheRasterEngine) {
  app();
  struct Case {
    const char* pose;
    int era;
    const char* cls;
    bool female, mirror, clip;
  };
  const Case cases[] = {
      {"woodcutter", 0, "ranger", false, false, false},
      {"miner", 3, "knight", true, false, false},
      {"fisher", 2, "bard", false, false, false},
      {"alchemist", 8, "mage", true, false, false},
      {"smith", 5, "artisan", false, false, true},
      {"farmer", 9, "ranger", true, false, false},
      {"walk", 6, "bard", true, false, false},
      {"sleep", 4, "mage", false, false, false},
      {"orc", 0, "", false, true, false},
  };
  for (const Case& c : cases) {
    const std::vector<Rig::Pose> poses = Rig::frames(c.pose);
    ASSERT_FALSE(poses.empty()) << c.pose;
    const Rig::Look look = std::string(c.pose) == "orc" ? Rig::orc_look() : Rig::look(c.era, c.cls, c.female);
    for (size_t f = 0; f < poses.size(); f += 3) {
      const QImage ours = frame(QImage::Format_ARGB32_Premultiplied, poses[f], look, c.mirror, c.clip);
      const QImage engine = frame(QImage::Format_RGBA8888_Premultiplied, poses[f], look, c.mirror, c.clip);
      long total = 0, far = 0, inked = 0;
      for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
          const QRgb a = ours.pixel(x, y), b = engine.pixel(x, y);
          const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
          total += d;
          far += d > 96;
          inked += qAlpha(b) > 0;
          if (c.clip && x >= 84) {
            EXPECT_EQ(qAlpha(a), 0) << c.pose << " paints outside its clip at " << x;
          }
        }
      const double mean = double(total) / double(ours.width() * ours.height());
      EXPECT_GT(inked, 2000) << c.pose;
      EXPECT_LT(mean, 0.6) << c.pose << " frame " << f;
      EXPECT_LT(double(far), 0.005 * double(inked)) << c.pose << " frame " << f;
    }
  }
}

// The man and the woman of every class stand apart in every age, helmeted or not:
// their outlines differ (hair, build, hem) and so do their faces and clothes. A ponytail
// alone, or a helmet that hides everything but the skin and hair colours, stays under
// these shares of the figure's pixels.
TEST(Rig, TheSexesOfAClassDifferInOutlineAndInside) {
  app();
  const char* classes[] = {"knight", "ranger", "mage", "artisan", "bard"};
  for (int era = 0; era <= 9; ++era)
    for (const char* cls : classes) {
      const QImage m = Rig::render(era, cls, false, "walk"), f = Rig::render(era, cls, true, "walk");
      ASSERT_EQ(m.size(), f.size()) << era << " " << cls;
      long outline = 0, inside = 0, inked = 0;
      for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
          const QRgb a = m.pixel(x, y), b = f.pixel(x, y);
          const bool ia = qAlpha(a) > 128, ib = qAlpha(b) > 128;
          inked += ia;
          outline += ia != ib;
          inside += ia && ib &&
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))}) > 48;
        }
      EXPECT_GT(double(outline), 0.08 * double(inked)) << "era " << era << " " << cls;
      EXPECT_GT(double(inside), 0.06 * double(inked)) << "era " << era << " " << cls;
    }
}
