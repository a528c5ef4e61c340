// Sprite lookup, strip keys, job buildings, colour rules and the seasonal switches.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/products.hpp"
#include "scenes/art.hpp"
#include "scenes/sprites/sprites.hpp"
#include "scenes/vmeta.hpp"
#include "support/qt_app.hpp"

using namespace tarrowen;

namespace {

using tarrowen::test::app;

// ASSERT_TRUE needs a function returning void and leaves only this helper when it fails, so after
// a failed save the calling test still runs on, marked as failed.
void write_png(const QString& dir, const char* name, QSize size, const QColor& col) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(col);
  ASSERT_TRUE(img.save(dir + "/" + name + ".png"));
}

// Points Art's folders at two empty temporary directories, so a lookup in these tests finds only
// what the test itself has written. Art's folders, cache and drawn-art switch are static and
// outlive the fixture, which is why TearDown has to put them back.
class ArtFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    ASSERT_TRUE(rendered.isValid() && flat.isValid());
    // The cache goes first: it remembers answers, misses included, so a key looked up by an
    // earlier test would otherwise never reach the new folders.
    Art::reset_cache();
    Art::set_folders(rendered.path().toStdString(), flat.path().toStdString());
    // Keys such as stone_sawmill also belong to the drawn vocabulary; with drawing off, an image
    // can come only from one of the two folders.
    Art::set_drawn_art(false);
  }
  // The tests without this fixture call Art::tex without setting anything up, so they depend on
  // drawn art being on and on the source tree's own folders.
  void TearDown() override {
    Art::set_drawn_art(true);
    const std::string art = std::string(TARROWEN_SOURCE_DIR).append("/assets/art/");
    Art::set_folders(art + "rendered", art + "flat");
    // Without this, a plain 30x20 test image would go on answering for stone_sawmill in later
    // tests.
    Art::reset_cache();
  }
  // Each test gets a fresh fixture object, hence two new directories; their destructors delete
  // them after TearDown has already turned Art away from them.
  QTemporaryDir rendered, flat;
};

}  // namespace

TEST_F(ArtFolders, RenderedArtWinsOverFlatArt) {
  // Each image has its own size, so the size alone tells which folder answered: 30x20 is the
  // rendered sawmill and 10x10 would be the flat one. The forge exists only as flat art and shows
  // the fallback.
  write_png(rendered.path(), "stone_sawmill", {30, 20}, Qt::red);
  write_png(flat.path(), "stone_sawmill", {10, 10}, Qt::blue);
  write_png(flat.path(), "stone_forge", {12, 8}, Qt::blue);
  EXPECT_EQ(Art::tex("stone_sawmill").size(), QSize(30, 20));
  EXPECT_EQ(Art::tex("stone_forge").size(), QSize(12, 8));
}

TEST_F(ArtFolders, AMissIsRememberedWithoutASecondSearch) {
  EXPECT_TRUE(Art::tex("stone_nothing").isNull());
  // Counted after the first miss, so the search that miss needed is part of the baseline and the
  // two lookups below must add nothing to it.
  const int searches = Art::folder_searches();
  // An image appearing later does not change the remembered answer.
  write_png(flat.path(), "stone_nothing", {4, 4}, Qt::green);
  EXPECT_TRUE(Art::tex("stone_nothing").isNull());
  EXPECT_FALSE(Art::has("stone_nothing"));
  EXPECT_EQ(Art::folder_searches(), searches);
}

TEST(ArtDrawn, EveryKeyOfTheVocabularyIsDrawn) {
  app();
  Art::reset_cache();
  std::vector<std::string> keys;
  for (const auto& age : Eras::ERAS) {
    const std::string e(age.id);
    for (const auto& b : Defs::BUILDINGS) keys.push_back(e + "_" + std::string(b.id));
    for (const char* k : {"_house1", "_house2", "_shrine", "_tree", "_decor1", "_decor2"})
      keys.push_back(e + k);
  }
  for (const char* k :
       {"prop_rock", "prop_alchemy", "prop_anvil", "prop_cauldron", "prop_herbs", "prop_wheat_a",
        "prop_wheat_b", "prop_fish", "prop_drone", "cloud1", "cloud3", "cozy_garden", "cozy_flowers",
        "stellar_bush", "surprise_cart", "surprise_drone", "v_orc"})
    keys.emplace_back(k);
  for (const auto& k : keys) {
    const QImage img = Art::tex(k);
    // An assertion rather than an expectation, because the pixel loop below has nothing to read in
    // a null image.
    ASSERT_FALSE(img.isNull()) << k;
    // Not blank: some pixel is opaque.
    bool ink = false;
    // Samples every second pixel of every second row and stops at the first hit. The alpha must
    // exceed 200 of 255, so a faint shadow alone does not count as a drawing.
    for (int y = 0; y < img.height() && !ink; y += 2)
      for (int x = 0; x < img.width() && !ink; x += 2) ink = qAlpha(img.pixel(x, y)) > 200;
    EXPECT_TRUE(ink) << k;
  }
  // An unknown building or an unknown age gives a null image, not a substitute picture.
  EXPECT_TRUE(Art::tex("stone_castle").isNull());
  EXPECT_TRUE(Art::tex("ice_sawmill").isNull());
  EXPECT_TRUE(Art::tex("v_stone_knight_m_walk").isNull());  // no key carries the class's own letter
}

