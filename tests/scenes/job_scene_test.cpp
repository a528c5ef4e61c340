// The job strip's painting, offscreen: the contact point stays mid-scene at any
// width, the drone's laser colour by age, a hit looks the same at any redraw
// rate, missing props and zero widths, the haze cache, and the widget's intake.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "core/eras.hpp"
#include "scenes/art.hpp"
#include "scenes/job_scene.hpp"
#include "scenes/job_scene/blit.hpp"
#include "scenes/job_scene/fg.hpp"
#include "scenes/job_scene/haze.hpp"
#include "scenes/job_scene/job_paint.hpp"
#include "stage/job_stage.hpp"
#include "support/qt_app.hpp"

using namespace tarrowen;
using tarrowen::test::day_inputs;
using tarrowen::test::Stage;

namespace {

JobLook day_look() {
  JobLook look;
  look.scene = day_inputs();
  return look;
}

JobLook night_look() {
  JobLook look;
  look.scene.palette.sky = QColor("#1E2436");
  look.scene.palette.ground = QColor("#2F4A3A");
  look.scene.palette.panel = QColor("#2A2F3A");
  return look;
}

// The background alone of a strip 360 scene pixels wide, at ratio 1.
QImage landscape(Stage& st, const JobLook& look, JobBackdrop* out = nullptr) {
  QImage img(360, 104, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  const JobBackdrop bg = JobPaint::background(p, QSizeF(360, 104), *st.clock, look, 1);
  if (out) *out = bg;
  return img;
}

struct Shot {
  QImage img;
  JobMarks marks;
};

// The foreground alone (transparent behind) of a strip, `w` scene pixels wide.
Shot foreground(Stage& st, double w, const JobLook& look = day_look(), JobFigureCache* cache = nullptr) {
  JobFigureCache own;
  QImage bgimg(int(w), 104, QImage::Format_ARGB32_Premultiplied);
  QPainter bp(&bgimg);
  const JobBackdrop bg = JobPaint::background(bp, QSizeF(w, 104), *st.clock, look, 1);
  bp.end();
  Shot s;
  s.img = QImage(int(w), 104, QImage::Format_ARGB32_Premultiplied);
  s.img.fill(Qt::transparent);
  QPainter p(&s.img);
  s.marks = JobPaint::foreground(p, QSizeF(w, 104), *st.clock, look, bg, cache ? *cache : own);
  st.clock->set_marks(s.marks);
  return s;
}

}  // namespace

TEST(JobScenePaint, ContactStaysMidSceneAtAnyWidth) {
  for (const char* job :
       {"woodcutter", "miner", "smith", "farmer", "fighter", "herbalist", "cook", "alchemist"}) {
    Stage a(job), b(job);
    a.go("windup");
    b.go("windup");
    const Shot wide = foreground(a, 430), narrow = foreground(b, 300);
    EXPECT_NEAR(wide.marks.contact.x() * JobPaint::SCALE - 215,
                narrow.marks.contact.x() * JobPaint::SCALE - 150, 1e-9)
        << job;
    EXPECT_DOUBLE_EQ(wide.marks.contact.y(), narrow.marks.contact.y()) << job;
    // The figure keeps its size: the same pixels, moved by the difference of the middles.
    ASSERT_TRUE(wide.marks.laser_at && narrow.marks.laser_at) << job;
    EXPECT_NEAR(wide.marks.laser_at->x() - narrow.marks.laser_at->x(), (430 - 300) / 2 / JobPaint::SCALE,
                1e-9);
  }
}

TEST(JobScenePaint, DroneLaserByAge) {
  // Samples along the beam between the drone's muzzle and the rock, above the rock.
  const auto beam = [](const char* era) {
    Stage st("miner", era);
    st.go("windup");
    st.wrap();
    while (st.clock->hit() < 0) st.run(1 / 60.0);
    st.run(0.02);
    const Shot s = foreground(st, 360);
    const double w = 360 / JobPaint::SCALE, g = 90 / JobPaint::SCALE;
    const double x = w / 2 - JobPaint::contact("miner")->x();
    const QPointF muzzle(x + 30, g - 52 + 3 * std::sin(3 * st.clock->time()) + 3.5 - 2 * 0);
    const QPointF target = *s.marks.laser_at;
    int pink = 0, cyan = 0, clear = 0;
    for (double k = 0.15; k <= 0.45; k += 0.05) {
      const QPointF q = (muzzle + (target - muzzle) * k) * JobPaint::SCALE;
      const QColor c = s.img.pixelColor(int(q.x()), int(q.y()));
      if (c.alpha() < 10)
        ++clear;
      else if (c.red() > c.green() + 20 && c.blue() > c.green())
        ++pink;
      else if (c.green() > c.red() + 20 && c.blue() > c.red() + 20)
        ++cyan;
    }
    return std::tuple{pink, cyan, clear};
  };
  const auto [p1, c1, n1] = beam("cyber");
  EXPECT_GE(p1, 4);
  EXPECT_EQ(c1, 0);
  const auto [p2, c2, n2] = beam("stellar");
  EXPECT_GE(c2, 4);
  EXPECT_EQ(p2, 0);
  const auto [p3, c3, n3] = beam("medieval");
  EXPECT_EQ(p3 + c3, 0);
  EXPECT_EQ(n3, 7);
}

TEST(JobScenePaint, SameHitAtAnyRedrawRate) {
  JobLook look = day_look();
  look.tier = 3;
  for (const char* job : {"woodcutter", "miner", "smith", "fighter", "fisher", "cook"}) {
    // Two strips with the same clocks: one drawn on every frame, one only at the end.
    Stage every(job), once(job);
    JobFigureCache cache;
    for (Stage* st : {&every, &once}) {
      st->go("windup");
      st->wrap();
    }
    for (int i = 0; i < 24; ++i) {
      every.run(1 / 60.0);
      once.run(1 / 60.0);
      foreground(every, 360, look, &cache);
    }
    const Shot a = foreground(every, 360, look, &cache), b = foreground(once, 360, look);
    EXPECT_EQ(a.img, b.img) << job;
  }
}

TEST(JobScenePaint, ReducedMotionDrawsNoHitEffects) {
  // Under reduced motion the picture just after a blow equals the one as the swing began:
  // no strike frames, trail, flash, chips, sparks, dust, squash or jolt.
  Stage st("miner", "stone", "knight", true);
  st.progress(0.1, 0.95);
  st.wrap();
  const Shot before = foreground(st, 360);
  st.run(0.34);
  ASSERT_GE(st.clock->hit(), 0);
  ASSERT_LT(st.clock->hit(), 0.1);
  const Shot after = foreground(st, 360);
  EXPECT_EQ(before.img, after.img);
}

TEST(JobScenePaint, MissingPropsAndZeroWidth) {
  {
    // No art at all: the aim stays at the contact point, never at the canvas origin.
    Art::set_drawn_art(false);
    Art::set_folders("/nonexistent", "/nonexistent");
    Art::reset_cache();
    for (const char* job : {"miner", "herbalist", "farmer", "cook", "alchemist"}) {
      Stage st(job);
      st.go("windup");
      const Shot s = foreground(st, 360);
      ASSERT_TRUE(s.marks.laser_at) << job;
      EXPECT_EQ(*s.marks.laser_at, s.marks.contact) << job;
    }
    Art::set_drawn_art(true);
    Art::set_folders("", "");
    Art::reset_cache();
  }
  // A scene of width 0 paints nothing and does not crash.
  for (const char* job : {"woodcutter", "fisher", ""}) {
    Stage st(job);
    st.go(std::string(job).empty() ? "resting" : "windup");
    QImage img(4, 104, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const JobBackdrop bg = JobPaint::background(p, QSizeF(0, 104), *st.clock, day_look(), 1);
    JobFigureCache cache;
    JobPaint::foreground(p, QSizeF(0, 104), *st.clock, {}, bg, cache);
    p.end();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(img.pixelColor(x, 50).alpha(), 0);
  }
}

TEST(JobScenePaint, HazedSpritesComposedOnce) {
  JobPaint::clear_caches();
  Stage st("woodcutter", "medieval");
  st.go("windup");
  QImage img(360, 104, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&img);
    JobPaint::background(p, QSizeF(360, 104), *st.clock, day_look(), 1);
  }
  const int made = JobHaze::composed_count();
  EXPECT_GT(made, 0);
  {
    QPainter p(&img);
    JobPaint::background(p, QSizeF(360, 104), *st.clock, day_look(), 1);
  }
  EXPECT_EQ(JobHaze::composed_count(), made);
}

TEST(JobSceneWidget, SeasonMotionAndPaletteComeFromThePage) {
  test::app();
  JobScene scene(nullptr, 5);
  scene.setAttribute(Qt::WA_DontShowOnScreen);
  scene.resize(360, 104);
  scene.show();
  scene.set_inputs(day_inputs());
  scene.set_state("woodcutter", "knight", 0.3, false, 1, "stone", 3.0);
  EXPECT_FALSE(scene.clock().calm());
  const QImage summer = scene.grab().toImage();
  const int passes = scene.background_passes();
  // The same inputs again change nothing; a season or a palette redraws the landscape.
  scene.set_inputs(day_inputs());
  scene.grab();
  EXPECT_EQ(scene.background_passes(), passes);
  Art::SceneInputs snowy = day_inputs();
  snowy.winter = true;
  scene.set_inputs(snowy);
  const QImage winter = scene.grab().toImage();
  EXPECT_EQ(scene.background_passes(), passes + 1);
  EXPECT_NE(summer, winter);
  Art::SceneInputs dusk = snowy;
  dusk.palette.sky = QColor("#16112E");
  scene.set_inputs(dusk);
  EXPECT_NE(scene.grab().toImage(), winter);
  // Reduced motion is the page's switch too.
  dusk.calm = true;
  scene.set_inputs(dusk);
  EXPECT_TRUE(scene.clock().calm());
}

TEST(JobSceneWidget, IntakeTapsAndVisibility) {
  test::HandClock hand;
  JobScene scene(hand.inputs(), 3);
  scene.set_inputs(day_inputs());
  EXPECT_EQ(scene.minimumSizeHint().height(), 104);
  EXPECT_TRUE(scene.testAttribute(Qt::WA_TransparentForMouseEvents));
  scene.resize(360, 104);
  // Hidden: the clocks stand still.
  const double t0 = scene.clock().time();
  scene.tick(0.5);
  EXPECT_EQ(scene.clock().time(), t0);
  scene.show();
  scene.set_buildings(Art::Levels{});
  scene.set_traits({"lucky"});
  scene.set_state("cook", "bard", 0.1, false, 10, "bronze", 3.0);
  for (double p = 0.15; p < 0.95; p += 0.05) {
    hand.add(0.1);
    scene.tick(0.1);
    scene.set_state("cook", "bard", p, false, 10, "bronze", 3.0);
  }
  EXPECT_GT(scene.clock().time(), t0);
  scene.poke();
  EXPECT_EQ(scene.judge_tap(), 0);  // far from a completion
  scene.set_state("cook", "bard", 0.02, false, 10, "bronze", 3.0);
  hand.add(0.03);
  scene.tick(0.03);
  EXPECT_DOUBLE_EQ(scene.judge_tap(), 1.0);
  EXPECT_EQ(scene.clock().streak(), 1);
  const QImage shot = scene.grab().toImage();
  EXPECT_EQ(shot.width(), 360);
  EXPECT_GE(scene.background_passes(), 1);
  EXPECT_GE(scene.foreground_passes(), 1);
}

TEST(JobScenePaint, MinersRockStandsOnTheGroundBand) {
  // The miner's background holds one sprite, the loose rock: with and without art,
  // the ground band differs only there, right of the quarry at 0.9 w.
  const auto back = [](bool art) {
    Art::set_drawn_art(art);
    Art::set_folders(art ? "" : "/nonexistent", art ? "" : "/nonexistent");
    Art::reset_cache();
    JobPaint::clear_caches();
    Stage st("miner", "medieval");
    st.go("windup");
    QImage img(360, 104, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    JobPaint::background(p, QSizeF(360, 104), *st.clock, day_look(), 1);
    return img;
  };
  const QImage without = back(false), with = back(true);
  QRect diff;
  for (int y = 104 - 14 - 10; y < 104; ++y)
    for (int x = 0; x < 360; ++x)
      if (with.pixel(x, y) != without.pixel(x, y)) diff |= QRect(x, y, 1, 1);
  ASSERT_FALSE(diff.isEmpty());
  EXPECT_NEAR(diff.center().x(), 0.9 * 360, 6);
  EXPECT_LE(diff.width(), 40);
  EXPECT_GE(diff.height(), 8);
  EXPECT_GE(diff.bottom(), 104 - 4);  // on the band, not up on the horizon
}

TEST(JobScenePaint, FishersMarksFollowHimOntoThePier) {
  const double w = 360, u = JobPaint::SCALE;
  const double stand = 0.3 * w / u + 26;  // the fisher's foot on the pier, foreground units
  // The Rare twinkle: the only difference a tier makes to a Rare fisher's picture.
  {
    Stage st("fisher");
    st.go("windup");
    while (std::fmod(st.clock->time(), 3.0) < 0.2 || std::fmod(st.clock->time(), 3.0) > 0.4) st.run(1 / 60.0);
    JobLook rare = day_look();
    rare.tier = 1;
    JobFigureCache cache;
    const QImage plain = foreground(st, w).img, marked = foreground(st, w, rare, &cache).img;
    QRect diff;
    for (int y = 0; y < 104; ++y)
      for (int x = 0; x < int(w); ++x)
        if (plain.pixel(x, y) != marked.pixel(x, y)) diff |= QRect(x, y, 1, 1);
    ASSERT_FALSE(diff.isEmpty());
    EXPECT_NEAR(diff.center().x() / u, stand + 11, 2);
    EXPECT_NEAR(diff.center().y() / u, cache.fig.top() + 9, 2);
  }
  // The level-up burst's gold rays ring the fisher's chest.
  {
    Stage st("fisher");
    st.go("levelup");
    ASSERT_LT(st.clock->lvl_up(), 0.9);
    JobFigureCache cache;
    const QImage img = foreground(st, w, {}, &cache).img;
    double sx = 0;
    int n = 0;
    for (int y = 0; y < 104; ++y)
      for (int x = 0; x < int(w); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.alpha() > 120 && c.red() > 235 && c.green() > 180 && c.green() < 225 && c.blue() > 50 &&
            c.blue() < 130)
          sx += x, ++n;
      }
    ASSERT_GE(n, 8);
    EXPECT_NEAR(sx / n / u, stand, 3);
  }
  // The drone keeps beside him, clear of the rod tip: its beam at the haul's start
  // runs from just right of the figure down to the fish.
  for (const char* era : {"cyber", "stellar"}) {
    Stage st("fisher", era);
    st.progress(0.1, 0.95);
    st.wrap();
    while (st.clock->hit() < 0.05) st.run(1 / 60.0);
    JobFigureCache cache;
    const Shot s = foreground(st, w, {}, &cache);
    ASSERT_LT(st.clock->hit(), 0.32) << era;
    ASSERT_TRUE(s.marks.laser_at) << era;
    const double u2 = st.clock->hit() / 0.32;
    const QPointF muzzle(cache.fig.right() + 12,
                         90 / u - 52 + 3 * std::sin(3 * st.clock->time()) - 2 * (1 - u2) * (1 - u2) + 3.5);
    EXPECT_GT(muzzle.x(), stand + 20) << era;  // not over his head
    int lit = 0;
    for (double k = 0.2; k <= 0.8; k += 0.1) {
      const QPointF q = (muzzle + (*s.marks.laser_at - muzzle) * k) * u;
      if (s.img.pixelColor(int(q.x()), int(q.y())).alpha() > 40) ++lit;
    }
    EXPECT_GE(lit, 6) << era;
  }
}

TEST(JobScenePaint, SwingTrailIsOneBlendedBand) {
  // The trail alone, white on black at phone density: across the band the white
  // fades smoothly from the tool edge to the inner edge, with no flat steps and no
  // seams between its pieces.
  for (const char* job : {"woodcutter", "miner", "fighter"}) {
    Stage st(job);
    st.go("swing");
    QImage img(360 * 3, 104 * 3, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    img.setDevicePixelRatio(3);
    {
      QPainter p(&img);
      JobBackdrop bg;
      bg.ink = Qt::black;  // the edge line vanishes on black
      JobFigureCache cache;
      JobPaint::Fg fg(p, QSizeF(360, 104), *st.clock, {}, bg, cache);
      p.setRenderHint(QPainter::Antialiasing, true);
      p.scale(JobPaint::SCALE, JobPaint::SCALE);
      fg.smear(360 / JobPaint::SCALE / 2 - JobPaint::contact(job)->x(), 90 / JobPaint::SCALE);
    }
    int runs = 0, graded = 0, dips = 0;
    for (int y = 0; y < img.height(); ++y) {
      std::vector<int> run;
      for (int x = 0; x <= img.width(); ++x) {
        const int v = x < img.width() ? qRed(img.pixel(x, y)) : 0;
        if (v > 0) {
          run.push_back(v);
          continue;
        }
        if (run.size() >= 8) {
          ++runs;
          const std::vector<int> in(run.begin() + 1, run.end() - 1);
          if (std::set<int>(in.begin(), in.end()).size() >= 4) ++graded;
          // Rises then falls at most once (a ridge along the tool edge): never a dip.
          size_t i = 1;
          while (i < in.size() && in[i] >= in[i - 1] - 2) ++i;
          while (i < in.size() && in[i] <= in[i - 1] + 2) ++i;
          if (i < in.size()) ++dips;
        }
        run.clear();
      }
    }
    ASSERT_GE(runs, 10) << job;
    EXPECT_GE(graded, runs * 3 / 4) << job;
    EXPECT_EQ(dips, 0) << job;
  }
}

namespace {

// A working villager's scene driven by a hand clock, fed every 0.1 s like the page does.
struct Working {
  test::HandClock hand;
  JobScene scene;
  std::string job;
  double p = 0.1;
  int frames = 0;
  Working(std::string j, uint64_t seed) : scene(hand.inputs(), seed), job(std::move(j)) {
    scene.set_inputs(day_inputs());
    scene.resize(360, 104);
    scene.set_state(job, "knight", p, false, 20, "medieval", 1.2);
  }
  void frame(bool on_screen = true) {
    hand.add(1 / 60.0);
    if (++frames % 6 == 0) {
      p += 0.1 / 1.2;
      if (p >= 1) p -= 1;
      scene.set_state(job, "knight", p, false, 20, "medieval", 1.2);
    }
    scene.tick(1 / 60.0, true, on_screen);
  }
};

}  // namespace

TEST(JobSceneWidget, RepaintsOnlyWhatChangedAndTheScreenStaysExact) {
  test::app();
  // The screen as the partial repaints leave it must equal a whole repaint, frame after frame,
  // through swings, blows, a poke, a perfect tap, the sky's own redraws and a return to view.
  for (const char* job : {"woodcutter", "fisher", "cook", ""}) {
    Working w(job, 11);
    if (job[0] != 'c') w.scene.set_backing(QColor("#FFFFFF"));  // on a card, and (the cook) not
    w.scene.setAttribute(Qt::WA_DontShowOnScreen);
    w.scene.show();
    QImage screen = w.scene.grab().toImage();
    int partial = 0, repaints = 0;
    for (int f = 0; f < 150; ++f) {
      if (f == 40) w.scene.poke();
      if (f == 70) w.scene.judge_tap();
      // A stretch scrolled out of view: nothing is drawn, and coming back redraws what moved.
      w.frame(f < 100 || f >= 112);
      // Only the region asked for is painted anew: what it misses stays as it was.
      const QRegion r = w.scene.take_repaint();
      if (r.isEmpty()) continue;
      ++repaints;
      if (r.boundingRect() != w.scene.rect()) ++partial;
      QPainter p(&screen);
      p.setClipRegion(r);
      w.scene.render(&p, r.boundingRect().topLeft(), r);
      p.end();
      if (f % 10 == 0) {
        ASSERT_EQ(screen, w.scene.grab().toImage()) << job << " frame " << f;
      }
    }
    EXPECT_EQ(screen, w.scene.grab().toImage()) << job;
    EXPECT_EQ(w.scene.testAttribute(Qt::WA_OpaquePaintEvent), job[0] != 'c') << job;
    EXPECT_GT(repaints, 10) << job;
    EXPECT_GT(partial, repaints / 2) << job;  // most frames repaint a part, not the card
  }
}

TEST(JobSceneWidget, OpaqueOnlyWhenTheLandscapeCoversEveryDevicePixel) {
  test::app();
  const QColor card("#FFFFFF");
  const struct {
    double width, dpr;
    QColor backing;
    bool opaque;
  } cases[] = {
      {360, 1, card, true},
      {360, 3, card, true},
      {360, 1.5, card, true},                       // 540 x 156
      {360, 1.3, card, false},                      // 468 x 135.2: the bottom row is cut
      {361, 1.5, card, false},                      // 541.5 wide
      {360, 1, QColor(), false},                    // the rounded corners' edges let the card show
      {360, 1, QColor(255, 255, 255, 200), false},  // nor does a see-through backing hide it
  };
  for (const auto& c : cases) {
    Stage st("woodcutter", "medieval");
    st.go("hit");
    const JobLook look = day_look();
    JobLayers on_card, bare;
    for (JobLayers* l : {&on_card, &bare}) l->resize(QSizeF(c.width, 104), c.dpr);
    on_card.set_backing(c.backing);
    JobBackdrop bd;
    on_card.background(*st.clock, look, bd);
    bare.background(*st.clock, look, bd);
    EXPECT_EQ(on_card.opaque(), c.opaque) << c.width << " at " << c.dpr;
    if (c.opaque) {
      // Composed onto the card it looks as it does laid over the card, to a rounding step.
      QImage over(bare.device_size(), QImage::Format_ARGB32_Premultiplied);
      over.fill(c.backing);
      QPainter(&over).drawImage(0, 0, bare.background_image());
      const QImage& composed = on_card.background_image();
      int worst = 0;
      for (int y = 0; y < over.height(); ++y)
        for (int x = 0; x < over.width(); ++x) {
          const QRgb a = over.pixel(x, y), b = composed.pixel(x, y);
          worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
        }
      EXPECT_LE(worst, 1) << c.dpr;
    }
    // Widget rectangles and device rectangles cover each other at any ratio.
    for (const QRect dev : {QRect(0, 0, 1, 1), QRect(7, 5, 13, 3), QRect(100, 40, 61, 29)})
      EXPECT_TRUE(on_card.to_device(on_card.to_widget(dev)).contains(dev)) << c.dpr << " " << dev.x();
  }
}

TEST(JobSceneWidget, TenScenesSpreadTheirSkyRedraws) {
  test::app();
  // Ten cards ticked together at 60 fps: their half-second sky redraws fall in different
  // frames, never more than a third of them in one.
  std::vector<std::unique_ptr<Working>> cards;
  const char* jobs[] = {"woodcutter", "miner",  "fisher", "herbalist", "smith",
                        "alchemist",  "farmer", "cook",   "fighter",   ""};
  // The page's seeds.
  for (int i = 0; i < 10; ++i) cards.push_back(std::make_unique<Working>(jobs[i], uint64_t(i) * 7919 + 1));
  for (auto& c : cards) c->frame();  // the first passes
  std::vector<int> before(10);
  int worst = 0;
  for (int f = 0; f < 5 * 60; ++f) {
    for (int i = 0; i < 10; ++i) before[size_t(i)] = cards[size_t(i)]->scene.background_passes();
    int redrawn = 0;
    for (int i = 0; i < 10; ++i) {
      cards[size_t(i)]->frame();
      redrawn += cards[size_t(i)]->scene.background_passes() - before[size_t(i)];
    }
    worst = std::max(worst, redrawn);
  }
  EXPECT_LE(worst, 10 / 3);
  for (auto& c : cards) EXPECT_GE(c->scene.background_passes(), 9);  // each still redraws its sky
}

TEST(JobSceneBlit, EllipseFillsTheEnginesPixels) {
  test::app();
  // The kept outline must land on the very pixels drawEllipse fills, wherever the
  // ellipse is moved to after its outline was kept, at the strip's scales and under
  // painters it leaves to the engine.
  const struct {
    double scale, rx, ry;
    bool antialias;
    double turn;
  } cases[] = {
      {4.05, 1.3, 1.3, true, 0},    // a sparkle at a phone's ratio
      {4.05, 1.97, 0.59, true, 0},  // the largest squashed disc filled, not kept
      {4.05, 0.4, 0.4, true, 0},    // a chord shorter than a unit
      {1.35, 1.8, 1.8, true, 0},   {2.025, 6, 2.5, true, 0},
      {1, 3.3, 3.3, true, 0},      // a painter that does not scale
      {4.05, 1.3, 1.3, false, 0},  // not antialiased
      {4.05, 1.3, 0.9, true, 20},  // turned
  };
  for (const auto& c : cases) {
    QImage want(240, 120, QImage::Format_ARGB32_Premultiplied), got(want);
    want.fill(Qt::transparent);
    got.fill(Qt::transparent);
    QPainter pw(&want), pg(&got);
    for (QPainter* p : {&pw, &pg}) {
      p->setRenderHint(QPainter::Antialiasing, c.antialias);
      p->scale(c.scale, c.scale);
      p->rotate(c.turn);
    }
    const QColor fill = QColor::fromRgbF(0.9, 0.6, 0.2, 0.7);
    for (int i = 0; i < 9; ++i) {
      const QPointF at(8 + 5.37 * i / c.scale * 4, 7 + 2.113 * (i % 4) / c.scale * 4);
      pw.setPen(Qt::NoPen);
      pw.setBrush(fill);
      pw.drawEllipse(at, c.rx, c.ry);
      JobBlit::ellipse(pg, at, c.rx, c.ry, fill);
    }
    pw.end();
    pg.end();
    EXPECT_EQ(got, want) << c.scale << " " << c.rx << "x" << c.ry << " turned " << c.turn;
  }
}

TEST(JobSceneLayers, ForegroundInkHoldsEveryPaintAndPassesMatchAFreshPicture) {
  test::app();
  // The foreground pass clears and compares only where its painters say they drew:
  // a paint they forget to report would stay behind in the kept picture or be missed
  // by the repaint. Two strips share the spare picture, with a landscape pass and a
  // return to view between, through every effect at several pixel ratios.
  const struct {
    const char *job, *era, *phase;
    int tier;
    bool winter;
    double dpr;
  } cases[] = {
      {"woodcutter", "medieval", "swing", 3, false, 3},  // the tree under rotation, leaves, trail
      {"miner", "cyber", "hit", 1, false, 3},            // chips, sparks, dust, the drone's laser
      {"smith", "stellar", "perfect", 2, false, 1},
      {"fisher", "stellar", "haul", 3, false, 3},
      {"fisher", "stone", "bite", 0, true, 1.5},
      {"cook", "industrial", "hit", 0, false, 3},  // chimney smoke
      {"fighter", "renaissance", "hit", 3, false, 1.3},
      {"farmer", "modern", "levelup", 1, true, 3},  // snow
      {"herbalist", "digital", "stalled", 2, false, 1},
      {"", "stone", "resting", 3, false, 3},
      {"alchemist", "classical", "hit", 3, false, 3},
  };
  const QSizeF size(360, 104);
  for (const auto& c : cases) {
    JobLook look = day_look();
    look.tier = c.tier;
    look.scene.winter = c.winter;
    // The kept strip, a second strip sharing the spare, and a fresh paint of the same moments.
    Stage kept(c.job, c.era), other("miner", "cyber"), fresh(c.job, c.era);
    for (Stage* s : {&kept, &other, &fresh}) s->go(c.phase);
    JobLayers layers, others;
    layers.resize(size, c.dpr);
    others.resize(size, c.dpr);
    JobBackdrop bd, other_bd;
    layers.background(*kept.clock, look, bd);
    others.background(*other.clock, look, other_bd);
    JobFigureCache fig, fresh_fig, other_fig;
    QImage before;
    for (int f = 0; f < 45; ++f) {
      if (f == 5) {
        kept.clock->poke();
        fresh.clock->poke();
      }
      if (f == 30) layers.release();
      if (f % 10 == 9) layers.background(*kept.clock, look, bd);
      for (Stage* s : {&kept, &other, &fresh}) {
        s->hand.add(1 / 60.0);
        s->clock->advance(1 / 60.0, true, true);
      }
      others.foreground(*other.clock, look, other_bd, other_fig);
      const QRect shown = layers.foreground(*kept.clock, look, bd, fig);

      QImage now(layers.device_size(), QImage::Format_ARGB32_Premultiplied);
      now.fill(Qt::transparent);
      now.setDevicePixelRatio(c.dpr);
      std::vector<QRect> ink;
      {
        QPainter p(&now);
        fresh.clock->set_marks(JobPaint::foreground(p, size, *fresh.clock, look, bd, fresh_fig, &ink));
      }
      now.setDevicePixelRatio(1);
      const std::string where =
          std::string(c.job) + " " + c.era + " " + c.phase + " frame " + std::to_string(f);
      QImage outside = now;
      {
        QPainter p(&outside);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect& r : ink) p.fillRect(r, Qt::transparent);
      }
      QImage clear(now.size(), now.format());
      clear.fill(Qt::transparent);
      ASSERT_EQ(outside, clear) << "paint outside the ink: " << where;
      ASSERT_EQ(layers.foreground_image(), now) << where;
      const QRect expect = before.isNull() || f == 30 ? now.rect() : JobPaint::changed(before, now);
      ASSERT_EQ(shown, expect) << where;
      // The parts repaint every changed pixel, each pixel once, and nothing outside the change.
      const std::vector<QRect>& parts = layers.parts();
      for (size_t i = 0; i < parts.size(); ++i) {
        ASSERT_TRUE(shown.contains(parts[i])) << where;
        for (size_t j = 0; j < i; ++j) ASSERT_FALSE(parts[i].intersects(parts[j])) << where;
      }
      if (!before.isNull() && f != 30)
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
          const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
          const auto* is = reinterpret_cast<const QRgb*>(now.constScanLine(y));
          for (int x = shown.left(); x <= shown.right(); ++x) {
            if (was[x] == is[x]) continue;
            ASSERT_TRUE(
                std::any_of(parts.begin(), parts.end(), [&](const QRect& r) { return r.contains(x, y); }))
                << where << " at " << x << "," << y;
          }
        }
      before = now;
    }
  }
}

