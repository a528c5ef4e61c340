/*
 * Derives what is open to the village from its age, building levels, lifetime totals and held
 * jobs, and words a hint for what is still closed. A building asks whether its cost can be made,
 * which asks whether a maker's job is open, which ends at that job's own conditions. Only
 * `refresh_unlocks` writes: it keeps opened jobs as bits in lifetime "unlocked", which
 * `job_unlocked` reads first, so a recorded job stays open. Buildings have no such record and are
 * worked out anew on each call.
 */
#include "core/simulation/unlocks.hpp"

#include <algorithm>
#include <initializer_list>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/products.hpp"
#include "core/simulation/buildings.hpp"

namespace tarrowen::Simulation {

namespace {

// Fills each "%s" of a hint template in turn (player texts, not printf).
std::string fill_s(std::string_view tmpl, std::initializer_list<std::string_view> args) {
  std::string out;
  auto arg = args.begin();
  for (size_t i = 0; i < tmpl.size(); ++i) {
    // Once the arguments run out, a further "%s" is copied as it stands. Inserted text is not
    // scanned again, so a "%s" inside a label does no harm.
    if (tmpl[i] == '%' && i + 1 < tmpl.size() && tmpl[i + 1] == 's' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += tmpl[i];
    }
  }
  return out;
}

double lifetime_total(const GameState& s, std::string_view r) { return Js::num(s.lifetime, r, 0.0); }

const Defs::JobUnlock* unlock_rule(std::string_view job) {
  for (const auto& u : Defs::JOB_UNLOCKS)
    if (u.job == job) return &u;
  return nullptr;
}

bool makes(const Defs::JobRow& j, std::string_view r) {
  return std::any_of(j.outputs.begin(), j.outputs.end(),
                     [&](const Defs::ResAmount& o) { return o.res == r; });
}

std::string job_label(const GameState& s, std::string_view job) { return Eras::label(s, "jobs", job); }
std::string building_label(const GameState& s, std::string_view id) {
  return Eras::label(s, "buildings", id);
}

}  // namespace

// --- Places ---

int64_t house_slots(int age) { return 1 + std::clamp(age + 1, 0, Defs::HOUSE_AGES); }

int64_t _slots_at(const GameState& s, int age) {
  // Places of an old save were house places, and no old game opened more of
  // them than the last age allows: a larger figure is no place count.
  const int64_t old =
      std::clamp<int64_t>(Js::whole(s.lifetime, "old_slots", 0), 0, house_slots(Defs::HOUSE_AGES));
  // The larger count wins, they are not added: 4 house places and 6 old ones give 6.
  int64_t slots = std::max(house_slots(age), old);
  if (Products::has_extra_slot(s)) slots += 1;
  // Each automaton brings its own place, so it takes none from the others.
  for (const auto& v : s.villagers)
    if (v.automaton) slots += 1;
  return slots;
}

int64_t max_slots(const GameState& s) { return _slots_at(s, s.age); }

bool slots_full(const GameState& s) { return s.max_villagers >= max_slots(s); }

// The present age when a place is free now, -1 when no later age adds one; test for -1 before
// using it as an age. The search goes past the next age because old places can hide growth: with 6
// of them, an age with 5 house places adds nothing.
int next_house_age(const GameState& s) {
  if (!slots_full(s)) return s.age;
  for (int a = s.age + 1; a <= Defs::HOUSE_AGES - 1; ++a)
    if (_slots_at(s, a) > s.max_villagers) return a;
  return -1;
}

// --- Buildings ---

bool available(const GameState& s, std::string_view id) {
  const Defs::BuildingRow* b = Defs::building(id);
  return b != nullptr && s.age >= b->age;
}

std::string_view requires_of(std::string_view id) { return Defs::requires_of(id); }

bool unlocked(const GameState& s, std::string_view id) {
  if (!available(s, id)) return false;
  // A built level settles it, so the requirement and the cost are not asked again. The age test
  // above still comes first.
  if (s.level(id) > 0) return true;
  std::string_view req = requires_of(id);
  if (!req.empty() && s.level(req) < 1) return false;
  // The cost of the first level decides, and one resource in it that no open job makes keeps the
  // building locked.
  const Amounts cost = building_cost(id, 0, s);
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
    if (cost[r] > 0 && !resource_makeable(s, Defs::RESOURCES[r])) return false;
  return true;
}

// --- Jobs and resources ---

bool job_unlocked(const GameState& s, std::string_view job) {
  const Defs::JobRow* row = Defs::job(job);
  if (row == nullptr) return false;
  if (unlocked_mask(s) & _job_bit(job)) return true;
  const Defs::JobUnlock* need = unlock_rule(job);
  // Strictly later: in the rule's own age its other conditions still count, one age on they are
  // waived.
  if (need != nullptr && s.age > need->age) return true;
  // Having made any output, or having a villager in the job, opens it even when the rule's
  // conditions are not met.
  for (const auto& o : row->outputs)
    if (lifetime_total(s, o.res) > 0) return true;
  for (const auto& v : s.villagers)
    if (v.job == job) return true;
  return need == nullptr || _conditions_met(s, *need);
}

bool _conditions_met(const GameState& s, const Defs::JobUnlock& need) {
  if (s.age < need.age) return false;
  // Either a counted build or a standing level will do, so a village with buildings but a build
  // count of 0 still passes.
  if (need.built && lifetime_builds(s) < 1 &&
      std::none_of(s.buildings.begin(), s.buildings.end(), [](int64_t level) { return level > 0; }))
    return false;
  if (!need.made.empty() && lifetime_total(s, need.made) <= 0) return false;
  if (!need.building.empty() && s.level(need.building) < 1) return false;
  return true;
}

std::vector<std::string_view> unlocked_jobs(const GameState& s) {
  std::vector<std::string_view> out;
  for (const auto& j : Defs::JOBS)
    if (job_unlocked(s, j.id)) out.push_back(j.id);
  return out;
}

bool resource_makeable(const GameState& s, std::string_view r) {
  for (const auto& j : Defs::JOBS)
    if (makes(j, r) && job_unlocked(s, j.id)) return true;
  return false;
}

bool resource_visible(const GameState& s, std::string_view r) {
  return r == "gold" || s.res(r) > 0 || lifetime_total(s, r) > 0 || resource_makeable(s, r);
}

std::vector<std::string_view> refresh_unlocks(GameState& s) {
  int64_t open = unlocked_mask(s);
  std::vector<std::string_view> opened;
  // With every job bit set there is nothing left to open, which spares the tick the scan on each
  // step.
  if ((open & ALL_JOB_BITS) == ALL_JOB_BITS) return opened;
  for (const auto& j : Defs::JOBS) {
    const int64_t bit = _job_bit(j.id);
    if ((open & bit) == 0 && job_unlocked(s, j.id)) {
      open |= bit;
      opened.push_back(j.id);
    }
  }
  // Written only when a job opened, so a pass without news leaves the lifetime record untouched.
  if (!opened.empty()) Js::slot(s.lifetime, "unlocked") = open;
  return opened;
}

// Index 3 gives 8; an unknown job gives 0, which matches no bit and sets none. The stored mask
// relies on these positions, so giving a job another index changes what a stored bit means.
int64_t _job_bit(std::string_view job) {
  const int i = Defs::job_index(job);
  return i < 0 ? 0 : int64_t{1} << i;
}

// --- Next unlock ---

UnlockHint next_unlock(const GameState& s) {
  UnlockHint fallback;
  for (const auto& u : Defs::JOB_UNLOCKS) {
    if (job_unlocked(s, u.job)) continue;
    UnlockHint h{.kind = "job", .id = std::string(u.job), .hint = _job_hint(s, u.job, u)};
    // A job whose age is reached is returned at once. The first one of a later age waits as the
    // fallback and is used only if no building of the present age is locked; with neither, the
    // hint is empty.
    if (s.age >= u.age) return h;
    if (fallback.empty()) fallback = std::move(h);
  }
  for (const auto& b : Defs::BUILDINGS)
    if (available(s, b.id) && !unlocked(s, b.id))
      return {.kind = "building", .id = std::string(b.id), .hint = _building_hint(s, b.id)};
  return fallback;
}

std::string _job_hint(const GameState& s, std::string_view job, const Defs::JobUnlock& need) {
  const std::string jl = job_label(s, job);
  if (s.age < need.age) {
    const int age = std::clamp(need.age, 0, Defs::AGE_COUNT - 1);
    return fill_s("Reach the %s to unlock the %s", {Eras::ERAS[age].name, jl});
  }
  if (!need.building.empty() && s.level(need.building) < 1)
    return fill_s("Build a %s to unlock the %s", {building_label(s, need.building), jl});
  if (!need.made.empty()) {
    std::string_view verb = "Gather";
    if (need.made == "fish") {
      verb = "Catch";
    } else if (need.made == "grain") {
      verb = "Harvest";
    } else {
      const Defs::JobRow* maker = Defs::job(_maker(need.made));
      if (maker != nullptr && maker->crafting()) verb = "Make";
    }
    return fill_s("%s your first %s to unlock the %s", {verb, Eras::label(s, "resources", need.made), jl});
  }
  // The label is a temporary string passed as a view. It lives until the full return expression
  // ends, by which time `fill_s` has copied its text.
  if (need.built) return fill_s("Build a %s to unlock the %s", {building_label(s, "sawmill"), jl});
  return fill_s("Unlock the %s", {jl});
}

std::string _building_hint(const GameState& s, std::string_view id) {
  const std::string bl = building_label(s, id);
  std::string_view req = requires_of(id);
  if (!req.empty() && s.level(req) < 1)
    return fill_s("Build a %s to unlock the %s", {building_label(s, req), bl});
  const Amounts cost = building_cost(id, 0, s);
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    // Not makeable means that every job producing it is locked, so naming the first maker is
    // naming a locked job.
    if (cost[r] > 0 && !resource_makeable(s, Defs::RESOURCES[r]))
      return fill_s("Unlock the %s to build the %s", {job_label(s, _maker(Defs::RESOURCES[r])), bl});
  }
  return fill_s("Build the %s", {bl});
}

// When several jobs make r, the first in table order is taken; "" means that none does.
std::string_view _maker(std::string_view r) {
  for (const auto& j : Defs::JOBS)
    if (makes(j, r)) return j.id;
  return "";
}

int64_t unlocked_mask(const GameState& s) { return Js::whole(s.lifetime, "unlocked", 0); }

}  // namespace tarrowen::Simulation
