#pragma once
// The Amber shop's rules: the item table, what was bought (the state's
// entitlements), monuments one age at a time, the two items that change the
// rules, whether anything is affordable, and the palette in force.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/eras.hpp"

#ifndef TARROWEN_SUPPORT_URL
#define TARROWEN_SUPPORT_URL "https://tarrowen.app/support"
#endif

namespace tarrowen {

struct GameState;

/// One Amber shop item: its title, price in Amber (`gems`) and description.
struct GemItem {
  std::string_view id;
  std::string_view title;
  int64_t gems;
  std::string_view desc;
};

namespace Products {

inline constexpr std::string_view EXTRA_SLOT = "extra_slot";
inline constexpr std::string_view LONG_OFFLINE = "long_offline";
inline constexpr std::string_view WINTER = "winter_scenery";
inline constexpr std::string_view XMAS = "christmas_village";
inline constexpr std::string_view BANNER = "supporter_banner";
/// The entitlement value of an item bought with Amber.
inline constexpr std::string_view GEMS = "gems";
/// The settings "palette_override" value that asks for the Royal Night palette.
inline constexpr std::string_view NIGHT = "royal_night";

/// The item table, in shop order.
inline constexpr std::array<GemItem, 5> GEM_ITEMS = {{
    {EXTRA_SLOT, "Extra villager slot", 160,
     "One more villager slot: one more house, so up to 9 villagers instead of 8."},
    {LONG_OFFLINE, "Long shift", 180, "Villagers keep working offline for 24h instead of 8h."},
    {WINTER, "Winter scenery", 50,
     "Cosmetic only: snow on the ground and gently falling snowflakes in every villager scene. Switch it on "
     "and off here."},
    {XMAS, "Christmas village", 120,
     "Cosmetic only: snow, decorated trees, twinkling lights on the homes, a snowman and a reindeer on the "
     "lawn. Switch it on and off here, any time of year."},
    {BANNER, "Royal Night palette", 60,
     "Cosmetic only: a deep blue and gold palette for the whole game. Switch it on and off here."},
}};

/// Monument of age i costs MONUMENT_BASE + MONUMENT_STEP * i Amber.
inline constexpr int64_t MONUMENT_BASE = 50;
inline constexpr int64_t MONUMENT_STEP = 25;

/// The Royal Night item's palette; its sky is dark, so scenes show night.
inline constexpr Palette ROYAL_NIGHT = {
    .bg = "#141830",
    .panel = "#1F2545",
    .panel_light = "#2B3259",
    .outline = "#0A0C1A",
    .text = "#F3EEDD",
    .text_dim = "#B9BDD6",
    .accent = "#E9B949",
    .accent_light = "#F2CB6B",
    .select = "#93B6EA",
    .sky = "#232A52",
    .ground = "#3A4470",
};

/// The tip page the settings sheet opens (a build setting: TARROWEN_SUPPORT_URL).
inline constexpr std::string_view SUPPORT_URL = TARROWEN_SUPPORT_URL;

/// The shop item with this id, or nullptr.
const GemItem* item(std::string_view id);
/// The item is a shop item and was bought with Amber.
bool owns(const GameState& s, std::string_view id);
/// The shop sheet's "unlocked": the same as owns.
bool unlocked(const GameState& s, std::string_view id);
/// One more villager place (9 instead of 8).
bool has_extra_slot(const GameState& s);
/// Offline shift of 24 h instead of 8 h.
bool has_long_offline(const GameState& s);
/// Buys an item with Amber: "" when bought, else the message to show (and
/// nothing changes). `now` is accepted for the caller's convenience and unused.
std::string buy_with_gems(GameState& s, std::string_view id, int64_t now = 0);
/// The earliest age up to the current one without a monument, or -1 when all stand.
int next_monument(const GameState& s);
/// Amber for the monument of the age with this index.
int64_t monument_cost(int age_index);
/// Raises the next monument: "" when bought, else the message to show.
std::string buy_monument(GameState& s);
/// Some unowned item or the next monument is affordable with the Amber held.
bool shop_ready(const GameState& s);
/// The palette in force: Royal Night while owned and switched on, else the age's
/// look for settings "theme" and the system's dark mode (read at most every 2 s).
const Palette& palette_for(const GameState& s);
/// Forgets the cached dark-mode flag so the next palette_for reads it afresh
/// (a system theme-change notice; tests).
void forget_dark_mode();

}  // namespace Products
}  // namespace tarrowen
