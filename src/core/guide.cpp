/*
 * Picks the current step of a nine-step tour and words its card. running decides whether the tour
 * is on and creates its saved record; advance then passes over steps in a row whose condition in
 * met holds, saves where it stopped and returns that id, which card turns into text. finish, skip
 * and replay each replace the saved record whole. The separate hints record is marked by finish
 * and skip, and past_start reads it when a village has no tour record yet.
 */
#include "core/guide.hpp"

#include <algorithm>
#include <cmath>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/numeric.hpp"
#include "core/settings.hpp"
#include "core/simulation/taps.hpp"

namespace tarrowen::Guide {

namespace {
const Defs::BuildingRow& house() { return *Defs::building("tavern"); }

double house_base(std::string_view res) {
  for (const auto& c : house().cost)
    if (c.res == res) return c.amount;
  return 0.0;
}

bool any_level(const GameState& s, std::initializer_list<std::string_view> ids) {
  for (auto id : ids)
    if (s.level(id) >= 1) return true;
  return false;
}

// A villager limit above 1 is enough, so the shells, job and longhouse steps can pass without a
// tavern.
bool has_room(const GameState& s) { return s.level("tavern") >= 1 || s.max_villagers > 1; }

bool brand_new(const GameState& s) {
  return s.age == 0 && s.villagers.size() == 1 && Simulation::lifetime_taps(s) == 0 &&
         std::all_of(s.buildings.begin(), s.buildings.end(), [](int64_t l) { return l <= 0; });
}

bool nobody_hunts(const GameState& s) {
  return std::none_of(s.villagers.begin(), s.villagers.end(),
                      [](const auto& v) { return v.job == "fighter"; });
}

void mark_hints(GameState& s, std::span<const std::string_view> ids) {
  Json& hints = Settings::slot(s.settings, Settings::HINTS);
  if (!hints.is_object()) hints = Json::object();
  for (auto id : ids) hints[std::string(id)] = true;
}

void store(GameState& s, int64_t step, bool done, std::string_view why) {
  Settings::slot(s.settings, Settings::GUIDE) = Json::object({{"step", step}, {"done", done}, {"why", why}});
}

// Rounds down, so 9.9 of 10 reads as 9 and a cost does not look reached too early.
std::string whole(double x) { return std::to_string(to_whole(std::floor(x), 0)); }
}  // namespace

bool past_start(const GameState& s) {
  Json hints = Settings::get(s, Settings::HINTS);
  for (auto h : OLD_HINTS)
    if (hints.contains(std::string(h))) return true;
  return s.age > 0 || s.villagers.size() > 2 ||
         std::any_of(s.buildings.begin(), s.buildings.end(), [](int64_t l) { return l >= 1; });
}

bool running(GameState& s) {
  // past_start is asked only while no record exists. After that the saved done flag decides, which
  // is what lets replay work in a grown village.
  if (!Settings::has(s.settings, Settings::GUIDE)) store(s, 0, past_start(s), "old");
  return !Js::flag(Settings::get(s, Settings::GUIDE), "done", false);
}

bool met(const GameState& s, std::string_view step, const Context& ctx) {
  if (step == "tap") return Simulation::lifetime_taps(s) >= TAPS || s.villagers.size() > 1;
  if (step == "shells") return covers(s.res("gold"), house_base("gold")) || has_room(s);
  if (step == "job")
    return has_room(s) || covers(s.res("wood"), house_base("wood")) ||
           std::any_of(s.villagers.begin(), s.villagers.end(),
                       [](const auto& v) { return v.job == "woodcutter"; });
  if (step == "longhouse") return has_room(s);
  if (step == "hire") return s.villagers.size() > 1;
  // With no way to open the details on screen the step passes, so the tour does not stall on it.
  if (step == "inspect") return ctx.inspected || !ctx.inspect_ready;
  if (step == "boost") return any_level(s, {"sawmill", "forge", "chapel", "walls"});
  if (step == "tools") return Js::num(s.lifetime, "bars", 0.0) >= 1.0 || any_level(s, {"chapel", "walls"});
  return false;  // "goal" ends only by finish
}

std::string advance(GameState& s, const Context& ctx) {
  if (!running(s)) return "";
  // 9 is one past the last index and stands for finished; the clamp keeps an odd saved number from
  // indexing outside STEPS.
  int64_t i = std::clamp<int64_t>(Js::whole(Settings::get(s, Settings::GUIDE), "step", 0), 0, 9);
  // A village without progress starts over whatever step was saved; with 0 of the 3 taps and one
  // villager, "tap" is what gets returned.
  if (brand_new(s)) i = 0;
  while (i < 9 && met(s, STEPS[static_cast<size_t>(i)], ctx)) ++i;
  // The loop began at the saved step and the result is written back, so spending the gold later
  // does not bring an earlier step back. Example: saved step 2 with a woodcutter but no room
  // passes "job" and stores 3, "longhouse".
  Json& g = Settings::slot(s.settings, Settings::GUIDE);
  g["step"] = i;
  // "goal" is never met, so the loop itself stops at 8 at the latest; 9 comes only from a saved
  // step that was already 9 or more.
  if (i >= 9) {
    finish(s);
    return "";
  }
  return std::string(STEPS[static_cast<size_t>(i)]);
}

void finish(GameState& s) {
  store(s, static_cast<int64_t>(STEPS.size()), true, "finished");
  mark_hints(s, COVERS);
}

// Keeps the step the player had reached, and marks only the four starting hints, whereas finish
// also marks "tavern" and "era_goal".
void skip(GameState& s) {
  int64_t step = Js::whole(Settings::get(s, Settings::GUIDE), "step", 0);
  store(s, step, true, "skipped");
  mark_hints(s, OLD_HINTS);
}

// Hints stay marked. The next advance passes over what is already met, so a village with a tavern
// and two villagers lands on "inspect" or later.
void replay(GameState& s) { store(s, 0, false, "replay"); }

GuideCard card(const GameState& s, std::string_view step, double hire_cost, std::string_view inspect_text) {
  auto res = [&](std::string_view id) { return Eras::label(s, "resources", id); };
  auto job = [&](std::string_view id) { return Eras::label(s, "jobs", id); };
  const std::string gold = res("gold"), wood = res("wood");
  const std::string house_name = Eras::label(s, "buildings", "tavern");
  const std::string hunter = job("fighter"), gatherer = job("woodcutter");
  const std::string villager = s.villagers.empty() ? "Your villager" : s.villagers[0].name;
  const double cost_gold = house_base("gold"), cost_wood = house_base("wood");
  const std::string cg = whole(cost_gold), cw = whole(cost_wood);
  const bool no_hunter = nobody_hunts(s);

  GuideCard c;
  c.button = "Show me";
  if (step == "tap") {
    std::string working =
        s.villagers.empty() || s.villagers[0].job.empty() ? "resting" : job(s.villagers[0].job);
    c.title = "Tap " + villager + " to help";
    c.body = villager + " works as " + working + " and earns " + gold +
             ", which buys buildings and villagers. Tap the card on the Work tab to speed up the work.";
    c.action = "cards";
  } else if (step == "shells") {
    // The amount held is capped at the cost: with a cost of 10 and 25 in hand the title reads 10 /
    // 10.
    c.title =
        "Collect " + cg + " " + gold + " (" + whole(std::min(s.res("gold"), cost_gold)) + " / " + cg + ")";
    // Without a fighter the text and the action change together, so the button leads to what the
    // body asks for.
    std::string opening =
        no_hunter ? "First put " + villager + " back on " + hunter + ": tap Job on the card. " : "";
    c.body = opening + "Next goal: a " + house_name + " (" + cg + " " + gold + ", " + cw + " " + wood +
             "). It makes room for a second villager: twice the work.";
    c.action = no_hunter ? "job" : "cards";
  } else if (step == "job") {
    c.title = "Change a job: " + gatherer;
    c.body = "The " + house_name + " needs " + wood + ". Tap Job on " + villager + "'s card and pick " +
             gatherer + ". You can switch jobs any time.";
    c.action = "job";
  } else if (step == "longhouse") {
    c.title = "Build a " + house_name + " (" + whole(std::min(s.res("wood"), cost_wood)) + " / " + cw + " " +
              wood + ")";
    c.body = (covers(s.res("wood"), cost_wood) ? std::string("Build")
                                               : "Wait for " + cw + " " + wood + ", then build") +
             " the " + house_name + " on the Village tab. It makes room for one more villager.";
    c.action = "build";
    c.target = "tavern";
  } else if (step == "hire") {
    c.title = "Hire a second villager";
    c.body = (no_hunter ? "Put " + villager + " back on " + hunter + " for " + gold + ", then hire"
                        : std::string("Hire")) +
             " at the bottom of the Work tab (" + whole(hire_cost) + " " + gold +
             "). Each candidate has a class, a tier and traits.";
    c.action = "hire";
  } else if (step == "inspect") {
    c.title = "Meet your villagers";
    c.body = std::string(inspect_text.empty() ? "Open a villager's info" : inspect_text) +
             " to see their tier (rarity), traits and every bonus: class, buildings and skill level.";
    c.action = "details";
  } else if (step == "boost") {
    c.title = "Build to work faster";
    c.body = "A " + Eras::label(s, "buildings", "sawmill") + " makes every " + gatherer +
             " 10% faster and opens the next job. Build it on the Village tab.";
    c.action = "build";
    c.target = "sawmill";
  } else if (step == "tools") {
    const std::string bars = res("bars"), ore = res("ore");
    c.title = "Make " + bars;
    // The 2 to 1 rate is fixed text, like the 10% on the boost card; neither follows a change in
    // the game's figures.
    c.body = "The " + Eras::label(s, "buildings", "chapel") + " and " + Eras::label(s, "buildings", "walls") +
             " need " + bars + ". A " + job("miner") + " digs " + ore + ", a " + job("smith") + " turns 2 " +
             ore + " into 1 " + bars + ". Put villagers on both jobs.";
    c.action = "job";
  } else if (step == "goal") {
    // Capped at the last age, where the card then names that age itself: with 5 ages and index 4,
    // min(5, 4) gives 4.
    int next = std::min(Eras::index(s) + 1, Defs::AGE_COUNT - 1);
    c.title = "Your goal: the " + std::string(Eras::ERAS[static_cast<size_t>(next)].name);
    c.body =
        "Build one of every building, then advance on the Ages tab. The goal card on the Village tab shows "
        "what to "
        "aim for next.";
    c.action = "got_it";
    c.button = "Got it";
  } else {
    // Returns a fresh card and not c, whose button is already set, so an unknown id gives a card
    // with every field blank.
    return GuideCard{};
  }
  return c;
}

}  // namespace tarrowen::Guide
