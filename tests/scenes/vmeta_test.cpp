// The strip table against the images it describes, and the rig's job-scene points.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <set>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/art.hpp"
#include "scenes/rig/poses.hpp"
#include "scenes/rig/strips.hpp"
#include "scenes/vmeta.hpp"
#include "support/qt_app.hpp"

using namespace tarrowen;

namespace {

using tarrowen::test::app;

// Any opaque pixel in a rectangle of the image.
bool inked(const QImage& img, const QRect& r) {
  const QImage argb = img.format() == QImage::Format_ARGB32_Premultiplied
                          ? img
                          : img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRect in = r.intersected(argb.rect());
  for (int y = in.top(); y <= in.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = in.left(); x <= in.right(); ++x)
      if (qAlpha(line[x]) > 0) return true;
  }
  return false;
}

}  // namespace

TEST(VMeta, TheGridIsComplete) {
  EXPECT_EQ(VMeta::META.size(), 1101u);
  EXPECT_TRUE(VMeta::has("v_stone_knight_walk"));
  EXPECT_TRUE(VMeta::has("v_stone_knight_f_walk"));
  EXPECT_TRUE(VMeta::has("v_stellar_bard_m_sleep"));
  EXPECT_TRUE(VMeta::has("v_orc"));
  EXPECT_FALSE(VMeta::has("v_stone_knight_m_walk"));  // the class's own letter
  EXPECT_FALSE(VMeta::has("v_stone_ranger_f_walk"));
  const StripMeta walk = VMeta::row("v_stone_knight_walk");
  EXPECT_EQ(walk.size(), 3u);
  EXPECT_EQ(walk.frames, 8);
  EXPECT_EQ(VMeta::row("v_stone_knight_sleep").frames, 1);
  EXPECT_EQ(VMeta::row("v_nothing").frames, 0);
  // Alchemist and cook rows hold the same shape of numbers; every long row has stride = width + 2.
  for (const auto& [key, row] : VMeta::META) {
    if (row.is_short()) continue;
    EXPECT_EQ(row.stride, row.frame_w + 2) << key;
    if (key.ends_with("_sleep")) {
      EXPECT_EQ(row.foot_x, row.frame_w) << key;
    }
  }
}

TEST(VMeta, FrameRectangles) {
  const StripMeta longrow{8, 96, 161, 193, 191};
  EXPECT_EQ(VMeta::frame_rect(longrow, 3, 1543, 190), QRectF(579, 0, 191, 190));
  EXPECT_EQ(VMeta::frame_rect(longrow, 9, 1543, 190), VMeta::frame_rect(longrow, 1, 1543, 190));
  const StripMeta walk{8, 40, 103, 0, 0};
  EXPECT_EQ(VMeta::frame_rect(walk, 2, 800, 110), QRectF(200, 0, 100, 110));  // width from the image
  const StripMeta sleep{1, 151, 54, 153, 151};
  EXPECT_EQ(VMeta::frame_rect(sleep, 5, 151, 60), VMeta::frame_rect(sleep, 0, 151, 60));
}

