#include "core/simulation/buildings.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/chronicle.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/numeric.hpp"
#include "core/perks.hpp"
#include "core/settings.hpp"
#include "core/simulation/unlocks.hpp"

namespace tarrowen::Simulation {

namespace {

// 1.15^5079 is the last finite power, so the table holds every finite one.
constexpr int64_t GROWTH_TABLE = 5120;

// 1.15^level. The building list prices hundreds of levels every 0.1 s, so the
// powers are computed once with the same std::pow and read from a table.
double growth(int64_t level) {
  static const std::array<double, GROWTH_TABLE> table = [] {
    std::array<double, GROWTH_TABLE> t{};
    for (int64_t k = 0; k < GROWTH_TABLE; ++k) t[k] = std::pow(Defs::COST_GROWTH, static_cast<double>(k));
    return t;
  }();
  if (level >= 0 && level < GROWTH_TABLE) return table[level];
  return std::pow(Defs::COST_GROWTH, static_cast<double>(level));
}

bool is_house(const Defs::BuildingRow& b) { return b.effect == Defs::Effect::House; }

// The food a level of this building adds in this state (the house only).
double food_of(const Defs::BuildingRow& b, const GameState* s) {
  if (s == nullptr || !is_house(b) || Eras::index(*s) < 1) return 0.0;
  return std::ceil(Defs::HOUSE_FOOD * std::pow(Defs::HOUSE_FOOD_GROWTH, Eras::index(*s) - 1));
}

constexpr int FISH = Defs::resource_index("fish");
constexpr int GRAIN = Defs::resource_index("grain");
constexpr int GOLD = Defs::resource_index("gold");

Amounts cost_of(const Defs::BuildingRow& b, int64_t level, double food) {
  Amounts cost{};
  const double f = growth(level);
  for (const auto& c : b.cost) cost[Defs::resource_index(c.res)] = std::ceil(c.amount * f);
  if (food > 0) {
    cost[FISH] += food;
    cost[GRAIN] += food;
  }
  return cost;
}

Amounts bulk_of(const Defs::BuildingRow& b, int64_t level, int64_t count, double food) {
  Amounts sum{};
  for (int64_t k = 0; k < count; ++k) {
    const Amounts c = cost_of(b, level + k, food);
    for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) sum[r] += c[r];
    // Past the last finite power every further level adds only infinities.
    if (std::isinf(growth(level + k))) break;
  }
  return sum;
}

// Takes a cost out of a stock. Paying what `covers` allows may leave floating
// noise below zero; a stock never goes negative.
void pay(Amounts& stock, const Amounts& cost) {
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
    if (cost[r] > 0) stock[r] = std::max(0.0, stock[r] - cost[r]);
}

// A loaded place count is not clamped (an import cuts it to max_slots); one
// below 0 must not overflow the difference.
int64_t free_places(const GameState& s) {
  return std::max<int64_t>(0, max_slots(s) - std::max<int64_t>(0, s.max_villagers));
}

}  // namespace

Amounts building_cost(std::string_view id, int64_t level) {
  const Defs::BuildingRow* b = Defs::building(id);
  return b == nullptr ? Amounts{} : cost_of(*b, level, 0.0);
}

Amounts building_cost(std::string_view id, int64_t level, const GameState& s) {
  const Defs::BuildingRow* b = Defs::building(id);
  return b == nullptr ? Amounts{} : cost_of(*b, level, food_of(*b, &s));
}

Amounts house_food(const GameState& s) {
  Amounts food{};
  if (Eras::index(s) < 1) return food;
  const double n = std::ceil(Defs::HOUSE_FOOD * std::pow(Defs::HOUSE_FOOD_GROWTH, Eras::index(s) - 1));
  food[FISH] = n;
  food[GRAIN] = n;
  return food;
}

double market_price(const GameState& s, std::string_view resource) {
  // Gold is never bought; an unknown id has no price.
  if (resource == "gold" || Defs::resource_index(resource) < 0) return 0.0;
  const double base = Defs::crafted(resource) ? MARKET_CRAFTED : MARKET_RAW;
  const double fair = Perks::has(s, "fair_traders") ? 0.7 : 1.0;
  return base * (1 + Eras::index(s)) * fair;
}

double market_gold(const GameState& s, const Amounts& cost) {
  double gold = 0.0;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    if (r == GOLD || cost[r] <= 0 || covers(s.resources[r], cost[r])) continue;
    gold += std::ceil(cost[r] - s.resources[r]) * market_price(s, Defs::RESOURCES[r]);
  }
  return gold;
}

Amounts bulk_cost(std::string_view id, int64_t level, int64_t count) {
  const Defs::BuildingRow* b = Defs::building(id);
  return b == nullptr || count <= 0 ? Amounts{} : bulk_of(*b, level, count, 0.0);
}

Amounts bulk_cost(std::string_view id, int64_t level, int64_t count, const GameState& s) {
  const Defs::BuildingRow* b = Defs::building(id);
  return b == nullptr || count <= 0 ? Amounts{} : bulk_of(*b, level, count, food_of(*b, &s));
}

