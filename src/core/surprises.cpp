/*
 * Decides when a visitor may come, which one it is, what it gives and how the thanks read. The
 * caller keeps the timers and passes the results on: pick makes the visit, reward draws a gift
 * from the current production rates, grant adds it to the state, and line words what grant
 * returned, not what reward promised. Randomness comes only from the generator passed in, so the
 * order of draws is part of the result.
 */
#include "core/surprises.hpp"

#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/numeric.hpp"
#include "core/simulation/tick.hpp"

namespace tarrowen::Surprises {

double next_delay(Rng& rng, bool first) {
  if (first) return FIRST_AFTER;
  return GAP_MIN + rng.real() * (GAP_MAX - GAP_MIN);
}

bool may_spawn(double wait_left, bool showing, bool overlay_open, bool visible) {
  return wait_left <= 0.0 && !showing && !overlay_open && visible;
}

// Both age limits are inclusive: age 5 still has the cart, age 6 has the drone instead. Ages 0 to
// 9 always yield the bard and the animal, so pick has something to draw from.
std::vector<std::string_view> kinds_for(int age) {
  std::vector<std::string_view> out;
  for (const auto& k : KINDS)
    if (age >= k.from_age && age <= k.to_age) out.push_back(k.kind);
  return out;
}

SurpriseVisit pick(const GameState& s, Rng& rng) {
  auto kinds = kinds_for(Eras::index(s));
  SurpriseVisit v;
  v.kind = std::string(kinds[static_cast<size_t>(rng.index(static_cast<int>(kinds.size())))]);
  v.life = LIFE_MIN + rng.real() * (LIFE_MAX - LIFE_MIN);
  v.side = rng.real() < 0.5 ? -1 : 1;
  v.left = v.life;
  return v;
}

Gift reward(const GameState& s, Rng& rng, const Simulation::Amounts& rates) {
  if (rng.real() < AMBER_CHANCE) return {{"gems", 1.0 + static_cast<double>(rng.next_u32() % AMBER_MAX)}};
  std::vector<int> order;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
    if (rates[r] > 0) order.push_back(r);
  // A stable sort keeps resources with equal rates in table order, so the same draws give the same
  // gift.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rates[a] > rates[b]; });
  const double secs = 60.0 + rng.real() * 60.0;
  Gift gift;
  for (size_t i = 0; i < order.size() && i < 2; ++i) {
    int r = order[i];
    // A rate of 0.5 over 90 seconds gives 45; slow goods are raised to at least 5.
    gift.emplace_back(std::string(Defs::RESOURCES[r]), std::max(5.0, std::round(rates[r] * secs)));
  }
  if (gift.empty()) gift.emplace_back("gold", 10.0 + 10.0 * Eras::index(s));
  return gift;
}

Gift grant(GameState& s, const Gift& gift) {
  Gift got;
  for (const auto& [id, amount] : gift) {
    if (id == "gems") {
      const int64_t n = to_whole(std::round(amount), 0);
      s.gems += n;
      got.emplace_back(id, static_cast<double>(n));
      continue;
    }
    double* stock = s.res_ptr(id);
    if (!stock) continue;
    double before = *stock;
    double cap = Simulation::cap(s, id);
    // Stock already above the cap is kept, not cut down. With a cap of 100, 95 plus 20 ends at 100
    // and reports 5, while 120 stays 120 and reports 0.
    double after = std::max(before, std::min(cap, before + std::max(0.0, amount)));
    *stock = after;
    got.emplace_back(id, after - before);
  }
  Js::count_up(s.lifetime, "surprises");
  return got;
}

std::string line(const GameState& s, std::string_view kind, const Gift& got) {
  std::string parts;
  for (const auto& [id, amount] : got) {
    const int64_t n = to_whole(std::round(amount));
    if (n <= 0) continue;
    if (!parts.empty()) parts += " and ";
    parts +=
        std::to_string(n) + " " + (id == "gems" ? std::string("Amber") : Eras::label(s, "resources", id));
  }
  if (parts.empty()) return "Your stores are full: the visitor waved and went on.";
  // An unknown kind falls back to the animal's line. Every line in KINDS must contain "%s",
  // because the replace below throws when it is not found.
  std::string_view tmpl = KINDS[1].line;
  for (const auto& k : KINDS)
    if (k.kind == kind) tmpl = k.line;
  std::string out(tmpl);
  out.replace(out.find("%s"), 2, parts);
  return out;
}

}  // namespace tarrowen::Surprises