// A "_lit" key yields a mask of the window panes, laid over the body sprite pixel for pixel: same
// size, white only, and never on a pixel where the body is empty.
TEST(ArtDrawn, LitPanesLieInsideTheirSprite) {
  app();
  for (const auto& age : Eras::ERAS) {
    const std::string e(age.id);
    std::vector<std::string> keys{e + "_house1", e + "_house2"};
    for (const auto& b : Defs::BUILDINGS) keys.push_back(e + "_" + std::string(b.id));
    for (const auto& k : keys) {
      const QImage body = Art::tex(k), lit = Art::tex(k + "_lit");
      // Homes always have windows; a building without any gives no mask.
      if (k == e + "_house1" || k == e + "_house2" || k == e + "_tavern") {
        ASSERT_FALSE(lit.isNull()) << k;
      }
      if (lit.isNull()) continue;
      // Must hold before the loops start, since they read the body at the mask's coordinates.
      ASSERT_EQ(lit.size(), body.size()) << k;
      int panes = 0, ink = 0, outside = 0, tinted = 0;
      for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x) {
          const QRgb l = lit.pixel(x, y);
          // Any alpha above zero counts as body, so a pane may touch a soft, half-transparent
          // edge.
          const bool inked = qAlpha(body.pixel(x, y)) > 0;
          ink += inked;
          if (qAlpha(l) == 0) continue;
          ++panes;
          outside += !inked;
          tinted += qRed(l) != qAlpha(l) || qBlue(l) != qAlpha(l);  // white, premultiplied
        }
      EXPECT_EQ(outside, 0) << k;
      EXPECT_EQ(tinted, 0) << k;
      EXPECT_GT(panes, 0) << k;
      EXPECT_LT(panes, ink / 2) << k;  // the panes, not the whole sprite
    }
  }
  EXPECT_TRUE(Art::tex("stone_walls_lit").isNull());
  EXPECT_TRUE(Art::tex("stone_tree_lit").isNull());
}

// The sex letter appears in a key only for the sex that is not the class's default: the knight
// takes "_f", the ranger "_m". A class or age without such a strip falls back to the key without a
// letter.
TEST(ArtStrip, OtherSexKeyOnlyWhileTheTableHoldsIt) {
  struct Case {
    const char *era, *cls, *sex, *want;
  } cases[] = {
      {"stone", "knight", "", "v_stone_knight_woodcutter"},
      {"stone", "knight", "m", "v_stone_knight_woodcutter"},
      {"stone", "knight", "f", "v_stone_knight_f_woodcutter"},
      {"stone", "ranger", "m", "v_stone_ranger_m_woodcutter"},
      {"stone", "ranger", "f", "v_stone_ranger_woodcutter"},
      {"atlantis", "knight", "f", "v_atlantis_knight_woodcutter"},  // not in the table
      {"stone", "pirate", "f", "v_stone_pirate_woodcutter"},        // no drawing sex
  };
  for (const auto& c : cases)
    EXPECT_EQ(Art::strip(c.era, c.cls, c.sex, "woodcutter"), c.want) << c.cls << c.sex;
}

