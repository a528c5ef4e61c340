/*
 * Turns a run's gold into crowns and moves the village through ages and colonies. pending_gain
 * values the run and subtracts what prestige_claimed already counts; do_prestige and advance both
 * pass that gain to reset_with, which books the crowns and then clears the run. advance first
 * needs can_advance to accept buildings, charter and crowns together. The previews and texts are
 * built from the same queries, so they agree with what a reset or advance would do.
 */
#include "core/prestige.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/numeric.hpp"
#include "core/simulation/mechanics.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/specialties.hpp"
#include "core/xp.hpp"

namespace tarrowen::Prestige {

namespace {

// Crown counts are summed where a damaged save could hold huge values.
int64_t sat_add(int64_t a, int64_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // The limit is shifted by b before comparing, so the test itself cannot overflow: with b = 1,
  // only a = kMax saturates.
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

std::string fmt_building(const GameState& s, std::string_view id) { return Eras::label(s, "buildings", id); }

// The goal of the ticket as the Ages page names it: "the colony Vega Hearth" or "the Bronze Age".
std::string goal_name(const GameState& s) { return (is_last_age(s) ? "the colony " : "the ") + next_goal(s); }

std::span<const Defs::CharterRow> charter_rows(const GameState& s) {
  // The clamp keeps the index inside the table for an age out of range; an age past the end reads
  // the last row.
  return Defs::AGE_CHARTER[static_cast<size_t>(std::clamp(s.age, 0, Defs::AGE_COUNT - 1))];
}

CharterGoal make_goal(const GameState& s, const Defs::CharterRow& row) {
  CharterGoal g;
  switch (row.kind) {
    case Defs::GoalKind::Level:
      g.need = row.n;
      g.have = s.level(row.id);
      g.text = row.n == 1 ? "Build the " + fmt_building(s, row.id)
                          : fmt_building(s, row.id) + " to level " + std::to_string(row.n);
      break;
    case Defs::GoalKind::Levels:
      g.need = row.count;
      g.have = std::count_if(s.buildings.begin(), s.buildings.end(), [&](int64_t lv) { return lv >= row.n; });
      g.text = std::to_string(row.count) + " buildings at level " + std::to_string(row.n);
      break;
    case Defs::GoalKind::Made: {
      g.need = row.n;
      const Json base = age_base(s);
      // Lifetime totals run across ages, so progress is the growth since the snapshot advance
      // stored: 1500 now against 1200 then is 300 made. to_whole drops the fraction and turns a
      // negative difference into 0.
      const double made = Js::num(s.lifetime, row.id) - Js::num(base, row.id);
      g.have = to_whole(made, 0);
      g.text = "Make " + count_text(row.n) + " " + Eras::label(s, "resources", row.id) + " in this age";
      break;
    }
    case Defs::GoalKind::Skill:
      g.need = row.n;
      g.have = Simulation::best_level(s);
      g.text = "A villager at skill level " + std::to_string(row.n);
      break;
    case Defs::GoalKind::Villagers:
      g.need = row.n;
      g.have = static_cast<int64_t>(s.villagers.size());
      g.text = "Grow to " + std::to_string(row.n) + " villagers";
      break;
  }
  // Caps the shown progress, so 7 of 5 reads as 5 of 5. charter_done still works, because it only
  // looks for have below need.
  g.have = std::clamp<int64_t>(g.have, 0, g.need);
  return g;
}

// Clears the run and claims `gain` crowns; villagers keep open specialty
// choices and, under Elder's wisdom, a share of their xp.
void reset_with(GameState& s, int64_t gain) {
  const double keep = xp_keep(s);  // judged before this reset's crowns count
  s.prestige_currency = sat_add(s.prestige_currency, gain);
  s.prestige_claimed = sat_add(s.prestige_claimed, gain);
  s.reset_run();
  for (VillagerRecord& v : s.villagers) {
    // Runs before the next line cuts v.xp, so it sees the uncut values.
    Simulation::keep_spec_offers(v);
    // Assigns a plain 0 when nothing is kept, since multiplying an infinite xp by 0 would give
    // NaN.
    for (double& x : v.xp) x = keep > 0.0 ? x * keep : 0.0;
    v.progress = 0.0;
  }
}

std::string two_decimals(double x) {
  // std::to_chars ignores the locale, so the decimal mark is a point everywhere.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 2);
  return std::string(buf, res.ptr);
}

}  // namespace

double colony_factor(const GameState& s) {
  return Mechanics::has(s, Mechanics::COLONY) ? COLONY_FACTOR : 1.0;
}

int64_t pending_gain(const GameState& s) {
  // With 108,000 in run_max_gold and factor 1 the run is worth sqrt(36) = 6 crowns; if 4 are
  // claimed, 2 are pending. At factor 1.5 the worth is 9 and 5 are pending.
  const int64_t worth = run_worth(s.run_max_gold, colony_factor(s));
  return std::max<int64_t>(0, sat_add(worth, -s.prestige_claimed));
}

bool can_prestige(const GameState& s) { return pending_gain(s) >= 1; }

int64_t do_prestige(GameState& s) {
  const int64_t gain = pending_gain(s);
  if (gain < 1) return 0;
  reset_with(s, gain);
  return gain;
}

double multiplier(const GameState& s) { return multiplier_with(s, s.prestige_currency); }

double multiplier_with(const GameState& s, int64_t crowns) { return multiplier_for(crowns, s.colonies); }

double gold_for_next_crown(const GameState& s, int64_t pending) {
  // The law works on the run's total worth, so claimed crowns are added back: 4 claimed and 2
  // pending aim at crown 7, which is 49 * 3000 = 147,000 gold at factor 1. Summing as doubles
  // avoids integer overflow.
  return gold_for_worth(static_cast<double>(s.prestige_claimed) + static_cast<double>(pending) + 1.0,
                        colony_factor(s));
}

double gold_for_advance(const GameState& s) {
  const double short_by = static_cast<double>(crowns_needed(s)) - static_cast<double>(s.prestige_currency) +
                          static_cast<double>(s.prestige_claimed);
  // A ticket of 15 with 6 held and 2 claimed needs a total worth of 11, or 363,000 gold at factor
  // 1. The floor at 0 matters because gold_for_worth squares its input: a surplus of 3 would
  // otherwise ask for 27,000 gold.
  return gold_for_worth(std::max(0.0, short_by), colony_factor(s));
}

int64_t crowns_needed(const GameState& s) { return ticket_crowns(s.age, s.colonies); }

bool crowns_in_reach(const GameState& s) {
  // The ticket is a threshold, not a price: advance compares against it and subtracts nothing from
  // the crowns held.
  return sat_add(s.prestige_currency, pending_gain(s)) >= crowns_needed(s);
}

std::vector<std::string> missing_buildings(const GameState& s) {
  std::vector<std::string> out;
  const bool places_full = Simulation::slots_full(s);
  for (size_t i = 0; i < Defs::BUILDINGS.size(); ++i) {
    const Defs::BuildingRow& b = Defs::BUILDINGS[i];
    if (!Simulation::available(s, b.id) || s.buildings[i] > 0) continue;
    // Once slots_full holds, an unbuilt House building no longer holds up the ticket.
    if (b.effect == Defs::Effect::House && places_full) continue;
    out.emplace_back(b.id);
  }
  return out;
}

std::vector<CharterGoal> charter(const GameState& s) {
  std::vector<CharterGoal> out;
  for (const Defs::CharterRow& row : charter_rows(s)) out.push_back(make_goal(s, row));
  return out;
}

bool charter_done(const GameState& s) {
  for (const CharterGoal& g : charter(s))
    if (g.have < g.need) return false;
  return true;
}

bool can_advance(const GameState& s) {
  return missing_buildings(s).empty() && charter_done(s) && crowns_in_reach(s);
}

bool advance(GameState& s) {
  if (!can_advance(s)) return false;
  // Claimed before age or colonies change, so the gain is the one can_advance just judged.
  reset_with(s, pending_gain(s));
  s.gems += Defs::GEM_ERA;
  if (is_last_age(s)) {
    // The age and its age_base snapshot stay as they are here, so a Made goal keeps counting
    // across colonies.
    s.colonies += 1;
    return true;
  }
  s.age += 1;
  Json base = Json::object();
  for (std::string_view r : Defs::RESOURCES) base[std::string(r)] = Js::num(s.lifetime, r);
  Js::slot(s.lifetime, "age_base") = std::move(base);
  const bool has_automaton = std::any_of(s.villagers.begin(), s.villagers.end(),
                                         [](const VillagerRecord& v) { return v.automaton; });
  // Asked after the age has gone up, so the new age counts. The scan above keeps later advances
  // from adding a second automaton, and the extra place below means it takes no villager's room.
  if (Mechanics::has(s, Mechanics::MACHINES) && !has_automaton) {
    VillagerRecord bot = new_villager("Automaton", "artisan");
    bot.automaton = true;
    s.villagers.push_back(std::move(bot));
    s.max_villagers += 1;
  }
  return true;
}

bool reset_is_wasted(const GameState& s) { return pending_gain(s) >= 1 && crowns_in_reach(s); }

bool is_last_age(const GameState& s) { return s.age >= LAST_AGE; }

std::string next_goal(const GameState& s) {
  // colonies counts those founded while names count from 0, so the count itself picks the next
  // name: with 1 founded it is "Vega Hearth".
  if (is_last_age(s)) return colony_name(s.colonies);
  const int next = std::clamp(s.age + 1, 0, Defs::AGE_COUNT - 1);
  return std::string(Eras::ERAS[static_cast<size_t>(next)].name);
}

std::string goal_phrase(const GameState& s) {
  return (is_last_age(s) ? "found " : "advance to the ") + next_goal(s);
}

std::string crowns_text(const GameState& s) {
  const int64_t held = s.prestige_currency;
  const int64_t pending = pending_gain(s);
  const std::string ticket = std::to_string(crowns_needed(s));
  if (pending == 0) return "Claimed " + std::to_string(held) + " of " + ticket + " for " + goal_name(s);
  return "Claimed " + std::to_string(held) + " + this run " + std::to_string(pending) + " = " +
         std::to_string(sat_add(held, pending)) + " of " + ticket + " for " + goal_name(s);
}

std::string rules_text(const GameState& s) {
  const int64_t held = s.prestige_currency;
  const int64_t ticket = crowns_needed(s);
  const std::string gold = Eras::label(s, "resources", "gold");
  const double keep = xp_keep(s);
  std::vector<std::string> paras;
  paras.push_back("[b]Speed:[/b] every crown makes everything [b]10% faster[/b], for good. You have " +
                  std::to_string(held) + " crown" + (held == 1 ? "" : "s") + ": x" +
                  two_decimals(multiplier(s)) + ".");
  // Age 0 has a ticket of 0 crowns and takes the other branch. "three" is fixed text, so it has to
  // match the charter table.
  if (ticket > 0) {
    paras.push_back("[b]Ticket:[/b] " + goal_name(s) + " needs " + std::to_string(ticket) +
                    " crowns, plus:\n[ul]one of every building" +
                    (charter_rows(s).empty() ? "" : "\nthis age's three Charter goals") + "[/ul]");
  } else {
    paras.push_back("[b]Ticket:[/b] the next age needs one of every building.");
  }
  paras.push_back("[b]Perks:[/b] crown totals unlock a choice of lasting perks.");
  paras.push_back("---");
  paras.push_back(
      "[b]How to earn them:[/b] this run's " + gold +
      " turns into crowns when you reset or advance.\n[i]One long run beats many short ones.[/i]");
  paras.push_back("---");
  const std::string kept =
      keep > 0.0 ? " (they keep " + std::to_string(to_whole(keep * 100.0 + 0.5)) + "% of their xp)" : "";
  paras.push_back("[b]A reset clears:[/b]\n[ul]" + gold + " and stock\nbuildings\nvillager levels" + kept +
                  "[/ul]");
  paras.push_back("[b]It keeps:[/b] villagers, crowns, perks, Amber and the age.");
  std::string out;
  for (const std::string& p : paras) out += (out.empty() ? "" : "\n\n") + p;
  return out;
}

double xp_keep(const GameState& s) { return Mechanics::has(s, Mechanics::WISDOM) ? WISDOM_KEEP : 0.0; }

ResetPreview reset_preview(const GameState& s) {
  ResetPreview p;
  p.gain = pending_gain(s);
  for (size_t i = 0; i < Defs::RESOURCES.size(); ++i)
    if (s.resources[i] > 0.0) p.resources.emplace_back(std::string(Defs::RESOURCES[i]), s.resources[i]);
  for (size_t i = 0; i < Defs::BUILDINGS.size(); ++i)
    if (s.buildings[i] > 0) p.buildings.emplace_back(std::string(Defs::BUILDINGS[i].id), s.buildings[i]);
  p.xp_keep = xp_keep(s);
  p.skilled = std::count_if(s.villagers.begin(), s.villagers.end(), [](const VillagerRecord& v) {
    return std::any_of(v.xp.begin(), v.xp.end(), [](double x) { return x > 0.0; });
  });
  p.mult_now = multiplier(s);
  p.mult_after = multiplier_with(s, sat_add(s.prestige_currency, p.gain));
  p.next_gold = gold_for_next_crown(s, p.gain);
  p.wasted = reset_is_wasted(s);
  // A ticket of 15 with 6 held and a gain of 4 leaves 5; a surplus shows as 0.
  p.to_next = std::max<int64_t>(0, sat_add(crowns_needed(s), -sat_add(s.prestige_currency, p.gain)));
  return p;
}

Json age_base(const GameState& s) { return Js::object(s.lifetime, "age_base"); }

}  // namespace tarrowen::Prestige
