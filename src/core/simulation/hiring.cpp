/*
 * Draws three travellers from a stored seed and the crew size, and adds villagers, renames them
 * and gives them jobs. The draw only reads the state, so it can be repeated at will; hiring
 * appends to the crew, which changes the key of the next draw. Hiring works from its arguments
 * alone and does not look at the offer. The functions that can refuse check first and write
 * afterwards, so a refusal leaves the state as it was.
 */
#include "core/simulation/hiring.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/chronicle.hpp"
#include "core/defs.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/numeric.hpp"
#include "core/perks.hpp"
#include "core/rng.hpp"
#include "core/simulation/tick.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/traits.hpp"

namespace tarrowen::Simulation {

namespace {

constexpr int GOLD = Defs::resource_index("gold");

bool bad_index(const GameState& s, int i) { return i < 0 || i >= static_cast<int>(s.villagers.size()); }

bool borne(const GameState& s, const std::string& name) {
  return std::any_of(s.villagers.begin(), s.villagers.end(),
                     [&](const VillagerRecord& v) { return v.name == name; });
}

// The White_Space code points of Unicode.
bool is_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Control characters (category Cc) and the bidirectional embeddings, overrides
// and isolates: a name holding one could cut a line short or turn the text
// around it backwards wherever the name is shown.
bool is_forbidden(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// One code point of well-formed UTF-8 starting at `at`: its value and length,
// or a length of 0 for a malformed sequence (overlong, surrogate, past U+10FFFF, cut short).
struct Decoded {
  char32_t c;
  size_t len;
};
Decoded decode(std::string_view t, size_t at) {
  // Where char is signed, bytes from 0x80 up would be negative and fail the comparisons below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char b0 = byte(at);
  if (b0 < 0x80) return {b0, 1};
  size_t len;
  char32_t c;
  char32_t least;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, c = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, c = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, c = b0 & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (at + len > t.size()) return {0, 0};
  for (size_t k = 1; k < len; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return {0, 0};
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
    c = (c << 6) | (byte(at + k) & 0x3F);
  }
  // `least` catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence must
  // reach.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, len};
}

}  // namespace

double hire_cost(const GameState& s) {
  // Automatons do not raise the price. With three other villagers it is 50 x 3.2^2 = 512, halved
  // to 256 in the first age; with none the exponent is -1, giving 15.625.
  const auto people = std::count_if(s.villagers.begin(), s.villagers.end(),
                                    [](const VillagerRecord& v) { return !v.automaton; });
  double cost = Defs::HIRE_BASE * std::pow(Defs::HIRE_GROWTH, static_cast<double>(people - 1));
  if (Eras::index(s) == 0) cost *= STONE_HIRE;
  if (Perks::has(s, "recruiter")) cost *= 0.7;
  return cost;
}

bool roll_candidates(GameState& s) {
  // Tests for presence, not value, so a stored seed of 0 also blocks a new roll.
  if (candidate_seed(s)) return false;
  set_candidate_seed(s, static_cast<int64_t>(env().random_u64() & 0xFFFFFFFFu));
  return true;
}

std::vector<HireCandidate> candidates(const GameState& s, const HireNames& names) {
  const int64_t seed = candidate_seed(s).value_or(0);
  const int64_t crew = static_cast<int64_t>(s.villagers.size());
  // The offer depends on the order and number of draws from this generator; an added or moved draw
  // changes the travellers an existing seed gives.
  Rng rng(stable_hash(std::to_string(seed) + "|" + std::to_string(crew)));

  std::vector<std::string> free_m, free_f;
  for (const auto& n : names.m)
    if (!borne(s, n)) free_m.push_back(n);
  for (const auto& n : names.f)
    if (!borne(s, n)) free_f.push_back(n);
  std::vector<std::string_view> classes;
  for (const auto& c : Defs::CLASSES) classes.push_back(c.id);
  // All three entries get used up below, so both sexes appear in every offer and only the third is
  // random.
  std::vector<std::string_view> sexes = {"m", "f", rng.real() < 0.5 ? "m" : "f"};

  std::vector<HireCandidate> out;
  for (int k = 0; k < 3; ++k) {
    HireCandidate c;
    const int ci = rng.index(static_cast<int>(classes.size()));
    c.cls = std::string(classes[ci]);
    // Erasing what was drawn keeps the three classes distinct; it needs at least three rows in
    // CLASSES.
    classes.erase(classes.begin() + ci);
    const int si = rng.index(static_cast<int>(sexes.size()));
    c.sex = std::string(sexes[si]);
    sexes.erase(sexes.begin() + si);
    // A reference, so the erase below also takes the name from the later travellers.
    auto& pool = c.sex == "m" ? free_m : free_f;
    if (!pool.empty()) {
      const int ni = rng.index(static_cast<int>(pool.size()));
      c.name = pool[ni];
      pool.erase(pool.begin() + ni);
    } else {
      // With a crew of 5, the second traveller becomes "Villager 7".
      c.name = "Villager " + std::to_string(crew + k + 1);
    }
    c.traits = Traits::roll(rng);
    // The tier has a generator of its own per traveller, so rolling it does not shift the draws of
    // the next one.
    Rng tier_rng(
        stable_hash(std::to_string(seed) + "|" + std::to_string(crew) + "|tier|" + std::to_string(k)));
    c.tier = Traits::roll_tier(tier_rng);
    out.push_back(std::move(c));
  }
  return out;
}

bool hire(GameState& s, std::string_view cls, std::string_view vname, const std::vector<std::string>& traits,
          std::string_view sex, int tier) {
  if (Defs::class_index(cls) < 0) return false;
  if (static_cast<int64_t>(s.villagers.size()) >= s.max_villagers) return false;
  const double cost = hire_cost(s);
  if (!covers(s.resources[GOLD], cost)) return false;
  s.resources[GOLD] = std::max(0.0, s.resources[GOLD] - cost);

  VillagerRecord v = new_villager(vname, cls);
  // Seeded before the villager joins, so the size is that of the old crew. Traits are drawn before
  // the tier; passing traits in therefore changes which draw a rolled tier gets.
  Rng rng(stable_hash(std::string(vname) + "|" + std::to_string(s.villagers.size()) + "|" +
                      std::to_string(lifetime_actions(s))));
  v.traits = traits.empty() ? Traits::roll(rng) : traits;
  v.tier = tier >= 0 ? std::min(tier, Traits::LEGENDARY) : Traits::roll_tier(rng);
  if (sex == "m" || sex == "f") v.sex = std::string(sex);
  s.villagers.push_back(std::move(v));

  // Read back from the crew because `v` has been moved from.
  const VillagerRecord& joined = s.villagers.back();
  Json who;
  to_json(who, Chronicle::who(joined));
  Chronicle::add(s, "hire", Json::object({{"v", joined.name}, {"c", Eras::label(s, "classes", joined.cls)}}),
                 Json::object({{"who", who}}));
  return true;
}

std::string clean_name(std::string_view vname) {
  // Walks the code points once: the byte range from the first to the last one
  // that is not white space, and how many code points lie in it.
  size_t first = 0, last = 0;
  int kept = 0, inner = 0;  // code points from the first kept one; of them, up to the last kept one
  // For " Al B " the walk ends with first 1, last 5 and inner 4: the inner space counts, the outer
  // ones do not.
  for (size_t at = 0; at < vname.size();) {
    const Decoded d = decode(vname, at);
    if (d.len == 0) return "";  // not UTF-8
    if (kept > 0) ++kept;
    if (!is_space(d.c)) {
      if (kept == 0) {
        first = at;
        kept = 1;
      }
      last = at + d.len;
      inner = kept;
    }
    at += d.len;
  }
  // Text that is empty or all white space leaves inner at 0 and is refused here.
  if (inner < 1 || inner > VILLAGER_NAME_MAX) return "";
  const std::string_view name = vname.substr(first, last - first);
  // Only the trimmed range is checked, so a trailing newline is dropped while a tab between
  // letters refuses the name. The first walk has already decoded every byte, so the length here is
  // never 0 and the loop ends.
  for (size_t at = 0; at < name.size();) {
    const Decoded d = decode(name, at);
    if (is_forbidden(d.c)) return "";
    at += d.len;
  }
  return std::string(name);
}

bool rename(GameState& s, int i, std::string_view vname) {
  if (bad_index(s, i)) return false;
  std::string name = clean_name(vname);
  if (name.empty()) return false;
  s.villagers[i].name = std::move(name);
  return true;
}

bool assign_job(GameState& s, int i, std::string_view job) {
  if (bad_index(s, i)) return false;
  // The empty job means rest and skips the unlock test.
  if (!job.empty() && !job_unlocked(s, job)) return false;
  VillagerRecord& v = s.villagers[i];
  v.job = std::string(job);
  v.progress = 0.0;
  return true;
}

std::optional<int64_t> candidate_seed(const GameState& s) {
  const Json* stored = Js::find(s.lifetime, "cand_seed");
  // A stored value that is not a number counts as no seed, so `roll_candidates` may replace it.
  if (stored == nullptr || !stored->is_number()) return std::nullopt;
  return Js::as_whole(*stored, 0);
}

void set_candidate_seed(GameState& s, int64_t seed) { Js::slot(s.lifetime, "cand_seed") = seed; }

}  // namespace tarrowen::Simulation
