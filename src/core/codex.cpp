#include "core/codex.hpp"

#include <array>
#include <cstdint>
#include <limits>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/perks.hpp"

namespace tarrowen::Codex {
namespace {

constexpr uint32_t FULL_PAGE = (1u << Defs::RESOURCE_COUNT) - 1;

/// One bit per found resource, one mask per age, from a single pass over the
/// record. Only the value true counts: anything else in a save reads as absent.
std::array<uint32_t, Defs::AGE_COUNT> page_masks(const Json& codex) {
  std::array<uint32_t, Defs::AGE_COUNT> masks{};
  if (!codex.is_object()) return masks;
  for (auto it = codex.begin(); it != codex.end(); ++it) {
    if (!Js::as_flag(it.value(), false)) continue;
    const std::string& k = it.key();
    const size_t colon = k.find(':');
    if (colon == std::string::npos) continue;
    const int age = Eras::index_of(std::string_view(k).substr(0, colon));
    const int res = Defs::resource_index(std::string_view(k).substr(colon + 1));
    if (age < 0 || res < 0) continue;
    masks[static_cast<size_t>(age)] |= 1u << res;
  }
  return masks;
}

size_t entry_count(const GameState& s) { return s.codex.is_object() ? s.codex.size() : 0; }

bool is_found(const GameState& s, std::string_view era_id, std::string_view res) {
  return Js::flag(s.codex, key(era_id, res), false);
}

/// A value remembered for one state (by serial, never by address), one size of
/// the record and one age.
template <typename T>
struct Cached {
  bool valid = false;
  uint64_t serial = 0;
  size_t entries = 0;
  int age = 0;
  T value{};

  bool hit(uint64_t sr, size_t n, int a) const { return valid && serial == sr && entries == n && age == a; }
  void keep(uint64_t sr, size_t n, int a, T v) {
    valid = true;
    serial = sr;
    entries = n;
    age = a;
    value = v;
  }
};

// The production step asks these on every batch; one thread runs the game.
Cached<bool> g_backfill;
Cached<double> g_bonus;

}  // namespace

std::string key(std::string_view era_id, std::string_view res) {
  std::string k;
  k.reserve(era_id.size() + 1 + res.size());
  k.append(era_id).append(":").append(res);
  return k;
}

std::string discover(GameState& s, std::string_view res) {
  if (Defs::resource_index(res) < 0) return "";
  const int now = Eras::index(s);
  int target = -1;
  if (!is_found(s, Eras::ERAS[static_cast<size_t>(now)].id, res)) {
    target = now;
  } else {
    for (int a = 0; a < now; ++a) {
      if (!is_found(s, Eras::ERAS[static_cast<size_t>(a)].id, res)) {
        target = a;
        break;
      }
    }
  }
  if (target < 0) return "";

  const AgeRow& row = Eras::ERAS[static_cast<size_t>(target)];
  if (!s.codex.is_object()) s.codex = Json::object();
  s.codex[key(row.id, res)] = true;
  // A value that was not true may have been overwritten without changing the
  // record's size, so the cached answers are dropped outright.
  g_backfill.valid = false;
  g_bonus.valid = false;

  if (found(s, row.id) < Defs::RESOURCE_COUNT) return "";
  s.gems += page_gems(s);
  return std::string(row.name);
}

bool backfill_open(const GameState& s) {
  const size_t n = entry_count(s);
  const int age = Eras::index(s);
  if (g_backfill.hit(s.serial.value(), n, age)) return g_backfill.value;
  const auto masks = page_masks(s.codex);
  bool open = false;
  for (int a = 0; a < age && !open; ++a) open = masks[static_cast<size_t>(a)] != FULL_PAGE;
  g_backfill.keep(s.serial.value(), n, age, open);
  return open;
}

int found(const GameState& s, std::string_view era_id) {
  if (Eras::index_of(era_id) < 0) return 0;
  int n = 0;
  for (std::string_view r : Defs::RESOURCES)
    if (is_found(s, era_id, r)) ++n;
  return n;
}

int pages_done(const GameState& s) {
  int n = 0;
  for (uint32_t m : page_masks(s.codex))
    if (m == FULL_PAGE) ++n;
  return n;
}

double bonus(const GameState& s) {
  const size_t n = entry_count(s);
  if (g_bonus.hit(s.serial.value(), n, 0)) return g_bonus.value;
  const double b = 1.0 + PAGE_BONUS * pages_done(s);
  g_bonus.keep(s.serial.value(), n, 0, b);
  return b;
}

int page_gems(const GameState& s) { return Perks::has(s, "archivist") ? PAGE_GEMS * 2 : PAGE_GEMS; }

}  // namespace tarrowen::Codex
