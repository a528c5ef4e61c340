#include "core/simulation/tick.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <string>

#include "core/chronicle.hpp"
#include "core/codex.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/numeric.hpp"
#include "core/perks.hpp"
#include "core/ranks.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/mechanics.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/seams.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/specialties.hpp"
#include "core/traits.hpp"
#include "core/xp.hpp"

namespace tarrowen::Simulation {
namespace {

constexpr int GOLD = Defs::resource_index("gold");
constexpr int MEALS = Defs::resource_index("meals");
constexpr int COMBAT = Defs::skill_index("combat");

// The resources whose entry on the current age's codex page is found, as bits.
// Asked on every batch; recounted only when the record, its size or the age changes
// (codex keys are only ever added, so the size tells a change).
uint32_t found_here(const GameState& s) {
  struct Cache {
    uint64_t serial = 0;
    size_t size = SIZE_MAX;
    int age = -1;
    uint32_t bits = 0;
  };
  static Cache cache;  // one entry, keyed by what it counts: any game may read it
  const int age = Eras::index(s);
  if (cache.serial != s.serial.value() || cache.size != s.codex.size() || cache.age != age) {
    cache = Cache{s.serial.value(), s.codex.size(), age, 0};
    const std::string_view era = Eras::id(s);
    for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
      if (Js::flag(s.codex, Codex::key(era, Defs::RESOURCES[r]))) cache.bits |= 1u << r;
  }
  return cache.bits;
}

// The loot perk on fight gold (1 for other skills).
double loot_factor(const GameState& s, const Defs::JobRow& job) {
  return Defs::skill_index(job.skill) == COMBAT ? Perks::mult(s, "loot", 1.2, 1.05) : 1.0;
}

// Every-Nth extras over the action numbers done + 1 .. done + n.
int64_t extras(int64_t done, int64_t n, int64_t every) {
  if (every <= 0) return 0;
  return (done + n) / every - done / every;
}

std::string capitalised(std::string_view id) {
  std::string out(id);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// The codex tries of one output of a batch: at most n discoveries, each paid
// page written to the chronicle, stopping as soon as a try finds nothing new.
void fill_codex(GameState& s, int r, int64_t n) {
  const std::string_view res = Defs::RESOURCES[r];
  for (int64_t k = 0; k < n; ++k) {
    if ((found_here(s) >> r & 1u) && !Codex::backfill_open(s)) return;
    const size_t before = s.codex.size();
    const std::string page = Codex::discover(s, res);
    if (!page.empty()) Chronicle::add(s, "codex", Json{{"e", page}, {"n", Codex::page_gems(s)}});
    if (s.codex.size() == before) return;
  }
}

// Fight Amber: one per 3000 fights, at most three a day; fights beyond them are used up.
void count_fights(GameState& s, int64_t n) {
  s.gem_fights = std::max<int64_t>(0, s.gem_fights) + n;
  const int64_t earned = s.gem_fights / Defs::GEM_FIGHTS;
  if (earned <= 0) return;
  s.gem_fights %= Defs::GEM_FIGHTS;
  const int64_t today = Seams::daily_day(s);
  if (Js::whole(s.lifetime, "fight_gem_day", -1) != today) {
    s.lifetime["fight_gem_day"] = today;
    s.lifetime["fight_gems_today"] = 0;
  }
  const int64_t given = Js::whole(s.lifetime, "fight_gems_today", 0);
  const int64_t paid = std::clamp<int64_t>(Defs::GEM_FIGHT_DAILY_CAP - given, 0, earned);
  if (paid <= 0) return;
  s.lifetime["fight_gems_today"] = given + paid;
  s.gems += paid;
}

// Adds to a real lifetime counter and returns the total before (absent counts as 0).
double bump_lifetime(GameState& s, std::string_view key, double amount) {
  Json& slot = Js::slot(s.lifetime, key);
  const double before = Js::as_num(slot);
  slot = before + amount;
  return before;
}

// What stays put for one villager's work during a step: the job, its skill, the
// fixed speed factors, the specialty and perk factors, the xp per action and
// the lucky period. Computed once per villager and step.
struct Work {
  const Defs::JobRow* job = nullptr;
  int skill = 0;
  detail::SpeedParts speed;
  double share = 1.0;  // inputs paid per unit (Thrifty)
  double out = 1.0;    // output factor: Keen eye, and loot for fights
  double gain = 0.0;
  int lucky = 0;
  int tier = 0;  // the tier the speed factors were taken at
};

Work work_of(const GameState& s, const VillagerRecord& v, const Defs::JobRow& job, double gain, int lucky,
             Pace pace) {
  Work w;
  w.job = &job;
  w.skill = Defs::skill_index(job.skill);
  w.speed = detail::speed_parts(s, v, job.skill, pace == Pace::Away);
  w.share = Specialties::mult(v, job.skill, "inputs");
  w.out = Specialties::mult(v, job.skill, "output") * loot_factor(s, job);
  w.gain = gain;
  w.lucky = lucky;
  w.tier = v.tier;
  return w;
}

// What stays put for the whole step: the production factor, the mechanics of the age and the limits.
struct Step {
  double m = 1.0;
  bool guilds = false;
  bool drones = false;
  StepLimits limits;
};

Step step_of(const GameState& s, double m, const StepLimits& limits) {
  return Step{m, Mechanics::has(s, Mechanics::GUILDS), Mechanics::has(s, Mechanics::DRONES), limits};
}

int64_t batch_size(const GameState& s, const VillagerRecord& v, const Work& w, double dur, double m,
                   const StepLimits& limits) {
  const Defs::JobRow& job = *w.job;
  int64_t n = _floor_div(v.progress, dur);
  for (const auto& in : job.inputs)
    n = std::min(n, _floor_div(s.resources[Defs::resource_index(in.res)], in.amount * w.share));
  const double reserve = limits.reserve;
  double most = m * w.out * 5.0;
  for (const auto& sup : job.optional) {
    const double spare = _spare(s, sup.res, reserve);
    if (spare >= sup.amount) {
      n = std::min(n, _floor_div(spare, sup.amount));
      most *= sup.mult;
    }
  }
  const Amounts& c = limits.caps;
  bool makes_meals = false;
  for (const auto& out : job.outputs) {
    const int r = Defs::resource_index(out.res);
    if (r == MEALS) makes_meals = true;
    if (std::isfinite(c[r]))
      n = std::min(n, std::max<int64_t>(1, _floor_div(c[r] - s.resources[r], out.amount * most)));
  }
  if (makes_meals && !(s.resources[MEALS] > 0.0)) n = std::min<int64_t>(n, 1);
  const int level = level_in(v, w.skill);
  if (n > 1 && w.gain > 0.0 && level < MAX_LEVEL) {
    const double need = xp_at(level + 1) - v.xp[w.skill];
    n = std::min(n, std::max<int64_t>(1, to_whole(std::ceil(need / w.gain), 1)));
  }
  return n;
}

void act(GameState& s, VillagerRecord& v, const Work& w, const Step& step, int64_t n) {
  const Defs::JobRow& job = *w.job;
  const double count = static_cast<double>(n);
  for (const auto& in : job.inputs) {
    double& stock = s.resources[Defs::resource_index(in.res)];
    stock = std::max(0.0, stock - in.amount * count * w.share);
  }
  double f = step.m * w.out;
  const double reserve = step.limits.reserve;
  for (const auto& sup : job.optional) {
    if (_spare(s, sup.res, reserve) >= sup.amount) {
      double& stock = s.resources[Defs::resource_index(sup.res)];
      stock = std::max(0.0, stock - sup.amount * count);
      f *= sup.mult;
    }
  }

  const int64_t done = std::max<int64_t>(0, v.actions);
  v.actions = done + n;
  int64_t u = n;
  if (step.guilds) u += extras(done, n, Mechanics::GUILD_EVERY);
  if (step.drones) u += extras(done, n, Mechanics::DRONE_EVERY);
  if (step.guilds && step.drones)
    u += extras(done, n, std::lcm(Mechanics::GUILD_EVERY, Mechanics::DRONE_EVERY));
  u += extras(done, n, w.lucky);

  const Amounts& c = step.limits.caps;
  for (const auto& out : job.outputs) {
    const int r = Defs::resource_index(out.res);
    double& stock = s.resources[r];
    const double amount = std::min(out.amount * f * static_cast<double>(u), std::max(0.0, c[r] - stock));
    stock += amount;
    const double total_before = bump_lifetime(s, Defs::RESOURCES[r], amount);
    fill_codex(s, r, n);
    if (r == GOLD) {
      s.run_max_gold += amount;
      _check_milestone(s, total_before, total_before + amount);
    }
  }

  const int old_level = level_in(v, w.skill);
  v.xp[w.skill] += w.gain * count;
  const int level = level_in(v, w.skill);
  if (level > old_level) {
    if (level % CHRONICLE_LEVEL_STEP == 0) {
      Json vars = {{"v", v.name}, {"s", capitalised(job.skill)}, {"l", level}, {"r", Ranks::title(level)}};
      Chronicle::add(s, Ranks::is_new(level) ? "rank" : "level", vars, Json{{"who", Chronicle::who(v)}});
    }
    _open_specialties(s, v, job.skill, old_level, level);
  }
  if (level >= RISE_LEVEL && !v.risen) _rise(s, v);

  Js::count_up(s.lifetime, "actions", n);
  if (w.skill == COMBAT) count_fights(s, n);
}

}  // namespace

StepLimits step_limits(const GameState& s, Pace pace) { return StepLimits{caps(s), meal_reserve(s), pace}; }

StepLimits tick(GameState& s, double dt, Pace pace) {
  // A broken caller's step (negative or not a number) must not corrupt progress for good.
  if (!(dt >= 0.0) || !std::isfinite(dt)) dt = 0.0;
  double m = prod_mult(s);
  if (s.boost_left > 0.0) {
    m *= COMEBACK_MULT;
    s.boost_left = std::max(0.0, s.boost_left - dt);
  }
  _age_systems(s, dt);
  refresh_unlocks(s);
  _feed(s, dt);
  const double mentors = Traits::mentor_total(s);

  const Step step = step_of(s, m, step_limits(s, pace));
  const bool away = pace == Pace::Away;
  for (auto& v : s.villagers) {
    const Defs::JobRow* job = Defs::job(v.job);
    if (!job) continue;
    v.progress += dt;
    Work w = work_of(s, v, *job, _xp_gain(s, v, *job, mentors), Traits::lucky_every(v), pace);
    while (true) {
      // A tier rise in the last batch makes the next pass faster (the xp per action stays).
      if (v.tier != w.tier) {
        w.speed = detail::speed_parts(s, v, job->skill, away);
        w.tier = v.tier;
      }
      // Recomputed on every pass: a level-up, or the first meal, speeds up the next one.
      const double dur = job->seconds / detail::speed_with(w.speed, well_fed(s), level_in(v, w.skill));
      if (!(dur > 0.0) || v.progress < dur) break;
      if (_outputs_full(s, *job, step.limits)) {
        v.progress = dur;
        break;
      }
      const int64_t n = batch_size(s, v, w, dur, m, step.limits);
      if (n < 1) {
        v.progress = dur;
        if (Mechanics::has(s, Mechanics::FOREMAN)) _foreman(s, v, *job, dt);
        break;
      }
      v.progress -= dur * static_cast<double>(n);
      act(s, v, w, step, n);
    }
  }
  return step.limits;
}

Amounts caps(const GameState& s) {
  const double base = Defs::BASE_CAP * (1.0 + s.age) * Seams::crown_multiplier(s);
  Amounts floor;
  floor.fill(base);
  Amounts factor;
  factor.fill(1.0);
  for (int b = 0; b < Defs::BUILDING_COUNT; ++b) {
    const auto& row = Defs::BUILDINGS[b];
    if (row.age > s.age) continue;
    if (row.effect == Defs::Effect::Cap)
      for (auto r : row.caps)
        factor[Defs::resource_index(r)] += row.mult * static_cast<double>(s.buildings[b]);
    const Amounts next = building_cost(row.id, s.buildings[b], s);
    for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) floor[r] = std::max(floor[r], next[r] * Defs::CAP_COSTS);
  }
  Amounts out;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) out[r] = r == GOLD ? INF : whole_cover(floor[r]) * factor[r];
  return out;
}

