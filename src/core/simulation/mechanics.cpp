/*
 * Tells which mechanics the village's age has switched on and runs the timed ones. _age_systems
 * adds the step's time to accumulators kept in the game state, and a full period triggers one
 * helper tap, caravan or manager purchase. Caravans run before the manager, so the gold they bring
 * in is already in stock when it shops. _foreman keeps its progress on the villager record
 * instead, and _check_milestone compares lifetime gold before and after a gain.
 */
#include "core/simulation/mechanics.hpp"

#include <cmath>
#include <limits>

#include "core/chronicle.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/perks.hpp"
#include "core/settings.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/taps.hpp"
#include "core/simulation/tick.hpp"
#include "core/specialties.hpp"
#include "core/text/quip_lines.hpp"

namespace tarrowen {
namespace Mechanics {
namespace {

// The position in the age table of each row's age, looked up once; an age id
// the table does not hold is never reached.
int era_position(size_t row) {
  static const std::array<int, LIST.size()> positions = [] {
    std::array<int, LIST.size()> out{};
    for (size_t i = 0; i < LIST.size(); ++i) {
      const int at = Eras::index_of(LIST[i].era);
      out[i] = at < 0 ? 999 : at;
    }
    return out;
  }();
  return positions[row];
}

}  // namespace

bool has(const GameState& s, std::string_view id) {
  if (id == HELPER) return Settings::get(s, Settings::HELPER) || s.age > 0;
  if (id == WISDOM) return s.prestige_claimed > 0 || s.age > 0;
  // The comparison is "at or past", so a mechanic stays active in later ages. An id that matches
  // no row counts as inactive.
  for (size_t i = 0; i < LIST.size(); ++i)
    if (LIST[i].id == id) return Eras::index(s) >= era_position(i);
  return false;
}

MechanicRow for_era(std::string_view era_id) {
  for (const auto& row : LIST)
    if (row.era == era_id) return row;
  return {};
}

MechanicRow for_current(const GameState& s) { return for_era(Eras::id(s)); }

MechanicRow next(const GameState& s) {
  const int i = Eras::index(s) + 1;
  // Stops before the read of ERAS runs past the last age.
  if (i >= Defs::AGE_COUNT) return {};
  return for_era(Eras::ERAS[i].id);
}

const EarlyRow* early(std::string_view id) {
  for (const auto& row : EARLY)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace Mechanics

namespace Simulation {
namespace {

constexpr int GOLD = Defs::resource_index("gold");

}  // namespace

void _age_systems(GameState& s, double dt) {
  if (Mechanics::has(s, Mechanics::HELPER)) {
    s.helper_acc += dt;
    const double period = Mechanics::HELPER_SECONDS / (Perks::has(s, "busy_helper") ? 2.0 : 1.0);
    // A loop rather than a single test, because one step can span several periods: 12 s at a 5 s
    // period gives two taps and leaves 2 s for the next step.
    while (s.helper_acc >= period) {
      s.helper_acc -= period;
      _helper_tap(s);
    }
  }
  if (Mechanics::has(s, Mechanics::CARAVANS)) {
    s.caravan_acc += dt;
    while (s.caravan_acc >= Mechanics::CARAVAN_SECONDS) {
      s.caravan_acc -= Mechanics::CARAVAN_SECONDS;
      _caravan(s);
    }
  }
  if (Mechanics::has(s, Mechanics::MANAGER) && Settings::get(s, Settings::MANAGER)) {
    s.manager_acc += dt;
    const double period = Mechanics::MANAGER_SECONDS / (Perks::has(s, "keen_manager") ? 2.0 : 1.0);
    while (s.manager_acc >= period) {
      s.manager_acc -= period;
      _manager_buy(s);
    }
  }
}

void _helper_tap(GameState& s) {
  int pick = -1;
  for (int i = 0; i < static_cast<int>(s.villagers.size()); ++i) {
    if (s.villagers[i].job.empty()) continue;
    // The small margin makes near-equal progress a tie, and a tie keeps the earlier villager, so
    // rounding noise does not change the pick.
    if (pick < 0 || s.villagers[i].progress < s.villagers[pick].progress - 1e-9) pick = i;
  }
  if (pick >= 0) tap(s, pick, false);
}

// With 150 of a resource, 100 lies above the kept 50, a tenth of that (10) is sold, and 5 gold
// comes in. Selling a share of the excess never takes a stock below the kept amount.
void _caravan(GameState& s) {
  double earned = 0.0;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    if (r == GOLD) continue;
    const double extra = s.resources[r] - Mechanics::CARAVAN_KEEP;
    if (extra > 0.0) {
      const double sold = extra * Mechanics::CARAVAN_SHARE;
      s.resources[r] -= sold;
      earned += sold * Mechanics::CARAVAN_PRICE;
    }
  }
  if (!(earned > 0.0)) return;
  s.resources[GOLD] += earned;
  s.run_max_gold += earned;
  // Read before the total is overwritten, since the milestone check needs both ends of the gain.
  const double before = lifetime_made(s, "gold");
  s.lifetime["gold"] = before + earned;
  _check_milestone(s, before, before + earned);
}

void _manager_buy(GameState& s) {
  std::string_view pick;
  double best = std::numeric_limits<double>::infinity();
  for (const auto& row : Defs::BUILDINGS) {
    if (!can_build(s, row.id)) continue;
    const Amounts cost = building_cost(row.id, s.level(row.id), s);
    if (!has_all(s.resources, cost)) continue;
    // Amounts of different resources are summed one for one, so 10 of one and 5 of another count
    // as 15. On equal totals the earlier table row wins.
    double total = 0.0;
    for (double a : cost) total += a;
    if (total < best) {
      best = total;
      pick = row.id;
    }
  }
  if (!pick.empty()) buy_building(s, pick, false);
}

void _foreman(GameState& s, VillagerRecord& v, const Defs::JobRow& job, double dt) {
  const double share = Specialties::mult(v, job.skill, "inputs");
  int missing = -1;
  // The villager's input share applies here too, so a crafter who needs less is not treated as
  // short. Only the first shortage in recipe order is fetched.
  for (const auto& in : job.inputs) {
    const int r = Defs::resource_index(in.res);
    if (s.resources[r] < in.amount * share) {
      missing = r;
      break;
    }
  }
  if (missing < 0) return;
  // Time per unit when no gathering job yields the resource. If several do, the last one in the
  // table sets it.
  double gather = 4.0;
  for (const auto& other : Defs::JOBS) {
    if (other.crafting()) continue;
    for (const auto& out : other.outputs)
      if (Defs::resource_index(out.res) == missing) gather = other.seconds / out.amount;
  }
  // A 6 s job yielding 2 units takes 3 s per unit, so fetching one takes 6 s.
  const double need = gather * Mechanics::FOREMAN_SLOWNESS;
  double fetch = v.fetch.value_or(0.0) + dt;
  while (fetch >= need) {
    fetch -= need;
    s.resources[missing] += 1.0;
  }
  // The part-finished fetch carries over to the next call, even if another input is the missing
  // one by then.
  v.fetch = fetch;
}

void _check_milestone(GameState& s, double before, double after) {
  for (int64_t milestone : Quips::MILESTONES) {
    const double m = static_cast<double>(milestone);
    // Excluding the lower end and including the upper pays a milestone once: 90 to 100 passes 100,
    // while a following gain from 100 does not. One large gain can pass several.
    if (before < m && m <= after) {
      Chronicle::add(s, "milestone",
                     Json{{"n", grouped(milestone)}, {"g", Eras::label(s, "resources", "gold")}});
      s.gems += Defs::GEM_MILESTONE;
    }
  }
}

}  // namespace Simulation
}  // namespace tarrowen
