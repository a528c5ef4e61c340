/*
 * Turns villagers' skill levels into lasting perk choices and turns the stored choices into
 * factors and texts. When a level-up crosses an entry of LEVELS, _open_specialties adds an empty
 * slot to the villager's spec list for that skill and counts the offer in lifetime. spec_offers
 * derives the open choices from those lists and the current levels, and choose_specialty accepts a
 * perk only if it is on that list. After that, mult is the one place that turns stored picks into
 * numbers, and inputs_of uses it for a job's costs. Position m in a spec list matches position m
 * in LEVELS throughout.
 */
#include "core/specialties.hpp"

#include <charconv>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/xp.hpp"

namespace tarrowen {
namespace Specialties {

namespace {
// The sign is dropped because the callers write "faster", "less" or "more" themselves: 1.1 gives
// 10 and 0.85 gives 15. Rounding removes the small binary remainder of the subtraction.
std::string pct_text(double factor) { return std::to_string(std::lround(std::fabs(factor - 1.0) * 100.0)); }

// Labels of the job's inputs or outputs, joined by " and ".
std::string joined_labels(const GameState& s, std::span<const Defs::ResAmount> list) {
  std::string out;
  for (const auto& r : list) {
    if (!out.empty()) out += " and ";
    out += Eras::label(s, "resources", r.res);
  }
  return out;
}

// The factor rounded to hundredths in its shortest form: 1.1, 1.15, 2. Written
// without the C locale, which the toolkit sets to the player's (a decimal comma).
std::string short_factor(double f) {
  char buf[32];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::round(f * 100.0) / 100.0, std::chars_format::fixed, 2);
  // to_chars writes no terminating zero, so the end comes from res.ptr. Two decimals are then
  // trimmed: 1.10 becomes 1.1, and 2.00 becomes "2." and then 2.
  std::string t(buf, res.ptr);
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}
}  // namespace

const SpecialtyPerk* find(std::string_view id) {
  for (const auto& p : PERKS)
    if (p.id == id) return &p;
  return nullptr;
}

std::string_view job_of(std::string_view skill) { return Defs::job_of_skill(skill); }

// The slot index is ignored, so every slot of a skill offers the same pair. A skill without a job
// row gets the pair for non-crafting skills.
std::array<std::string_view, 2> options(std::string_view skill, int /*m*/) {
  const Defs::JobRow* j = Defs::job(job_of(skill));
  if (j && j->crafting()) return {"nimble", "thrifty"};
  return {"nimble", "keen"};
}

// Callers rely on the difference between no value (slot never opened) and an empty string (opened,
// nothing chosen yet).
std::optional<std::string> pick(const VillagerRecord& v, std::string_view skill, int m) {
  int k = Defs::skill_index(skill);
  if (k < 0 || m < 0 || m >= static_cast<int>(v.spec[k].size())) return std::nullopt;
  return v.spec[k][m];
}

double mult(const VillagerRecord& v, std::string_view skill, std::string_view key) {
  int k = Defs::skill_index(skill);
  if (k < 0) return 1.0;
  double f = 1.0;
  for (const auto& p : v.spec[k]) {
    const SpecialtyPerk* row = find(p);
    // An open slot without a pick matches no perk row and leaves the factor unchanged.
    if (!row) continue;
    if (key == "speed") f *= row->speed;
    if (key == "inputs") f *= row->inputs;
    if (key == "output") f *= row->output;
  }
  return f;
}

bool open(VillagerRecord& v, std::string_view skill, int m) {
  int k = Defs::skill_index(skill);
  if (v.automaton || k < 0 || m < 0 || m >= static_cast<int>(LEVELS.size())) return false;
  // A slot that exists is refused even while its choice is still open. This keeps
  // _open_specialties from counting the same offer twice.
  if (m < static_cast<int>(v.spec[k].size())) return false;
  v.spec[k].resize(m + 1, "");
  return true;
}

std::array<std::vector<std::string>, Defs::SKILL_COUNT> from_save(const Json& raw, bool automaton) {
  std::array<std::vector<std::string>, Defs::SKILL_COUNT> out{};
  if (automaton || !raw.is_object()) return out;
  for (auto it = raw.begin(); it != raw.end(); ++it) {
    int k = Defs::skill_index(it.key());
    if (k < 0 || !it.value().is_array()) continue;
    const Json& list = it.value();
    size_t n = std::min(list.size(), LEVELS.size());
    std::vector<std::string> picks;
    for (size_t m = 0; m < n; ++m) {
      // The fallback text is neither empty nor a perk id, so an entry that falls back to it fails
      // the check below.
      std::string p = Js::as_text(list[m], "\x01");
      auto opts = options(it.key(), static_cast<int>(m));
      bool valid = p.empty() || p == opts[0] || p == opts[1];
      // A pick that is not an option for this skill becomes an open slot instead of being removed.
      // Later picks keep their position, and the villager can choose again.
      picks.push_back(valid ? p : "");
    }
    if (!picks.empty()) out[k] = std::move(picks);
  }
  return out;
}

Json to_save(const std::array<std::vector<std::string>, Defs::SKILL_COUNT>& spec) {
  Json out = Json::object();
  for (int k = 0; k < Defs::SKILL_COUNT; ++k)
    if (!spec[k].empty()) out[std::string(Defs::SKILLS[k])] = spec[k];
  return out;
}

std::string desc(const GameState& s, std::string_view id, std::string_view skill) {
  const SpecialtyPerk* p = find(id);
  const Defs::JobRow* j = Defs::job(job_of(skill));
  if (!p || !j) return "";
  // Each row in PERKS changes a single factor, so the first one that differs from 1.0 decides the
  // sentence. Comparing exactly is fine here because untouched factors keep the literal default
  // 1.0.
  if (p->speed != 1.0) return "Works " + pct_text(p->speed) + "% faster as " + Eras::a_job(s, j->id);
  if (p->inputs != 1.0) return "Uses " + pct_text(p->inputs) + "% less " + joined_labels(s, j->inputs);
  return "Makes " + pct_text(p->output) + "% more " + joined_labels(s, j->outputs);
}

std::string chip(const GameState& s, std::string_view id, std::string_view skill) {
  const SpecialtyPerk* p = find(id);
  const Defs::JobRow* j = Defs::job(job_of(skill));
  if (!p || !j) return "";
  std::string name(p->name);
  if (p->speed != 1.0) return name + " x" + short_factor(p->speed);
  if (p->inputs != 1.0) return name + " -" + pct_text(p->inputs) + "% " + joined_labels(s, j->inputs);
  return name + " +" + pct_text(p->output) + "% " + joined_labels(s, j->outputs);
}

std::string icon(std::string_view id, std::string_view skill) {
  const SpecialtyPerk* p = find(id);
  if (!p) return "";
  if (!p->icon.empty()) return std::string(p->icon);
  const Defs::JobRow* j = Defs::job(job_of(skill));
  return j && !j->inputs.empty() ? std::string(j->inputs[0].res) : "";
}

std::string offered_to(const GameState& s) { return Js::text(s.lifetime, "spec_who", "A villager"); }

int64_t offers_made(const GameState& s) { return Js::whole(s.lifetime, "spec_offers", 0); }

std::string news(const GameState& s) {
  return offered_to(s) + " can choose a specialty. Open Details on the Work tab.";
}

}  // namespace Specialties

