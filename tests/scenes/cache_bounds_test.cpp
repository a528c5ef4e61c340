// A long game through all ten ages at a phone's pixel ratio: a card of every class
// in each age painted as the Work page paints it, and every strip of the age asked
// for as the other pages ask for them. The image caches stay within their
// bounds, the age on show keeps its strips, and a strip dropped with a past age
// comes back as the same picture.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/art.hpp"
#include "scenes/job_scene/blit.hpp"
#include "scenes/job_scene/haze.hpp"
#include "scenes/job_scene/job_paint.hpp"
#include "scenes/village_sprites.hpp"
#include "scenes/vmeta.hpp"
#include "stage/job_stage.hpp"
#include "support/qt_app.hpp"

using namespace tarrowen;
using tarrowen::test::day_inputs;
using tarrowen::test::Stage;

namespace {

constexpr double RATIO = 3;
constexpr double CARD_W = 320, CARD_H = 104;

// One job card's strip, background and figure, as the Work page paints it.
void paint_card(const std::string& era, const std::string& cls, const std::string& job) {
  Stage st(job, era, cls);
  st.go("windup");
  JobLook look;
  look.scene = day_inputs();
  QImage img(int(CARD_W * RATIO), int(CARD_H * RATIO), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(RATIO);
  img.fill(Qt::transparent);
  QPainter p(&img);
  const JobBackdrop bg = JobPaint::background(p, QSizeF(CARD_W, CARD_H), *st.clock, look, RATIO);
  JobFigureCache figure;
  JobPaint::foreground(p, QSizeF(CARD_W, CARD_H), *st.clock, look, bg, figure);
}

// Every villager strip key of an age: each class, both sexes, every pose.
std::vector<std::string> strips_of(std::string_view era) {
  std::vector<std::string> out;
  const std::string head = "v_" + std::string(era) + "_";
  for (const auto& [key, row] : VMeta::META)
    if (key.starts_with(head)) out.push_back(key);
  std::sort(out.begin(), out.end());
  return out;
}

struct Peaks {
  size_t sprites = 0, tinted = 0, kept = 0, hazed = 0, layers = 0, village = 0;
};

class CacheBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    tarrowen::test::app();
    Art::reset_cache();
    JobPaint::clear_caches();
  }
  void TearDown() override {
    Art::keep_age("");
    Art::reset_cache();
    JobPaint::clear_caches();
  }

  void check_bounds(std::string_view where) {
    const Art::CacheUse use = Art::sprite_cache_use();
    EXPECT_LE(use.sprites, use.sprite_bound) << where;
    EXPECT_LE(use.tinted, use.tinted_bound) << where;
    EXPECT_LE(JobBlit::kept_bytes(), JobBlit::KEPT_BYTES) << where;
    EXPECT_LE(JobHaze::composed_bytes(), JobHaze::HAZED_BYTES) << where;
    EXPECT_LE(JobPaint::layer_bytes(), JobPaint::LAYER_BYTES) << where;
    EXPECT_LE(village.bytes(), VillageSprites::MOST_BYTES) << where;
    peaks.sprites = std::max(peaks.sprites, use.sprites);
    peaks.tinted = std::max(peaks.tinted, use.tinted);
    peaks.kept = std::max(peaks.kept, JobBlit::kept_bytes());
    peaks.hazed = std::max(peaks.hazed, JobHaze::composed_bytes());
    peaks.layers = std::max(peaks.layers, JobPaint::layer_bytes());
    peaks.village = std::max(peaks.village, village.bytes());
  }

  // The village view's walkers: frame 0 of each walk strip, at the view's size.
  void walk_in_village(const std::vector<std::string>& strips) {
    QImage img(int(CARD_W * RATIO), int(CARD_H * RATIO), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(RATIO);
    QPainter p(&img);
    for (const std::string& key : strips) {
      if (!key.ends_with("_walk")) continue;
      const QImage strip = Art::tex(key);
      const QRectF src = VMeta::frame_rect(VMeta::row(key), 0, strip.width(), strip.height());
      village.draw(p, key, QRectF(10, 10, src.width() * 0.4, src.height() * 0.4), Qt::white, 1, false, src);
    }
  }

  VillageSprites village;
  Peaks peaks;
};

}  // namespace

TEST_F(CacheBounds, TenAgesStayWithinTheBoundsAndKeepTheAgeOnShow) {
  const std::string first_key = "v_stone_knight_walk";
  const QImage first = Art::tex(first_key).copy();  // a deep copy: the cache may let its own go
  ASSERT_FALSE(first.isNull());

  for (const auto& age : Eras::ERAS) {
    const std::string era(age.id);
    Art::keep_age(era);
    // A screen of cards: every class, at jobs that move on with the ages.
    const auto screen = [&] {
      for (size_t c = 0; c < Defs::CLASSES.size(); ++c) {
        const size_t j = (c + size_t(&age - Eras::ERAS.data())) % Defs::JOBS.size();
        paint_card(era, std::string(Defs::CLASSES[c].id), std::string(Defs::JOBS[j].id));
      }
    };
    screen();
    check_bounds(era + " cards");
    const std::vector<std::string> strips = strips_of(era);
    ASSERT_EQ(strips.size(), Defs::CLASSES.size() * 2 * (Defs::JOBS.size() + 2)) << era;
    for (const std::string& key : strips) ASSERT_FALSE(Art::tex(key).isNull()) << key;
    walk_in_village(strips);
    check_bounds(era + " strips");

    // Every strip of the age on show is still there, and painting its cards again
    // finds them all without a single new search.
    for (const std::string& key : strips) EXPECT_TRUE(Art::holds(key)) << key;
    const int searches = Art::folder_searches();
    const int hazed = JobHaze::composed_count();
    screen();
    EXPECT_EQ(Art::folder_searches(), searches) << era;
    EXPECT_EQ(JobHaze::composed_count(), hazed) << era;
  }

  // The first ages' strips went to make room, the latest age's did not.
  EXPECT_FALSE(Art::holds(first_key));
  const std::string last(Eras::ERAS.back().id);
  for (const std::string& key : strips_of(last)) EXPECT_TRUE(Art::holds(key)) << key;
  // Asked for again, a dropped strip is the same picture.
  EXPECT_EQ(Art::tex(first_key), first);
  check_bounds("after the walk");

  RecordProperty("peak_sprite_mb", int(peaks.sprites >> 20));
  RecordProperty("peak_tinted_mb", int(peaks.tinted >> 20));
  RecordProperty("peak_kept_mb", int(peaks.kept >> 20));
  RecordProperty("peak_hazed_mb", int(peaks.hazed >> 20));
  RecordProperty("peak_layer_mb", int(peaks.layers >> 20));
  RecordProperty("peak_village_mb", int(peaks.village >> 20));
}
