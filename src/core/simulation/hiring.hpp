#pragma once
// Growing and running the crew: three travellers offer to join (drawn from a
// stored seed and the village's size, so the same three come back until the
// crew changes or the player asks for new ones), hiring costs gold that grows
// steeply, villagers can be renamed and given any open job, or none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarrowen {
struct GameState;

namespace Simulation {

/// Cost factor of a hire in the first age.
inline constexpr double STONE_HIRE = 0.5;
/// Longest villager name, in characters (Unicode code points). Not NAME_MAX:
/// the C library defines that name as a macro.
inline constexpr int VILLAGER_NAME_MAX = 16;

/// One traveller that can be hired.
struct HireCandidate {
  std::string name;
  std::string cls;  // class id
  std::string sex;  // "m" or "f"
  std::vector<std::string> traits;
  int tier = 0;
  bool operator==(const HireCandidate&) const = default;
};

/// The caller's name lists per sex (the Work page passes ten of each).
struct HireNames {
  std::vector<std::string> m;
  std::vector<std::string> f;
};

/// Gold of the next hire, not rounded: 50 x 3.2^(villagers that are not
/// automatons - 1), x 0.5 in the first age, x 0.7 with the "recruiter" perk.
double hire_cost(const GameState& s);
/// Rolls the travellers' seed: stores a random unsigned 32-bit number as lifetime
/// "cand_seed" when there is none (the player asks to see the travellers), and
/// changes nothing else. True when it stored one.
bool roll_candidates(GameState& s);
/// The three travellers on offer: three different classes, sexes m, f and one
/// more, names not borne by any villager. The same three on every call until a
/// hire or a reroll: drawn from lifetime "cand_seed" (0 while `roll_candidates`
/// has stored none) and the villager count. Reads only.
std::vector<HireCandidate> candidates(const GameState& s, const HireNames& names);
/// A new villager joins at the end of the crew, paying `hire_cost`. Empty
/// traits are rolled; a tier of -1 is rolled, others are clamped to 0..3; the
/// sex is kept when "m" or "f". False (and no change) for an unknown class, a
/// full village or short gold.
bool hire(GameState& s, std::string_view cls, std::string_view vname,
          const std::vector<std::string>& traits = {}, std::string_view sex = "", int tier = -1);
/// Renames villager i: Unicode white space trimmed from both ends, 1 to 16 code
/// points. False (and no change) for a bad index, a bad length, text that is not
/// UTF-8, or a name holding a control character or a bidirectional control.
bool rename(GameState& s, int i, std::string_view vname);
/// Gives villager i a job ("" rests it) and restarts its progress, also for the
/// same job. False (and no change) for a bad index or a job that is not open.
bool assign_job(GameState& s, int i, std::string_view job);

/// `vname` with Unicode white space trimmed from both ends, when it is valid
/// UTF-8 of 1 to VILLAGER_NAME_MAX code points without control characters
/// (category Cc) or bidirectional controls (U+202A-U+202E, U+2066-U+2069); "" otherwise.
std::string clean_name(std::string_view vname);

/// The seed of the travellers on offer (lifetime "cand_seed"), when one was drawn.
std::optional<int64_t> candidate_seed(const GameState& s);
/// Stores the seed of the travellers on offer.
void set_candidate_seed(GameState& s, int64_t seed);

}  // namespace Simulation
}  // namespace tarrowen
