/*
 * Answers shop questions and carries out purchases on the GameState passed in; the state kept here
 * is just the cached dark-mode flag. An item is owned when its entitlement equals GEMS, and the
 * perk checks, the affordability check and the palette go through owns. Purchases test every
 * condition before spending, so a returned message means nothing was changed.
 */
#include "core/products.hpp"

#include <algorithm>

#include "core/env.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/settings.hpp"

namespace tarrowen::Products {
namespace {

/// How often the system's dark mode may be asked: palette_for runs every 0.1 s.
constexpr int64_t DARK_READ_MS = 2000;

struct DarkCache {
  bool valid = false;
  int64_t read_at = 0;
  bool dark = false;
};
DarkCache g_dark;

// Reads the flag when none is cached or the cached one is 2000 ms old: read at 5000, it is reused
// up to 6999 and asked for again at 7000.
bool system_dark_cached() {
  const int64_t now = env().monotonic_ms();
  // A clock behind the last read (a new environment) also reads afresh.
  if (!g_dark.valid || now - g_dark.read_at >= DARK_READ_MS || now < g_dark.read_at) {
    g_dark.dark = env().system_dark();
    g_dark.read_at = now;
    g_dark.valid = true;
  }
  return g_dark.dark;
}

std::string needs_more(const GameState& s, int64_t missing) {
  return "Needs " + std::to_string(missing) + " more " + Eras::label(s, "resources", "gems") + ".";
}

}  // namespace

const GemItem* item(std::string_view id) {
  for (const GemItem& g : GEM_ITEMS)
    if (g.id == id) return &g;
  return nullptr;
}

bool owns(const GameState& s, std::string_view id) {
  return item(id) != nullptr && Js::text(s.entitlements, id) == GEMS;
}

bool unlocked(const GameState& s, std::string_view id) { return owns(s, id); }

bool has_extra_slot(const GameState& s) { return owns(s, EXTRA_SLOT); }

bool has_long_offline(const GameState& s) { return owns(s, LONG_OFFLINE); }

std::string buy_with_gems(GameState& s, std::string_view id, int64_t /*now*/) {
  const GemItem* g = item(id);
  if (g == nullptr) return "That can't be bought with Amber.";
  if (owns(s, id)) return "Already unlocked.";
  if (s.gems < g->gems) return needs_more(s, g->gems - s.gems);
  s.gems -= g->gems;
  // A value that is not an object is replaced, so the keyed write below has an object to land in.
  if (!s.entitlements.is_object()) s.entitlements = Json::object();
  s.entitlements[std::string(id)] = GEMS;
  return "";
}

// Gaps are filled first: with monuments for ages 0 and 2 at age 2, the result is 1. Ages after the
// current one are not offered.
int next_monument(const GameState& s) {
  const int now = Eras::index(s);
  for (int a = 0; a <= now; ++a) {
    const std::string_view id = Eras::ERAS[static_cast<size_t>(a)].id;
    if (std::find(s.monuments.begin(), s.monuments.end(), id) == s.monuments.end()) return a;
  }
  return -1;
}

int64_t monument_cost(int age_index) { return MONUMENT_BASE + MONUMENT_STEP * age_index; }

std::string buy_monument(GameState& s) {
  const int next = next_monument(s);
  if (next < 0) return "Already standing.";
  const int64_t cost = monument_cost(next);
  if (s.gems < cost) return needs_more(s, cost - s.gems);
  s.gems -= cost;
  s.monuments.emplace_back(Eras::ERAS[static_cast<size_t>(next)].id);
  return "";
}

bool shop_ready(const GameState& s) {
  for (const GemItem& g : GEM_ITEMS)
    if (!unlocked(s, g.id) && g.gems <= s.gems) return true;
  const int next = next_monument(s);
  // The sign test must come first, since -1 would give a cost of 50 - 25 = 25 and make a finished
  // row look affordable.
  return next >= 0 && monument_cost(next) <= s.gems;
}

const Palette& palette_for(const GameState& s) {
  // The flag is read first so its two-second rhythm holds whichever look wins.
  const bool dark = system_dark_cached();
  if (Settings::get(s, Settings::PALETTE_OVERRIDE) == NIGHT && owns(s, BANNER)) return ROYAL_NIGHT;
  return Eras::palette(s, Js::as_text(Settings::stored(s.settings, Settings::THEME)), dark);
}

// Clearing valid is what forces the next read, however recent the last one was.
void forget_dark_mode() { g_dark = DarkCache{}; }

}  // namespace tarrowen::Products
