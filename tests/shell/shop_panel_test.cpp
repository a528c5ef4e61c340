/*
 * Drives the Shop panel through its own buttons and compares what it shows with the game state
 * behind it. A ScreenRig supplies a game with its own save folder; most tests build a ShopPanel
 * straight on that game, and the last opens it through the main screen. A click changes the state,
 * the save and the panel at once, whereas a change made directly in the state shows after refresh
 * or the panel's own next update. State that the first view depends on is therefore set before the
 * panel is built.
 */
#include "shell/shop_panel.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/eras.hpp"
#include "core/products.hpp"
#include "scenes/monument_preview.hpp"
#include "shell/top_bar.hpp"
#include "shell_env.hpp"
#include "support/sound_log.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;

// Finds an item row by id and hands out a reference into the panel's own list, so it must not
// outlive the panel. An unknown id throws, which fails the test there instead of passing a null
// on.
ShopPanel::ItemRow& row(ShopPanel& p, std::string_view id) {
  for (auto& r : p.items)
    if (r.id == id) return r;
  throw std::runtime_error("no row");
}

// Reads the whole save file as text. A missing file gives an empty string, since the stream then
// has nothing to copy.
std::string saved_text(const std::filesystem::path& folder) {
  std::ifstream in(folder / "save.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// What a footer shows: its note (or "" when hidden), its button (or ""), its bar (or -1).
struct Shown {
  QString note, button;
  // -1 marks a hidden bar and cannot be mistaken for an empty one at 0.
  double bar;
};
// Asks isHidden, not isVisible: most of these panels are never shown on screen, and isVisible
// would be false for every part of them. isHidden tells whether the part itself was hidden.
Shown shown(const ShopPanel::Footer& f) {
  return {f.note->isHidden() ? QString() : f.note->text(),
          f.button->isHidden() ? QString() : f.button->text(), f.bar->isHidden() ? -1.0 : f.bar->value()};
}

TEST(ShopPanel, FirstAgeWithAHundredAmberShowsProgressAndOffers) {
  ScreenRig rig("shop_first");
  rig.gm.state.gems = 100;
  ShopPanel panel(rig.gm);
  // Too little Amber for this item: the footer shows note and bar in place of a button, and the
  // bar stands at 100 / 160 = 0.625.
  const Shown slot = shown(row(panel, Products::EXTRA_SLOT).footer);
  EXPECT_EQ(slot.note, QStringLiteral("100 / 160 Amber"));
  EXPECT_EQ(slot.button, QString());
  EXPECT_DOUBLE_EQ(slot.bar, 0.625);
  // 100 Amber covers the price of 50, so the button stands alone, without note or bar.
  const Shown winter = shown(row(panel, Products::WINTER).footer);
  EXPECT_EQ(winter.note, QString());
  EXPECT_EQ(winter.button, QStringLiteral("Use 50 Amber"));
  EXPECT_EQ(winter.bar, -1.0);
  EXPECT_EQ(panel.monument.title->text(), QStringLiteral("Monument of the Stone Age"));
  EXPECT_EQ(shown(panel.monument.footer).button, QStringLiteral("Raise it for 50 Amber"));
  EXPECT_TRUE(panel.monument.standing->isHidden());
  EXPECT_TRUE(panel._status->isHidden());
  // Switches show only for what is owned.
  for (const auto& r : panel.items)
    if (r.toggle) {
      EXPECT_TRUE(r.toggle->isHidden()) << r.id;
    }
}

TEST(ShopPanel, BuyingWinterOwnsItSavesAndShowsItsSwitchOff) {
  ScreenRig rig("shop_buy");
  test::SoundLog sounds;
  rig.gm.state.gems = 100;
  ShopPanel panel(rig.gm);
  ShopPanel::ItemRow& winter = row(panel, Products::WINTER);
  winter.footer.button->click();
  // The price comes off once: 100 - 50 = 50.
  EXPECT_EQ(rig.gm.state.gems, 50);
  EXPECT_TRUE(Products::owns(rig.gm.state, Products::WINTER));
  EXPECT_EQ(shown(winter.footer).note, QStringLiteral("Owned"));
  EXPECT_EQ(shown(winter.footer).button, QString());
  EXPECT_FALSE(winter.toggle->isHidden());
  EXPECT_EQ(winter.toggle->text(), QStringLiteral("Winter scenery: Off"));
  EXPECT_EQ(panel._status->text(), QStringLiteral("Winter scenery unlocked. Earned, not bought!"));
  EXPECT_FALSE(panel._status->isHidden());
  // Bought, not switched on; saved at once; no sound for an item.
  EXPECT_EQ(Js::text(rig.gm.state.settings, "scenery", ""), "");
  // The test never calls save itself, so finding the id in the file shows that the purchase wrote
  // it.
  EXPECT_NE(saved_text(rig.folder).find("winter_scenery"), std::string::npos);
  EXPECT_TRUE(sounds.ids.empty());
}

TEST(ShopPanel, TheTwoSceneriesShareOneKeyAndOnlyClicksSwitch) {
  ScreenRig rig("shop_scenery");
  GameState& s = rig.gm.state;
  // Ownership is written straight into the state, so the switches can be tested without Amber or a
  // purchase.
  s.entitlements[std::string(Products::WINTER)] = "gems";
  s.entitlements[std::string(Products::XMAS)] = "gems";
  s.settings["scenery"] = "winter";
  ShopPanel panel(rig.gm);
  // The button pointers are kept through the clicks and the refresh below, so the panel has to
  // update its switches in place, not build new ones.
  Button* winter = row(panel, Products::WINTER).toggle;
  Button* xmas = row(panel, Products::XMAS).toggle;
  EXPECT_TRUE(winter->isChecked());
  EXPECT_EQ(winter->text(), QStringLiteral("Winter scenery: On"));

  xmas->click();
  // Both switches write the scenery key, which holds a single value; lighting one therefore puts
  // the other out without a second click.
  EXPECT_EQ(Js::text(s.settings, "scenery", ""), "christmas");
  EXPECT_FALSE(winter->isChecked());
  EXPECT_EQ(winter->text(), QStringLiteral("Winter scenery: Off"));
  EXPECT_EQ(xmas->text(), QStringLiteral("Christmas village: On"));

  // A change made elsewhere is shown, and showing it writes nothing back.
  s.settings["scenery"] = "winter";
  // A copy, not a reference, so that a write made during refresh would show up as a difference.
  const Json before = s.settings;
  panel.refresh(s);
  EXPECT_TRUE(winter->isChecked());
  EXPECT_FALSE(xmas->isChecked());
  EXPECT_EQ(s.settings, before);

  // Switching the lit one off leaves no scenery.
  winter->click();
  // The fallback "x" tells an emptied key from a missing one: the key must still be there and hold
  // an empty text.
  EXPECT_EQ(Js::text(s.settings, "scenery", "x"), "");
  EXPECT_EQ(winter->text(), QStringLiteral("Winter scenery: Off"));
  EXPECT_EQ(xmas->text(), QStringLiteral("Christmas village: Off"));
}

TEST(ShopPanel, TheNightPaletteSwitchWritesItsOwnKey) {
  ScreenRig rig("shop_night");
  GameState& s = rig.gm.state;
  s.entitlements[std::string(Products::BANNER)] = "gems";
  ShopPanel panel(rig.gm);
  Button* night = row(panel, Products::BANNER).toggle;
  night->click();
  EXPECT_EQ(Js::text(s.settings, "palette_override", ""), "royal_night");
  EXPECT_EQ(night->text(), QStringLiteral("Royal Night palette: On"));
  // Compares addresses: palette_for has to return the shared palette itself, not an equal copy.
  EXPECT_EQ(&Products::palette_for(s), &Products::ROYAL_NIGHT);
  // The main screen's next poll takes the palette; the panel's next update its dimmed colour.
  const QColor day_dim = panel._fair->palette().color(QPalette::WindowText);
  rig.tick();
  panel.refresh(s);
  // Read after the tick, because the tick is what changes the palette in use. Read earlier, it
  // would still be the day colour.
  const QColor night_dim = UiTheme::P.text_dim;
  EXPECT_NE(night_dim, day_dim);
  EXPECT_EQ(panel._fair->palette().color(QPalette::WindowText), night_dim);
  EXPECT_EQ(panel._status->palette().color(QPalette::WindowText), night_dim);
  night->click();
  EXPECT_EQ(Js::text(s.settings, "palette_override", "x"), "");
}

TEST(ShopPanel, MonumentsComeEarliestAgeFirstAndStandWhenAllAreRaised) {
  ScreenRig rig("shop_monuments");
  test::SoundLog sounds;
  GameState& s = rig.gm.state;
  // Ages count from 0, so age 2 means three ages are reached: ERAS[0], ERAS[1] and ERAS[2]. With
  // the first monument raised, the next one due is that of ERAS[1].
  s.age = 2;
  s.gems = 500;
  s.monuments = {std::string(Eras::ERAS[0].id)};
  ShopPanel panel(rig.gm);
  // The second age still lacks one: offered before the current age's.
  EXPECT_EQ(panel.monument.title->text(),
            QStringLiteral("Monument of the %1").arg(Eras::ERAS[1].name.data()));
  EXPECT_EQ(shown(panel.monument.footer).button, QStringLiteral("Raise it for 75 Amber"));
  EXPECT_EQ(panel.monument.standing->text(), QStringLiteral("Standing: 1 of 10 ages"));
  EXPECT_FALSE(panel.monument.preview->standing());

  panel.monument.footer.button->click();
  // 500 - 75 = 425, which also covers the 100 asked for the next monument.
  EXPECT_EQ(s.gems, 425);
  EXPECT_EQ(panel._status->text(), QStringLiteral("The monument rises. The village gathers to admire it."));
  // Raising a monument plays the build sound, and nothing else, unlike buying an item, which is
  // silent.
  EXPECT_EQ(sounds.ids, std::vector<std::string>{"build"});
  EXPECT_EQ(shown(panel.monument.footer).button, QStringLiteral("Raise it for 100 Amber"));

  // The same button now buys for ERAS[2], as the card moved on after the first click.
  panel.monument.footer.button->click();
  // Every reached age has one: the card stands for the current age.
  EXPECT_EQ(panel.monument.title->text(),
            QStringLiteral("Monument of the %1").arg(Eras::ERAS[2].name.data()));
  EXPECT_EQ(shown(panel.monument.footer).note, QStringLiteral("Standing in your village"));
  EXPECT_EQ(shown(panel.monument.footer).button, QString());
  EXPECT_TRUE(panel.monument.preview->standing());
  EXPECT_EQ(panel.monument.standing->text(), QStringLiteral("Standing: 3 of 10 ages"));
}

TEST(ShopPanel, APurchaseRefusedBetweenTwoUpdatesShowsTheCoreMessage) {
  ScreenRig rig("shop_refused");
  test::SoundLog sounds;
  GameState& s = rig.gm.state;
  s.gems = 60;
  ShopPanel panel(rig.gm);
  ShopPanel::ItemRow& winter = row(panel, Products::WINTER);
  ASSERT_FALSE(winter.footer.button->isHidden());
  // The panel is not refreshed, so its button still stands from when there were 60 Amber, although
  // 20 no longer cover the price of 50. The purchase itself must check again.
  s.gems = 20;  // spent elsewhere before the next update
  const GameState before = s;
  winter.footer.button->click();
  EXPECT_EQ(s, before);
  // Asks the core for its message by trying the same purchase once more. With 20 Amber this is
  // refused too, so the call leaves the state alone.
  EXPECT_EQ(panel._status->text(), QString::fromStdString(Products::buy_with_gems(s, Products::WINTER)));
  EXPECT_FALSE(panel._status->isHidden());
  // Either no save was written at all, or the one there does not hold the item.
  EXPECT_FALSE(std::filesystem::exists(rig.folder / "save.json") &&
               saved_text(rig.folder).find("winter_scenery") != std::string::npos);
  EXPECT_TRUE(sounds.ids.empty());
}

TEST(ShopPanel, TheAmberButtonOpensTheShopWithItsWayBackToTheVillageSection) {
  ScreenRig rig("shop_sheet");
  MainScreen& m = *rig.screen;
  test::SoundLog sounds;
  ASSERT_FALSE(test::TopBarProbe::amber(*m.top_bar())->isHidden());
  test::TopBarProbe::amber(*m.top_bar())->click();
  EXPECT_EQ(sounds.ids, std::vector<std::string>{"click"});
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Shop"));
  EXPECT_NE(test::in_overlay<ShopPanel>(m, "shop_panel"), nullptr);
  EXPECT_NE(test::in_overlay<QAbstractButton>(m, "sheet_back"), nullptr);
  // Amber earned while it is open shows at its own next update.
  ShopPanel* panel = test::in_overlay<ShopPanel>(m, "shop_panel");
  rig.gm.state.gems = 100;
  // Polls instead of calling refresh, because the point is that the open panel picks up the new
  // amount by itself.
  EXPECT_TRUE(test::wait_until([&] {
    return shown(row(*panel, Products::EXTRA_SLOT).footer).note == QStringLiteral("100 / 160 Amber");
  }));
}

}  // namespace
}  // namespace tarrowen