double cap(const GameState& s, std::string_view r) {
  const int i = Defs::resource_index(r);
  return i < 0 ? INF : caps(s)[i];
}

bool is_full(const GameState& s, std::string_view r) {
  const int i = Defs::resource_index(r);
  return i >= 0 && s.resources[i] >= caps(s)[i];
}

void _feed(GameState& s, double dt) {
  double& meals = s.resources[MEALS];
  if (!(meals > 0.0)) return;
  const double eaten = std::min(meals, meal_use(s) * dt);
  meals -= eaten;
  bump_lifetime(s, "meals_eaten", eaten);
}

bool _outputs_full(const GameState& s, const Defs::JobRow& job, const StepLimits& limits) {
  const Amounts& c = limits.caps;
  for (const auto& out : job.outputs) {
    const int r = Defs::resource_index(out.res);
    if (s.resources[r] < c[r]) return false;
  }
  return true;
}

int64_t _batch_size(const GameState& s, const VillagerRecord& v, const Defs::JobRow& job, double dur,
                    double gain, double prod_mult, const StepLimits& limits) {
  return batch_size(s, v, work_of(s, v, job, gain, 0, limits.pace), dur, prod_mult, limits);
}

void _act(GameState& s, VillagerRecord& v, const Defs::JobRow& job, int64_t n, double gain, double prod_mult,
          int every, const StepLimits& limits) {
  act(s, v, work_of(s, v, job, gain, every, limits.pace), step_of(s, prod_mult, limits), n);
}

double _xp_gain(const GameState& s, const VillagerRecord& v, const Defs::JobRow& job, double mentors) {
  const double press = Mechanics::has(s, Mechanics::PRESS) ? 2.0 : 1.0;
  return job.xp * Traits::xp_mult(v) * Traits::mentor_from(mentors, v) * press / Traits::tier_mult(v) *
         Perks::mult(s, "scholar", 1.25, 1.05);
}

int64_t _floor_div(double a, double b) {
  int64_t k = to_whole(std::floor(a / b), 0);
  if (k > 0 && static_cast<double>(k) * b > a) --k;
  return k;
}

void _rise(GameState& s, VillagerRecord& v) {
  v.risen = true;
  if (v.automaton || Traits::tier(v) >= Traits::LEGENDARY) return;
  v.tier = Traits::tier(v) + 1;
  Chronicle::add(s, "rise", Json{{"v", v.name}, {"r", Traits::TIER_NAMES[v.tier]}},
                 Json{{"who", Chronicle::who(v)}});
}

int64_t lifetime_actions(const GameState& s) { return Js::whole(s.lifetime, "actions", 0); }

double lifetime_made(const GameState& s, std::string_view r) { return Js::num(s.lifetime, r); }

}  // namespace tarrowen::Simulation
