/*
 * Chooses one goal from the state and the net rates, then turns it into words, a progress figure
 * and a sprite key. goal_option() tries its sources in a fixed order: buildings the age still
 * misses, the charter, a free villager place, then whatever can be built. Goals with a cost
 * compete on Simulation::eta, while charter and unlock goals return at once without a cost. The
 * other functions tell the kinds apart by `unlock`, `id` and empty(), so a new kind of goal must
 * set these to match.
 */
#include "pages/village/goal.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/prestige.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/unlocks.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

namespace {

std::string res_name(const GameState& s, int r) {
  return Eras::label(s, "resources", Defs::RESOURCES[size_t(r)]);
}

// Prefix and kicker stay blank here; goal_option() sets them on the winner only.
GoalOption cost_option(const GameState& s, std::string_view id) {
  GoalOption o;
  o.name = Eras::label(s, "buildings", id);
  o.cost = Simulation::building_cost(id, s.level(id), s);
  o.id = std::string(id);
  return o;
}

}  // namespace

std::string upper_first(std::string text) {
  // toupper is undefined for negative values other than EOF, hence the cast for bytes above 127.
  if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

GoalOption goal_option(const GameState& s, const Simulation::Amounts& rates) {
  const std::vector<std::string> missing = Prestige::missing_buildings(s);
  const std::string prefix = missing.empty() ? "Next: " : "Age goal: ";
  std::vector<GoalOption> options;

  if (!missing.empty()) {
    for (const std::string& m : missing) {
      // A building that waits for its prerequisite is reached through it: the
      // first standing-ready building down the chain is the real next step.
      std::string_view b = m;
      // If A needs B, B needs C and only C is unlocked, b moves from A to B to C. The walk also
      // ends where no prerequisite is named or the prerequisite already stands, and the step limit
      // ends it even if the chain loops.
      for (int step = 0; step < GOAL_CHAIN_STEPS && !Simulation::unlocked(s, b); ++step) {
        const std::string_view pre = Simulation::requires_of(b);
        if (pre.empty() || s.level(pre) > 0) break;
        b = pre;
      }
      // Still locked after the walk means something other than an unbuilt prerequisite holds it
      // back, so it is no candidate. If that drops them all, the unlock hint below takes over.
      if (!Simulation::unlocked(s, b)) continue;
      // Two missing buildings can lead down to the same prerequisite, which should compete once.
      const bool known =
          std::any_of(options.begin(), options.end(), [&](const GoalOption& o) { return o.id == b; });
      if (!known) options.push_back(cost_option(s, b));
    }
  } else if (!Prestige::charter_done(s)) {
    for (const Prestige::CharterGoal& c : Prestige::charter(s)) {
      if (c.have >= c.need) continue;
      GoalOption g;
      g.name = c.text;
      g.prefix = "Charter: ";
      g.kicker = "AGE CHARTER";
      g.unlock = true;
      g.sub = Prestige::count_text(c.have) + " of " + Prestige::count_text(c.need) +
              " so far. The Ages tab lists all three goals.";
      g.page = Kit::PAGE_AGES;
      return g;
    }
  } else if (int64_t(s.villagers.size()) < s.max_villagers) {
    GoalOption o;
    o.name = "a new villager";
    o.cost[size_t(Defs::resource_index("gold"))] = Simulation::hire_cost(s);
    options.push_back(o);
  } else {
    for (const Defs::BuildingRow& row : Defs::BUILDINGS)
      if (Simulation::can_build(s, row.id)) options.push_back(cost_option(s, row.id));
  }

  if (options.empty()) {
    const Simulation::UnlockHint hint =
        missing.empty() ? Simulation::UnlockHint{} : Simulation::next_unlock(s);
    if (hint.empty()) return {};
    GoalOption g;
    g.name = hint.hint;
    g.prefix = "Age goal: ";
    g.kicker = "AGE GOAL";
    g.unlock = true;
    g.sub = "Pick the new job in a villager's job list on the Work tab.";
    g.page = Kit::PAGE_WORK;
    return g;
  }

  // Only a strictly sooner option replaces the pick: ties keep table order.
  size_t pick = 0;
  // An eta can be infinite, and infinity is not less than infinity, so with nothing reachable the
  // first option stays. Etas of 90, 40 and 40 pick the second.
  double best = Simulation::eta(s, options[0].cost, rates);
  for (size_t i = 1; i < options.size(); ++i) {
    const double e = Simulation::eta(s, options[i].cost, rates);
    if (e < best) {
      best = e;
      pick = i;
    }
  }
  GoalOption g = std::move(options[pick]);
  g.prefix = prefix;
  g.kicker = missing.empty() ? "NEXT GOAL" : "AGE GOAL";
  return g;
}

std::string maker_of(const GameState& s, std::string_view r) {
  const std::string_view job = Simulation::_maker(r);
  return job.empty() ? "?" : Eras::label(s, "jobs", job);
}

// The opening word is a contract: next_goal_text() and GoalCard::fill() test for "ready" and
// "needs" at the start to choose punctuation, bar and button. Rewording a sentence means changing
// those tests too.
std::string goal_tail(const GameState& s, const Simulation::Amounts& rates, const GoalOption& g) {
  const double e = Simulation::eta(s, g.cost, rates);
  if (e <= 0) return "ready now.";
  if (std::isinf(e)) {
    for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
      // Skips what is free, already in stock or growing, so the resource named is the first in
      // table order that blocks the goal.
      if (g.cost[size_t(r)] <= 0 || s.resources[size_t(r)] >= g.cost[size_t(r)] || rates[size_t(r)] > 0)
        continue;
      return "needs " + res_name(s, r) + ". Put a villager on " + maker_of(s, Defs::RESOURCES[size_t(r)]) +
             " on the Work tab.";
    }
  }
  return "in about " + Kit::fmt_time(e).toStdString() + ".";
}

std::string next_goal_text(const GameState& s, const Simulation::Amounts& rates, const GoalOption& g) {
  if (Prestige::can_advance(s)) return "Ready: " + Prestige::goal_phrase(s) + " on the Ages page.";
  if (g.empty()) return "";
  if (g.unlock) return g.prefix + g.name + ".";
  const std::string tail = goal_tail(s, rates, g);
  // Gives "Next: a new villager, ready now." but "Next: a new villager in about 1m 40s."
  return g.prefix + g.name + (tail.rfind("ready", 0) == 0 ? ", " : " ") + tail;
}

GoalProgress goal_progress(const GameState& s, const GoalOption& g) {
  GoalProgress p;
  // `worst` starts above the cap of 1.0 so that the first resource with a cost is recorded even
  // when fully stocked. Stocks of 50 and 200 against needs of 100 each give parts 0.5 and 1.0, a
  // fraction of 0.75, and the first as the laggard.
  double sum = 0, worst = 2;
  int n = 0;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    const double need = g.cost[size_t(r)];
    if (need <= 0) continue;
    const double part = std::min(1.0, std::max(0.0, s.resources[size_t(r)]) / need);
    sum += part;
    ++n;
    if (part < worst) {
      worst = part;
      p.worst = r;
    }
  }
  if (n > 0) p.fraction = sum / n;
  return p;
}

std::string goal_sprite(const GameState& s, const GoalOption& g) {
  if (g.empty() || g.unlock) return "";
  const std::string era(Eras::id(s));
  if (!g.id.empty()) return era + "_" + g.id;
  if (s.villagers.empty()) return "";
  return "v_" + era + "_" + s.villagers.front().cls + "_walk";
}

}  // namespace tarrowen