TEST(ArtJobs, JobBuildingAndBackdrop) {
  app();
  const std::pair<const char*, const char*> table[] = {{"woodcutter", "sawmill"},
                                                       {"miner", "forge"},
                                                       {"fisher", "dock"},
                                                       {"herbalist", "chapel"},
                                                       {"smith", "smithy"},
                                                       {"alchemist", "lab"},
                                                       {"farmer", "farmstead"},
                                                       {"cook", "kitchen"},
                                                       {"fighter", "walls"},
                                                       {"", ""},
                                                       {"juggler", ""}};
  for (const auto& [job, b] : table) EXPECT_EQ(Art::job_building(job), b) << job;

  // Value-initialised, so every level is 0 and no building stands yet; the sawmill's level of 1
  // below is enough to make it the backdrop.
  Art::Levels levels{};
  EXPECT_EQ(Art::backdrop_building("stone", "woodcutter", &levels), "");
  levels[size_t(Defs::building_index("sawmill"))] = 1;
  EXPECT_EQ(Art::backdrop_building("stone", "woodcutter", &levels), "stone_sawmill");
  EXPECT_EQ(Art::backdrop_building("stone", "woodcutter"), "stone_sawmill");  // no levels: all built
  EXPECT_EQ(Art::backdrop_building("atlantis", "woodcutter"), "");            // no sprite
  EXPECT_EQ(Art::backdrop_building("stone", ""), "");
}

TEST(ArtDraw, SpriteFitEnlargesAndStandsOnItsBottom) {
  app();
  QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter p(&canvas);
  const QImage img = Art::tex("stone_tree");
  ASSERT_FALSE(img.isNull());
  // The box allows twice the width but three times the height. The smaller factor wins, so the
  // sprite keeps its proportions and is drawn at 2x, centred on x = 100 with its foot at y = 150.
  const QRectF r = Art::sprite_fit(p, "stone_tree", 100, 150, img.width() * 2.0, img.height() * 3.0);
  EXPECT_NEAR(r.width(), img.width() * 2.0, 1e-6);
  EXPECT_NEAR(r.bottom(), 150, 1e-9);
  EXPECT_NEAR(r.center().x(), 100, 1e-9);
  // A missing sprite gives an empty rectangle at the anchor point, so the caller still gets a
  // position.
  const QRectF none = Art::sprite_fit(p, "no_such_sprite", 40, 60, 10, 10);
  EXPECT_EQ(none, QRectF(40, 60, 0, 0));
}

TEST(ArtColour, NightInkAndTint) {
  // A grey of luminance exactly 0.4 is day.
  const QColor grey = QColor::fromRgbF(0.4, 0.4, 0.4);
  EXPECT_NEAR(Art::luminance(grey), 0.4, 1e-4);
  EXPECT_FALSE(Art::is_night(QColor::fromRgbF(0.4001, 0.4001, 0.4001)));
  EXPECT_TRUE(Art::is_night(QColor("#16112E")));
  EXPECT_EQ(Art::ink(QColor("#16112E")), Art::INK_DARK);
  EXPECT_EQ(Art::ink(QColor("#E3EEF8")), Art::INK);
  EXPECT_EQ(Art::winter_ground(QColor("#16112E")), Art::SNOW_NIGHT);
  EXPECT_EQ(Art::winter_ground(QColor("#E3EEF8")), Art::SNOW_DAY);
  // At night the tint comes from the sky alone.
  const QColor night = Art::tint(QColor("#16112E"), QColor("#00FF00"));
  // The ground passed in is pure green, so any share of it in the result would break this
  // equality. Comparing rgb() checks the 8-bit channels and not the stored fractions.
  EXPECT_EQ(night.rgb(), Art::mix(Art::lighten(QColor("#16112E"), 0.5), Qt::white, 0.22).rgb());
  const QColor day = Art::tint(QColor("#E3EEF8"), QColor("#9FCB7E"));
  const QColor snowy = Art::tint(QColor("#E3EEF8"), QColor("#9FCB7E"), true);
  // Snow is a wash over the finished day tint, so the expected value is built from `day` and not
  // from the sky and ground again.
  EXPECT_EQ(snowy.rgb(), Art::mix(day, Art::WINTER_WASH, 0.5).rgb());
  // Colour arithmetic.
  EXPECT_NEAR(Art::lighten(QColor::fromRgbF(0.2, 0.4, 0.6), 0.5).redF(), 0.6, 1e-3);
  // Darkening by 0.5 halves the channel, 0.6 to 0.3, while lightening by 0.5 goes half the way to
  // 1: 0.2 + 0.8 / 2 = 0.6.
  EXPECT_NEAR(Art::darken(QColor::fromRgbF(0.2, 0.4, 0.6), 0.5).blueF(), 0.3, 1e-3);
}

