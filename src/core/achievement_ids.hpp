#pragma once
// The twenty achievement ids in display order. The loader keeps only these.

#include <array>
#include <string_view>

namespace tarrowen::Achievements {

inline constexpr std::array<std::string_view, 20> IDS = {
    "first_hire", "full_house", "builder",    "architect",   "busy_hands", "full_coffers", "treasury",
    "master",     "legend",     "first_page", "know_it_all", "monument",   "crowned",      "age_1",
    "age_3",      "age_5",      "age_7",      "age_9",       "founder",    "star_network"};

/// True for an id of the achievement list.
constexpr bool is_id(std::string_view id) {
  for (auto a : IDS)
    if (a == id) return true;
  return false;
}

}  // namespace tarrowen::Achievements