TEST(JobSceneBlit, RimLightsOnlyTheEdgesFacingUpLeft) {
  test::app();
  // A red square 10 pixels wide at (5, 5) on a clear picture, lit with a reach of 2.
  QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter(&img).fillRect(QRect(5, 5, 10, 10), Qt::red);
  const QImage plain = img;
  JobBlit::add_rim(img, Qt::white, 2);
  const struct {
    int x, y;
    bool lit;
  } cases[] = {
      {5, 5, true},    {6, 10, true},   {10, 6, true},    // the top and left edges, within reach
      {7, 10, false},  {10, 10, false},                   // further in
      {14, 10, false}, {10, 14, false}, {14, 14, false},  // the edges facing away
  };
  for (const auto& c : cases) {
    const QColor px = img.pixelColor(c.x, c.y);
    EXPECT_EQ(px.alpha(), 255) << c.x << "," << c.y;
    EXPECT_EQ(px == QColor(Qt::white), c.lit) << c.x << "," << c.y;
    if (!c.lit) {
      EXPECT_EQ(px, QColor(Qt::red)) << c.x << "," << c.y;
    }
  }
  EXPECT_EQ(img.pixelColor(2, 2).alpha(), 0);  // clear stays clear
  // No rim colour, or a clear one, leaves the picture alone.
  for (const QColor& none : {QColor(), QColor(Qt::transparent)}) {
    QImage same = plain;
    JobBlit::add_rim(same, none, 2);
    EXPECT_EQ(same, plain);
  }
}

