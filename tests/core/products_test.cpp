/*
 * Builds small games by hand and checks what Products makes of them: purchases with Amber,
 * ownership, monuments, the shop's ready sign and the palette in force. A purchase answers with a
 * text, empty when it went through and the reason when it was refused, so the tests compare that
 * text first and then the Amber and the record it left. The palette tests replace the environment
 * through ScopedEnv and clear the remembered dark mode first, since that reading outlives a single
 * GameState.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/products.hpp"
#include "support/fake_env.hpp"

namespace tarrowen {
namespace {

// The price can be read from the rows: 500 held leaves 320, so long_offline costs 180, and 100
// held is 80 short. Holding the exact price is enough.
TEST(Products, BuyingWithAmberPaysOnceOrChangesNothing) {
  struct Case {
    const char* id;
    int64_t gems;
    bool owned_before;
    std::string message;
    int64_t gems_after;
  } cases[] = {
      {"long_offline", 180, false, "", 0},
      {"long_offline", 500, false, "", 320},
      {"long_offline", 100, false, "Needs 80 more Amber.", 100},
      {"extra_slot", 0, false, "Needs 160 more Amber.", 0},
      {"supporter_banner", 999, true, "Already unlocked.", 999},
      {"gold_pack", 999, false, "That can't be bought with Amber.", 999},
      {"", 999, false, "That can't be bought with Amber.", 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.gems));
    GameState s;
    s.age = 6;  // the word for Amber is the same in every age
    s.gems = c.gems;
    if (c.owned_before) s.entitlements[c.id] = "gems";
    // Taken after the owned row has written its entry, so a refusal must leave that entry as it
    // stood, too.
    const Json before = s.entitlements;
    EXPECT_EQ(Products::buy_with_gems(s, c.id), c.message);
    EXPECT_EQ(s.gems, c.gems_after);
    if (c.message.empty())
      EXPECT_TRUE(Products::owns(s, c.id));
    else
      EXPECT_EQ(s.entitlements, before);
  }
}

// Owning takes a shop id and an accepted value together: "gems" under extra_slot counts, while
// "paid" under long_offline and "gems" under royal_crown don't.
TEST(Products, OnlyShopItemsBoughtWithAmberAreOwned) {
  GameState s;
  s.entitlements = Json{
      {"extra_slot", "gems"}, {"long_offline", "paid"}, {"royal_crown", "gems"}, {"winter_scenery", true}};
  EXPECT_TRUE(Products::owns(s, "extra_slot"));
  EXPECT_TRUE(Products::has_extra_slot(s));
  EXPECT_FALSE(Products::has_long_offline(s));
  EXPECT_FALSE(Products::owns(s, "royal_crown"));
  EXPECT_FALSE(Products::unlocked(s, "winter_scenery"));
  s.entitlements = Json::array();  // a wrong type reads as nothing owned, and a purchase still works
  EXPECT_FALSE(Products::owns(s, "extra_slot"));
  s.gems = 200;
  EXPECT_EQ(Products::buy_with_gems(s, Products::EXTRA_SLOT), "");
  EXPECT_TRUE(Products::has_extra_slot(s));
}

TEST(Products, MonumentsRiseOldestFirstUpToTheCurrentAge) {
  GameState s;
  s.age = 2;
  s.monuments = {"stone"};
  EXPECT_EQ(Products::next_monument(s), 1);
  EXPECT_EQ(Products::monument_cost(1), 75);
  // One short of the 75 for bronze, so neither the Amber nor the list may change. From 200, bronze
  // leaves 125 and the classical one at 100 leaves 25.
  s.gems = 74;
  EXPECT_EQ(Products::buy_monument(s), "Needs 1 more Amber.");
  EXPECT_EQ(s.gems, 74);
  EXPECT_EQ(s.monuments.size(), 1u);
  s.gems = 200;
  EXPECT_EQ(Products::buy_monument(s), "");
  EXPECT_EQ(s.gems, 125);
  EXPECT_EQ(Products::buy_monument(s), "");  // classical: 100
  EXPECT_EQ(s.gems, 25);
  EXPECT_EQ(s.monuments, (std::vector<std::string>{"stone", "bronze", "classical"}));
  EXPECT_EQ(Products::next_monument(s), -1);  // never an age not yet reached
  // The Amber would suffice now, so this refusal has to come from there being no missing monument
  // up to age 2.
  s.gems = 1000;
  EXPECT_EQ(Products::buy_monument(s), "Already standing.");
  EXPECT_EQ(s.gems, 1000);

  // An age skipped earlier comes first, whatever stands after it.
  GameState gap;
  gap.age = 9;
  // The list needn't be in age order: ages 9 and 0 stand here, and the lowest missing age is 1.
  gap.monuments = {"stellar", "stone"};
  EXPECT_EQ(Products::next_monument(gap), 1);
  EXPECT_EQ(Products::monument_cost(9), 275);
}

TEST(Products, ShopIsReadyWhenSomethingNewIsAffordable) {
  struct Case {
    const char* what;
    int64_t gems;
    std::vector<std::string> owned;
    std::vector<std::string> monuments;
    bool ready;
  } cases[] = {
      {"nothing affordable", 49, {}, {}, false},
      {"the winter scenery", 50, {}, {"stone"}, true},
      {"the first monument", 50, {"winter_scenery"}, {}, true},
      {"owned items and a dear monument", 70, {"winter_scenery", "supporter_banner"}, {"stone"}, false},
      {"everything owned and standing",
       10'000,
       {"extra_slot", "long_offline", "winter_scenery", "christmas_village", "supporter_banner"},
       {"stone", "bronze"},
       false},
  };
  for (const Case& c : cases) {
    GameState s;
    // Limits the monuments on offer to stone and bronze. With stone standing, 70 Amber misses
    // bronze by 5, and in the last row 10,000 finds nothing left to buy.
    s.age = 1;  // bronze monument costs 75
    s.gems = c.gems;
    for (const std::string& id : c.owned) s.entitlements[id] = "gems";
    s.monuments = c.monuments;
    EXPECT_EQ(Products::shop_ready(s), c.ready) << c.what;
  }
}

TEST(Products, PaletteInForceFollowsTheNightItemThemeAndSystem) {
  testing::FakeEnv fake{1'700'000'000.75, 0.0};
  ScopedEnv scoped(fake);
  Products::forget_dark_mode();
  const AgeRow& medieval = Eras::ERAS[3];
  struct Case {
    const char* what;
    bool owned;
    const char* override_value;  // nullptr: not set
    const char* theme;           // nullptr: not set
    bool system_dark;
    const Palette* expect;
  } cases[] = {
      {"night asked without the item", false, "royal_night", "dark", false, &medieval.dark},
      {"night owned and switched on", true, "royal_night", "light", false, &Products::ROYAL_NIGHT},
      {"night owned, whatever the system", true, "royal_night", nullptr, true, &Products::ROYAL_NIGHT},
      {"night owned but switched off", true, "", nullptr, false, &medieval.palette},
      {"auto follows a dark system", false, nullptr, nullptr, true, &medieval.dark},
      {"light ignores a dark system", false, nullptr, "light", true, &medieval.palette},
      {"dark ignores a light system", false, nullptr, "dark", false, &medieval.dark},
  };
  for (const Case& c : cases) {
    GameState s;
    s.age = 3;
    if (c.owned) s.entitlements[std::string(Products::BANNER)] = "gems";
    if (c.override_value) s.settings["palette_override"] = c.override_value;
    if (c.theme) s.settings["theme"] = c.theme;
    fake.dark = c.system_dark;
    // The loop doesn't move the fake clock, so without this call a row could be answered from the
    // reading made for the row before it.
    Products::forget_dark_mode();
    // Addresses are compared, which tells the palettes apart even if two of them held the same
    // colours.
    EXPECT_EQ(&Products::palette_for(s), c.expect) << c.what;
  }
  EXPECT_EQ(Products::ROYAL_NIGHT.sky, "#232A52");
}

// The first read is at 10,000 ms. At 11,999 only 1,999 ms have passed and the remembered value
// still answers, although the system has turned dark; at 12,000 the two seconds are full and the
// second read happens.
TEST(Products, DarkModeIsReadAtMostEveryTwoSeconds) {
  testing::FakeEnv fake{1'700'000'000.75, 0.0};
  ScopedEnv scoped(fake);
  Products::forget_dark_mode();
  GameState s;
  fake.mono_ms = 10'000;
  EXPECT_EQ(&Products::palette_for(s), &Eras::ERAS[0].palette);
  EXPECT_EQ(fake.dark_reads, 1);
  fake.dark = true;
  fake.mono_ms = 11'999;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(&Products::palette_for(s), &Eras::ERAS[0].palette);
  EXPECT_EQ(fake.dark_reads, 1);
  fake.mono_ms = 12'000;
  EXPECT_EQ(&Products::palette_for(s), &Eras::ERAS[0].dark);
  EXPECT_EQ(fake.dark_reads, 2);
  fake.mono_ms = 500;  // a clock behind the last read (a new environment) reads afresh
  fake.dark = false;
  EXPECT_EQ(&Products::palette_for(s), &Eras::ERAS[0].palette);
  EXPECT_EQ(fake.dark_reads, 3);
}

}  // namespace
}  // namespace tarrowen