// A switch needs both the chosen scenery and the matching entitlement. Christmas scenery with its
// own entitlement also turns winter on, even if winter is not owned; owning winter does not unlock
// Christmas, and owning both does nothing while no scenery is chosen.
TEST(ArtSeason, WinterAndChristmasSwitches) {
  struct Case {
    const char* scenery;
    bool own_winter, own_xmas;
    bool winter, xmas;
  } cases[] = {
      {"christmas", false, true, true, true},   {"winter", false, true, false, false},
      {"winter", true, false, true, false},     {"", true, true, false, false},
      {"christmas", true, false, false, false},
  };
  for (const auto& c : cases) {
    GameState s;
    s.settings["scenery"] = c.scenery;
    // An entitlement that is not owned has no entry in the map at all.
    if (c.own_winter) s.entitlements[std::string(Products::WINTER)] = "gems";
    if (c.own_xmas) s.entitlements[std::string(Products::XMAS)] = "gems";
    EXPECT_EQ(Art::winter_on(s), c.winter) << c.scenery << c.own_winter << c.own_xmas;
    EXPECT_EQ(Art::xmas_on(s), c.xmas) << c.scenery << c.own_winter << c.own_xmas;
  }
}

TEST(ArtDraw, TintMultipliesEveryPixel) {
  app();
  QImage img(2, 2, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(200, 100, 50, 255));
  // Each channel is multiplied by the tint's share: 200 * 0.5 = 100, 100 * 1.0 = 100, 50 * 0.0 =
  // 0. The alpha of 255 stays, and the tolerance of 1 allows for 8-bit rounding.
  const QImage t = Art::tinted(img, QColor::fromRgbF(0.5, 1.0, 0.0, 1.0));
  const QRgb px = t.pixel(0, 0);
  EXPECT_NEAR(qRed(px), 100, 1);
  EXPECT_NEAR(qGreen(px), 100, 1);
  EXPECT_EQ(qBlue(px), 0);
  EXPECT_EQ(qAlpha(px), 255);
}

TEST(ArtDrawn, PropFootingsMatchTheirDrawings) {
  app();
  for (const char* key : {"prop_rock", "prop_anvil", "prop_cauldron", "prop_alchemy", "prop_herbs",
                          "prop_wheat_a", "prop_wheat_b"}) {
    const QImage img = Art::tex(key);
    ASSERT_FALSE(img.isNull()) << key;
    // `left` and `right` are shares of the width, `cut` a share of the height measured from the
    // bottom. With a height of 100 and a cut of 0.25 the row tested below is 75 - 2 = 73; the
    // clamp keeps it inside the image.
    const Sprites::Footing f = Sprites::footing(key);
    // The row just above the cut is inked near both ends of the footing.
    const int y = std::clamp(int(img.height() * (1 - f.cut)) - 2, 0, img.height() - 1);
    // Looks from 8 columns left of the share to 7 right of it, clipped to the image: a share of
    // 0.5 in a width of 100 covers columns 42 to 57.
    auto inked_near = [&](double share) {
      const int x0 = int(share * img.width());
      for (int x = std::max(0, x0 - 8); x < std::min(img.width(), x0 + 8); ++x)
        if (qAlpha(img.pixel(x, y)) > 0) return true;
      return false;
    };
    EXPECT_TRUE(inked_near(f.left)) << key;
    EXPECT_TRUE(inked_near(f.right)) << key;
  }
  // The fish is left out of the loop above; its footing reaches the full width.
  EXPECT_EQ(Sprites::footing("prop_fish").right, 1);
}

TEST(ArtDraw, NightDarksStayLighterThanTheNightGround) {
  app();
  // A near-black suit on the darkest night grounds, and the daylight tint multiplying as ever.
  QImage img(2, 2, QImage::Format_ARGB32_Premultiplied);
  // Opaque, so the premultiplied pixel read back further down is also the plain colour.
  img.fill(QColor(34, 30, 46, 255));
  for (const char* era : {"cyber", "stellar"}) {
    const AgeRow& age = Eras::ERAS[size_t(Eras::index_of(era))];
    const QColor sky = Art::hex(age.dark.sky), ground = Art::hex(age.dark.ground);
    const QImage t = Art::tinted(img, Art::tint(sky, ground));
    // Multiplying by a tint can only darken a colour, so a suit this dark needs the night floor to
    // stay at least 0.04 in luminance above the ground it stands on.
    EXPECT_GT(Art::luminance(QColor(t.pixel(0, 0))), Art::luminance(ground) + 0.04) << era;
  }
  // By day the floor is 0, so nothing is lifted.
  EXPECT_EQ(Art::night_floor(Art::tint(QColor("#E3EEF8"), QColor("#9FCB7E"))), 0);
}
