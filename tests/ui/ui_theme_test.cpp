// The theme's colour rules: contrast, readable, pastel, and that every age's
// palettes come out readable in both looks.

#include <gtest/gtest.h>

#include <string>

#include "app_env.hpp"
#include "core/eras.hpp"
#include "core/products.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using UiTheme::contrast;
using UiTheme::P;
using UiTheme::readable;

QColor hex(const char* h) { return *Colour::parse(h); }

TEST(UiThemeColours, ContrastEndsOfTheScale) {
  EXPECT_DOUBLE_EQ(contrast(hex("#777777"), hex("#777777")), 1.0);
  EXPECT_NEAR(contrast(hex("#000000"), hex("#FFFFFF")), 21.0, 1e-9);
  EXPECT_NEAR(contrast(hex("#FFFFFF"), hex("#000000")), 21.0, 1e-9);
}

TEST(UiThemeColours, ReadableMovesOnlyOneWay) {
  // Already readable: unchanged to the bit.
  EXPECT_EQ(readable(hex("#2E241C"), hex("#FFFDF8")), hex("#2E241C"));
  // A light background only darkens, a dark one only lightens, until the ratio is met.
  const QColor on_light = readable(hex("#E58A3C"), hex("#FFFDF8"));
  EXPECT_GE(contrast(on_light, hex("#FFFDF8")), 4.5);
  EXPECT_LT(on_light.lightness(), hex("#E58A3C").lightness());
  const QColor on_dark = readable(hex("#6B5B4C"), hex("#1E1914"));
  EXPECT_GE(contrast(on_dark, hex("#1E1914")), 4.5);
  EXPECT_GT(on_dark.lightness(), hex("#6B5B4C").lightness());
  // Out of reach: returned after the 30th step (0.95^30 of each channel on a mid grey).
  const QColor stuck = readable(hex("#808080"), hex("#767676"), 21.0);
  EXPECT_LT(contrast(stuck, hex("#767676")), 21.0);
  EXPECT_NEAR(stuck.redF(), (128 / 255.0) * std::pow(0.95, 30), 1e-3);
}

TEST(UiThemeColours, PastelCapsSaturationAtFullishValue) {
  const QColor grey = UiTheme::pastel(hex("#555555"));
  EXPECT_NEAR(grey.hsvSaturationF(), 0.0, 1e-6);
  EXPECT_NEAR(grey.valueF(), 0.97, 0.003);
  const QColor orange = UiTheme::pastel(hex("#E58A3C"));
  EXPECT_NEAR(orange.hsvSaturationF(), 0.34, 0.005);
  EXPECT_NEAR(orange.valueF(), 0.97, 0.003);
  EXPECT_NEAR(orange.hsvHueF(), hex("#E58A3C").hsvHueF(), 0.005);
  EXPECT_EQ(orange.alpha(), 255);
}

// Every palette the game can show: each age light and dark, and the shop's night palette.
std::vector<std::pair<std::string, Palette>> every_palette() {
  std::vector<std::pair<std::string, Palette>> out;
  for (const AgeRow& row : Eras::ERAS) {
    out.emplace_back(std::string(row.id) + " light", row.palette);
    out.emplace_back(std::string(row.id) + " dark", row.dark);
  }
  out.emplace_back("royal night", Products::ROYAL_NIGHT);
  return out;
}

TEST(UiThemeBuild, EveryPaletteIsReadableOnBothSurfaces) {
  for (const auto& [name, pal] : every_palette()) {
    UiTheme::build(pal);
    const QColor bg = P.bg, panel = P.panel, panel_light = P.panel_light;
    EXPECT_GE(contrast(P.text_dim, panel), 4.8) << name << " text_dim on panel";
    EXPECT_GE(contrast(P.text_dim, bg), 4.8) << name << " text_dim on bg";
    EXPECT_GE(contrast(P.accent_light, panel), 4.5) << name << " accent_light on panel";
    EXPECT_GE(contrast(P.accent_light, bg), 4.5) << name << " accent_light on bg";
    for (const auto& [key, colour] : {std::pair{"warn", P.warn}, std::pair{"rise", P.rise}}) {
      EXPECT_GE(contrast(colour, panel_light), 4.5) << name << " " << key << " on panel_light";
      EXPECT_GE(contrast(colour, panel), 4.5) << name << " " << key << " on panel";
    }
  }
}

TEST(UiThemeBuild, KeepsColoursThatAlreadyReadAndAddsWarnAndRise) {
  UiTheme::PaletteColours pal = {
      {"bg", "#FFFFFF"},     {"panel", "#FFFFFF"},    {"panel_light", "#FFFFFF"}, {"outline", "#000000"},
      {"text", "#111111"},   {"text_dim", "#444444"}, {"accent", "#3E8EDE"},      {"accent_light", "#1F5FA0"},
      {"select", "#7CC4A4"}, {"sky", "#D8EAF8"},      {"ground", "#9CCB8C"}};
  UiTheme::build(pal);
  EXPECT_EQ(P.text_dim, hex("#444444"));
  EXPECT_EQ(P.accent_light, hex("#1F5FA0"));
  EXPECT_EQ(P.sky, hex("#D8EAF8"));
  EXPECT_EQ(P.ground, hex("#9CCB8C"));
  EXPECT_FALSE(UiTheme::dark());
  // Mid-tone warn and rise do not reach 4.5 on white and are darkened; on black they already do.
  EXPECT_NE(P.warn, hex("#C8553D"));
  UiTheme::build(UiTheme::PaletteColours{
      {"bg", "#000000"}, {"panel", "#000000"}, {"panel_light", "#000000"}, {"text", "#FFFFFF"}});
  EXPECT_EQ(P.warn, hex("#C8553D"));
  EXPECT_EQ(P.rise, hex("#3E9A5B"));
  EXPECT_TRUE(UiTheme::dark());
}

TEST(UiThemeBuild, SecondPassMovesOnlyWhatTheFirstLeftShort) {
  // text_dim reads on the white panel but not on the grey bg: only the bg pass moves it.
  UiTheme::PaletteColours pal = {
      {"bg", "#B0B0B0"}, {"panel", "#FFFFFF"}, {"text", "#000000"}, {"text_dim", "#595959"}};
  const double before = contrast(hex("#595959"), hex("#FFFFFF"));
  ASSERT_GE(before, 4.8);
  UiTheme::build(pal);
  EXPECT_NE(P.text_dim, hex("#595959"));
  EXPECT_EQ(P.text_dim, readable(hex("#595959"), hex("#B0B0B0"), 4.8));
}

TEST(UiThemeBuild, DefaultSizeFollowsTheTextScale) {
  const Palette& pal = Eras::ERAS[0].palette;
  EXPECT_EQ(UiTheme::build(pal, 1.0).default_size, 17);
  EXPECT_EQ(UiTheme::build(pal, 1.15).default_size, 20);
  EXPECT_EQ(UiTheme::build(pal, 1.3).default_size, 22);
  const Theme t = UiTheme::build(Eras::ERAS[0].dark);
  EXPECT_TRUE(t.dark);
  for (std::string_view v : UiTheme::VARIATIONS)
    EXPECT_NE(t.variation(QString::fromUtf8(v.data(), v.size())), nullptr) << v;
}

}  // namespace
}  // namespace tarrowen
