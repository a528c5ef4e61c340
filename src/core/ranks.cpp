/*
 * Finds rank titles by level in the ascending RANKS table and orders villagers for a skill; title
 * and next_at both build on index.
 */
#include "core/ranks.hpp"

#include <algorithm>
#include <tuple>

#include "core/defs.hpp"
#include "core/game_state.hpp"

namespace tarrowen::Ranks {

int index(int level) {
  int i = 0;
  // The last row reached wins: level 30 passes 0, 10 and 25, so i ends at 2.
  for (int k = 0; k < static_cast<int>(RANKS.size()); ++k)
    if (RANKS[k].first <= level) i = k;
  return i;
}

std::string_view title(int level) { return RANKS[index(level)].second; }

int next_at(int level) {
  int i = index(level);
  return i + 1 < static_cast<int>(RANKS.size()) ? RANKS[i + 1].first : -1;
}

bool is_new(int level) {
  if (level <= 0) return false;
  return std::any_of(RANKS.begin(), RANKS.end(), [&](const auto& r) { return r.first == level; });
}

std::string_view job_for(std::string_view skill) { return Defs::job_of_skill(skill); }

std::vector<int> try_order(const GameState& s, std::string_view skill) {
  std::string_view job = job_for(skill);
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(s.villagers.size()); ++i)
    if (s.villagers[i].job != job) out.push_back(i);
  // The villager's index closes the key so that no two keys are equal; std::sort is not stable and
  // would otherwise leave ties in no fixed order.
  auto key = [&](int i) {
    const auto& v = s.villagers[i];
    return std::make_tuple(v.job.empty() ? 0 : 1, v.xp_in(skill), i);
  };
  std::sort(out.begin(), out.end(), [&](int a, int b) { return key(a) < key(b); });
  return out;
}

}  // namespace tarrowen::Ranks