// Every row against the image it describes, for one figure of each pose in a few
// ages and both sexes: frame count, stride, image size, the gaps between frames,
// and a foot point inside the frame standing on the drawn figure.
TEST(VMeta, RowsMatchTheirImages) {
  app();
  std::vector<std::string> keys = {"v_orc"};
  for (const char* era : {"stone", "medieval", "stellar"})
    for (size_t c = 0; c < Defs::CLASSES.size(); ++c) {
      const std::string cls(Defs::CLASSES[c].id);
      const std::string other = Defs::CLASS_SEX[c] == "m" ? "f" : "m";
      for (const auto& j : Defs::JOBS)
        keys.push_back("v_" + std::string(era) + "_" + cls + "_" + std::string(j.id));
      keys.push_back("v_" + std::string(era) + "_" + cls + "_" + other + "_walk");
      keys.push_back("v_" + std::string(era) + "_" + cls + "_sleep");
    }
  for (const auto& key : keys) {
    const StripMeta row = VMeta::row(key);
    const QImage img = Art::tex(key);
    ASSERT_FALSE(img.isNull()) << key;
    ASSERT_GT(row.frames, 0) << key;
    int fw;
    if (row.is_short()) {
      ASSERT_EQ(img.width() % row.frames, 0) << key;
      fw = img.width() / row.frames;
    } else {
      fw = row.frame_w;
      EXPECT_EQ(img.width(), row.stride * (row.frames - 1) + row.frame_w) << key;
      for (int k = 1; k < row.frames; ++k)  // the two-pixel gaps stay empty
        EXPECT_FALSE(inked(img, QRect(k * row.stride - 2, 0, 2, img.height()))) << key << " gap " << k;
    }
    EXPECT_GE(row.foot_x, 0) << key;
    EXPECT_LE(row.foot_x, fw) << key;
    EXPECT_GT(row.foot_y, 0) << key;
    EXPECT_LE(row.foot_y, img.height()) << key;
    for (int k = 0; k < row.frames; ++k) {
      const QRectF src = VMeta::frame_rect(row, k, img.width(), img.height());
      // Something is drawn near the foot point of every frame.
      const int fx = int(src.left()) + std::min(row.foot_x, fw - 1);
      const QRect near(std::max(int(src.left()), fx - 12), std::max(0, row.foot_y - 14), 24, 14);
      EXPECT_TRUE(inked(img, near.intersected(src.toRect()))) << key << " frame " << k;
    }
  }
}

// Every figure lies whole inside its frames, in every age, class and sex: nothing is
// painted on a frame's outermost pixels, where a cut-off boot, hat, ponytail or lute
// would show. The fisher's rod alone runs to the top-right corner, as it is meant to.
TEST(VMeta, FiguresFitTheirFramesWhole) {
  app();
  // Standing, lying, the deepest lean back and forward (a chop) and the deepest crouch;
  // the fisher for its corner. The other work loops reach no further than these.
  const std::vector<std::string> poses = {"walk", "sleep", "woodcutter", "herbalist", "fisher"};
  for (const auto& age : Eras::ERAS)
    for (size_t c = 0; c < Defs::CLASSES.size(); ++c) {
      const std::string stem = "v_" + std::string(age.id) + "_" + std::string(Defs::CLASSES[c].id);
      const std::string other = stem + (Defs::CLASS_SEX[c] == "m" ? "_f" : "_m");
      for (const std::string& pose : poses)
        for (const std::string& fig : {stem, other}) {
          const std::string key = fig + "_" + pose;
          const StripMeta row = VMeta::row(key);
          const QImage img = Rig::strip_image(key);
          ASSERT_FALSE(img.isNull()) << key;
          const int fw = row.is_short() ? img.width() / row.frames : row.frame_w, h = img.height();
          const int stride = row.is_short() ? fw : row.stride;
          for (int k = 0; k < row.frames; ++k) {
            const int x0 = k * stride;
            EXPECT_FALSE(inked(img, QRect(x0, 0, 1, h))) << key << " frame " << k << " left edge";
            EXPECT_FALSE(inked(img, QRect(x0, h - 1, fw, 1))) << key << " frame " << k << " bottom edge";
            if (pose == "fisher") continue;
            EXPECT_FALSE(inked(img, QRect(x0 + fw - 1, 0, 1, h))) << key << " frame " << k << " right edge";
            EXPECT_FALSE(inked(img, QRect(x0, 0, fw, 1))) << key << " frame " << k << " top edge";
          }
        }
    }
}