TEST(JobScenePaint, NightLightsTheForegroundCoolAndKeepsPlantsGreen) {
  test::app();
  JobPaint::clear_caches();
  Stage st("woodcutter", "medieval");
  st.go("windup");
  const auto lum = [](const QColor& c) {
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
  };
  JobBackdrop day, night;
  landscape(st, day_look(), &day);
  landscape(st, night_look(), &night);
  // By day the foreground takes the scene tint as it is, and no rim.
  const Art::ScenePalette& dp = day_look().scene.palette;
  EXPECT_EQ(day.tint, Art::tint(dp.sky, dp.ground));
  EXPECT_FALSE(day.rim.isValid());
  EXPECT_EQ(day.near, Art::darken(day.ground, 0.22));
  // At night: a lighter, bluer multiplier than the sprites' dimming, a rim, and
  // near plants that read green rather than black.
  const Art::ScenePalette& np = night_look().scene.palette;
  const QColor dim = Art::tint(np.sky, np.ground);
  EXPECT_GT(lum(night.tint), lum(dim));
  EXPECT_GT(night.tint.blue(), night.tint.red());
  EXPECT_EQ(Art::night_floor(night.tint), 0);  // a light, not the grey lift that veils outlines
  EXPECT_TRUE(night.rim.isValid());
  EXPECT_GT(night.near.green(), night.near.red());
  EXPECT_GT(lum(night.near), lum(Art::darken(np.ground, 0.22)));
  JobPaint::clear_caches();
}

