/*
 * Supplies joke lines from tables: for_era chooses a list by age, pick draws from a list and fills
 * its placeholders, and pun looks a line up by id.
 */
#include "core/quips.hpp"

#include <algorithm>

#include "core/chronicle.hpp"
#include "core/eras.hpp"
#include "core/rng.hpp"

namespace tarrowen::Quips {

Lines for_era(const GameState& s, Rows per_era) {
  if (per_era.empty()) return {};
  // Ages past the table reuse its last row: row 5 of 3 rows becomes 2.
  const int row = std::min(Chronicle::row_of(Eras::id(s)), static_cast<int>(per_era.size()) - 1);
  return per_era[static_cast<size_t>(row)];
}

std::string pick(Lines lines, Rng& rng, const Json& vars) {
  if (lines.empty()) return "";
  return Chronicle::fill(lines[static_cast<size_t>(rng.index(static_cast<int>(lines.size())))], vars);
}

std::string_view pun(KeyedLines table, std::string_view id) {
  for (const Keyed& k : table)
    if (k.id == id) return k.text;
  return "";
}

}  // namespace tarrowen::Quips