int64_t max_affordable(const GameState& s, std::string_view id, int64_t most) {
  const Defs::BuildingRow* b = Defs::building(id);
  if (b == nullptr || !unlocked(s, id)) return 0;
  int64_t limit = std::max<int64_t>(0, most);
  if (is_house(*b)) limit = std::min(limit, free_places(s));
  if (limit == 0) return 0;

  // Pays level after level from a copy, touching only the resources this
  // building asks for; the amounts are exactly those of building_cost.
  struct Part {
    int r;
    double base;
    double food;
  };
  std::array<Part, Defs::RESOURCE_COUNT> parts{};
  int count = 0;
  const double food = food_of(*b, &s);
  for (const auto& c : b->cost) parts[count++] = {Defs::resource_index(c.res), c.amount, 0.0};
  if (food > 0) {
    parts[count++] = {FISH, 0.0, food};
    parts[count++] = {GRAIN, 0.0, food};
  }
  Amounts stock = s.resources;
  const int64_t level = s.level(id);

  // A stock far above the whole run of levels pays every one of them: the
  // geometric sum bounds the rounded-up costs (one unit per level for the
  // rounding, a margin far above the rounding noise of the subtractions).
  const double span = (growth(level + limit) - growth(level)) / (Defs::COST_GROWTH - 1.0);
  bool plenty = std::isfinite(span);
  for (int k = 0; k < count && plenty; ++k) {
    const double most_paid =
        (parts[k].base * span + parts[k].food * static_cast<double>(limit)) * (1.0 + 1e-9) +
        static_cast<double>(limit) + 1.0;
    plenty = std::isfinite(most_paid) && stock[parts[k].r] >= most_paid;
  }
  if (plenty) return limit;

  int64_t n = 0;
  std::array<double, Defs::RESOURCE_COUNT> amount{};
  while (n < limit) {
    const double f = growth(level + n);
    bool ok = true;
    for (int k = 0; k < count && ok; ++k) {
      amount[k] = (parts[k].base > 0 ? std::ceil(parts[k].base * f) : 0.0) + parts[k].food;
      ok = covers(stock[parts[k].r], amount[k]);
    }
    if (!ok) break;
    for (int k = 0; k < count; ++k) stock[parts[k].r] = std::max(0.0, stock[parts[k].r] - amount[k]);
    ++n;
  }
  return n;
}

bool can_build(const GameState& s, std::string_view id) {
  const Defs::BuildingRow* b = Defs::building(id);
  return b != nullptr && unlocked(s, id) && !(is_house(*b) && slots_full(s));
}

bool has_all(const Amounts& stock, const Amounts& cost) {
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
    if (cost[r] > 0 && !covers(stock[r], cost[r])) return false;
  return true;
}

bool buy_building(GameState& s, std::string_view id, bool by_player) {
  const Defs::BuildingRow* b = Defs::building(id);
  if (b == nullptr || !can_build(s, id)) return false;
  int64_t* level = s.level_ptr(id);
  const Amounts cost = building_cost(id, *level, s);
  if (!has_all(s.resources, cost)) return false;

  pay(s.resources, cost);
  *level += 1;
  if (by_player) Js::count_up(s.lifetime, "builds");
  if (!Settings::get(s, Settings::HELPER)) Settings::set(s.settings, Settings::HELPER, true);
  if (by_player)
    Chronicle::add(s, "building", Json::object({{"b", Eras::label(s, "buildings", id)}}),
                   Json::object({{"id", std::string(id)}}));
  s.max_villagers = std::min(max_slots(s), s.max_villagers + (is_house(*b) ? 1 : 0));
  refresh_unlocks(s);
  return true;
}

int64_t buy_many(GameState& s, std::string_view id, int64_t count) {
  int64_t bought = 0;
  while (bought < count && buy_building(s, id)) ++bought;
  return bought;
}

int64_t buy_with_market(GameState& s, std::string_view id, int64_t count) {
  const Defs::BuildingRow* b = Defs::building(id);
  if (b == nullptr || !unlocked(s, id)) return 0;
  if (is_house(*b)) count = std::min(count, free_places(s));
  if (count <= 0) return 0;

  const Amounts cost = bulk_cost(id, s.level(id), count, s);
  const double extra = market_gold(s, cost);
  if (!covers(s.resources[GOLD], cost[GOLD] + extra)) return 0;

  const Amounts before = s.resources;
  s.resources[GOLD] = std::max(0.0, s.resources[GOLD] - extra);
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
    if (r != GOLD && s.resources[r] < cost[r]) s.resources[r] = cost[r];
  const int64_t bought = buy_many(s, id, count);
  // The materials were bought for these levels: with none built, nothing is spent.
  if (bought == 0) s.resources = before;
  return bought;
}

int64_t lifetime_builds(const GameState& s) { return Js::whole(s.lifetime, "builds", 0); }

}  // namespace tarrowen::Simulation