TEST(JobScenePaint, NightWindowsGlowOnlyWhereABuildingHasPanes) {
  test::app();
  // The cook's house stands at 0.12 w; its pane picture, when there is one, lights it at night.
  const QImage house = Art::tex("medieval_house1");
  ASSERT_FALSE(house.isNull());
  QTemporaryDir flat;
  QImage panes(house.size(), QImage::Format_ARGB32_Premultiplied);
  panes.fill(Qt::white);
  ASSERT_TRUE(panes.save(flat.filePath("medieval_house1_lit.png")));
  const auto draw = [&](const JobLook& look, bool with_panes) {
    Art::set_folders("", with_panes ? flat.path().toStdString() : "");
    Art::reset_cache();
    JobPaint::clear_caches();
    Stage st("cook", "medieval");
    st.go("windup");
    return landscape(st, look);
  };
  const QImage night_lit = draw(night_look(), true), night = draw(night_look(), false);
  const QImage day_lit = draw(day_look(), true), day = draw(day_look(), false);
  Art::set_folders("", "");
  Art::reset_cache();
  JobPaint::clear_caches();
  EXPECT_EQ(day_lit, day);
  // Warmer (redder than blue) in the house's span, and nowhere far from it.
  int warmer = 0;
  for (int y = 40; y < 100; ++y)
    for (int x = 0; x < 360; ++x) {
      const QColor a = night_lit.pixelColor(x, y), b = night.pixelColor(x, y);
      if (a == b) continue;
      EXPECT_LT(x, 90) << x << "," << y;
      if (a.red() - a.blue() > b.red() - b.blue()) ++warmer;
    }
  EXPECT_GT(warmer, 50);
}