TEST(Rig, ContactAndArcFollowTheSwing) {
  for (const char* job : {"woodcutter", "miner", "smith", "farmer", "fighter"}) {
    const auto c = Rig::contact(job);
    ASSERT_TRUE(c.has_value()) << job;
    EXPECT_GT(c->x(), 40) << job;  // the tool meets the work in front of the figure
    const auto a = Rig::arc(job);
    EXPECT_EQ(int(a.size()), Rig::impact(job) - 3) << job;
    // The trail starts behind or over the head and ends forward, before the contact.
    EXPECT_LT(a.front().x(), c->x()) << job;
    EXPECT_GT(a.front().y(), c->y()) << job;
  }
  EXPECT_EQ(Rig::impact("smith"), 5);
  EXPECT_EQ(Rig::impact("fighter"), 6);
  EXPECT_EQ(Rig::impact("woodcutter"), 7);
  EXPECT_FALSE(Rig::contact("fisher").has_value());
  EXPECT_FALSE(Rig::contact("").has_value());
  for (const char* job : {"herbalist", "cook", "alchemist"})
    EXPECT_TRUE(Rig::contact(job).has_value()) << job;
}

TEST(Rig, SwingsMoveTheWholeBodyAndEveryShownFrameReadsApart) {
  for (const char* job : {"woodcutter", "miner", "smith", "farmer", "fighter"}) {
    const std::vector<Rig::Pose> fr = Rig::frames(job);
    const int hit = Rig::impact(job);
    ASSERT_EQ(fr.size(), 8u) << job;
    // The weight sits back with the body leaning away at the top of the wind-up and
    // goes forward with the body leaning in at the blow.
    const Rig::Joints top = Rig::solve(fr[3]), blow = Rig::solve(fr[size_t(hit)]);
    EXPECT_LT(top.hip.x(), -1) << job;
    EXPECT_LT(top.neck.x(), top.hip.x()) << job;
    EXPECT_GT(blow.hip.x(), 2) << job;
    EXPECT_GT(blow.neck.x() - blow.hip.x(), 5) << job;
    // From the first rise to the impact, each frame puts the tool head somewhere else
    // (frame 0, the settle off the blow, passes back near the strike's path).
    for (int a = 1; a <= hit; ++a)
      for (int b = a + 1; b <= hit; ++b) {
        const QPointF d = Rig::solve(fr[size_t(a)]).tool_tip - Rig::solve(fr[size_t(b)]).tool_tip;
        EXPECT_GT(std::hypot(d.x(), d.y()), 6) << job << " frames " << a << " and " << b;
      }
    // Frame 0 follows the hold: the tool still near the work, on its way up.
    const auto dist = [&](int a) {
      const QPointF d = Rig::solve(fr[size_t(a)]).tool_tip - blow.tool_tip;
      return std::hypot(d.x(), d.y());
    };
    EXPECT_LT(dist(0), dist(1)) << job;
    EXPECT_GT(dist(0), 4) << job;
  }
}

TEST(Rig, FisherRodTipsReachTheFramesTopRightCorner) {
  // The rod works up and down over the loop: every tip stays inside the frame, and
  // the farthest reach right and up is one pixel in from the top-right corner.
  const StripMeta row = VMeta::row("v_stone_bard_fisher");
  double right = -1e9, high = -1e9;
  std::set<std::pair<int, int>> tips;
  for (int k = 0; k < 8; ++k) {
    const QPointF tip = Rig::rod_tip(k);  // from the foot point, y up
    const QPointF in_frame(row.foot_x + tip.x(), row.foot_y - tip.y());
    EXPECT_GE(in_frame.x(), 0) << k;
    EXPECT_LE(in_frame.x(), row.frame_w) << k;
    EXPECT_GE(in_frame.y(), 0) << k;
    right = std::max(right, in_frame.x());
    high = std::max(high, tip.y());
    tips.insert({int(std::lround(tip.x())), int(std::lround(tip.y()))});
  }
  EXPECT_NEAR(right, row.frame_w - 1, 1.5);
  EXPECT_NEAR(row.foot_y - high, 1, 1.5);
  EXPECT_GT(tips.size(), 4u);  // the tip moves with the rod
  EXPECT_EQ(Rig::rod_tip(9), Rig::rod_tip(1));
}