namespace Simulation {

void _open_specialties(GameState& s, VillagerRecord& v, std::string_view skill, int old_lvl, int lvl) {
  for (int m = 0; m < static_cast<int>(Specialties::LEVELS.size()); ++m) {
    int at = Specialties::LEVELS[m];
    // Only levels crossed by this step count: with a slot at 5, going from 4 to 5 or from 3 to 7
    // opens it, while 5 to 6 does not.
    if (!(old_lvl < at && at <= lvl)) continue;
    if (Specialties::open(v, skill, m)) {
      Js::count_up(s.lifetime, "spec_offers");
      Js::slot(s.lifetime, "spec_who") = v.name;
    }
  }
}

std::vector<SpecOffer> spec_offers(const VillagerRecord& v) {
  std::vector<SpecOffer> out;
  if (v.automaton) return out;
  for (int k = 0; k < Defs::SKILL_COUNT; ++k) {
    std::string_view skill = Defs::SKILLS[k];
    int lvl = level_for_xp(v.xp[k]);
    for (int m = 0; m < static_cast<int>(Specialties::LEVELS.size()); ++m) {
      auto p = Specialties::pick(v, skill, m);
      // A slot is on offer if it was opened and left empty, or if the level is reached but the
      // slot was not stored yet. The second case needs no earlier call of _open_specialties.
      if ((p && p->empty()) || (!p && lvl >= Specialties::LEVELS[m])) out.push_back({std::string(skill), m});
      // Slots are settled in order: a later one is not looked at until the one before it holds a
      // pick.
      if (!p || p->empty()) break;
    }
  }
  return out;
}

bool choose_specialty(GameState& s, int i, std::string_view skill, int m, std::string_view perk) {
  if (i < 0 || i >= static_cast<int>(s.villagers.size())) return false;
  VillagerRecord& v = s.villagers[i];
  bool offered = false;
  for (const auto& o : spec_offers(v))
    if (o.skill == skill && o.m == m) offered = true;
  if (!offered) return false;
  auto opts = Specialties::options(skill, m);
  if (perk != opts[0] && perk != opts[1]) return false;
  // The offer may rest on the level alone, so the slot has to exist before the next line writes to
  // it. A false result only means that it is already there.
  Specialties::open(v, skill, m);
  v.spec[Defs::skill_index(skill)][m] = std::string(perk);
  return true;
}

void keep_spec_offers(VillagerRecord& v) {
  // spec_offers returns its own list, so opening slots while walking through it is harmless. Once
  // stored, an offer no longer depends on xp.
  for (const auto& o : spec_offers(v)) Specialties::open(v, o.skill, o.m);
}

std::vector<Defs::ResAmount> inputs_of(const VillagerRecord& v, const Defs::JobRow& job) {
  double share = Specialties::mult(v, job.skill, "inputs");
  std::vector<Defs::ResAmount> out;
  // Amounts stay fractional: 4 of an input at a share of 0.85 becomes 3.4. The shared job row is
  // not changed.
  for (const auto& in : job.inputs) out.push_back({in.res, in.amount * share});
  return out;
}

}  // namespace Simulation
}  // namespace tarrowen