TEST(JobScenePaint, WoodcuttersBackdropTreesLeaveTheFigureAgainstTheSky) {
  test::app();
  // Above the ground, across the figure's body, the landscape is what it would be
  // with no sprites at all: no backdrop tree stands behind the figure, in any age.
  const auto bare = [](Stage& st) {
    Art::set_drawn_art(false);
    Art::set_folders("/nonexistent", "/nonexistent");
    Art::reset_cache();
    JobPaint::clear_caches();
    const QImage img = landscape(st, night_look());
    Art::set_drawn_art(true);
    Art::set_folders("", "");
    Art::reset_cache();
    JobPaint::clear_caches();
    return img;
  };
  for (const AgeRow& age : Eras::ERAS) {
    const std::string era(age.id);
    Stage st("woodcutter", era);
    st.go("windup");
    JobFigureCache cache;
    const Shot shot = foreground(st, 360, night_look(), &cache);
    const QImage work = landscape(st, night_look()), empty = bare(st);
    // The body and head: the frame's left edge to short of the axe's reach.
    const int x0 = int(cache.fig.left() * JobPaint::SCALE),
              x1 = int((shot.marks.contact.x() - 15) * JobPaint::SCALE);
    ASSERT_LT(x0, x1) << era;
    int covered = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = x0; x <= x1; ++x) covered += work.pixel(x, y) != empty.pixel(x, y);
    EXPECT_EQ(covered, 0) << era;
  }
}
