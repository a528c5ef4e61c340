/*
 * Joins the fixed specs with the id list into LIST and measures the game state against each row's
 * need. An entry in the state's achievements under a row's id is the record of its being earned:
 * check writes it, and the bonus, the trophies, the masking and the list of closest rows all go by
 * it. IDS, SPECS and LIST share one index, so a row added or moved in one must be matched in the
 * others. check, pay_earlier and set_trophy change the state; the other functions that take it
 * only read.
 */
#include "core/achievements.hpp"

#include <algorithm>
#include <cmath>

#include "core/chronicle.hpp"
#include "core/codex.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/numeric.hpp"
#include "core/settings.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/taps.hpp"
#include "core/simulation/tick.hpp"
#include "core/xp.hpp"

namespace tarrowen::Achievements {

namespace {

// What each row measures.
enum class Measure {
  Villagers,
  Builds,
  Taps,
  Gold,
  BestLevel,
  Pages,
  Entries,
  Monuments,
  Perks,
  Age,
  Colonies
};

// The fixed part of a row; rows for ages take their name from the age table.
struct Spec {
  Measure measure;
  const char* name;  // nullptr: the name of age `need`
  const char* desc;  // nullptr: "Reach the " + the name of age `need` + "."
  double need;
  int amber;
  std::string_view trophy;
};

// In IDS order.
constexpr std::array<Spec, IDS.size()> SPECS = {{
    {Measure::Villagers, "A friendly face", "Hire your second villager.", 2, 1, ""},
    {Measure::Villagers, "Full house", "Welcome a fifth villager.", 5, 2, "banner"},
    {Measure::Builds, "Builder", "Build 100 buildings.", 100, 2, ""},
    {Measure::Builds, "Architect", "Build 1,000 buildings.", 1000, 5, "builder_flag"},
    {Measure::Taps, "Busy hands", "Tap 1,000 times.", 1000, 1, ""},
    {Measure::Gold, "Full coffers", "Earn a million {g} in total.", 1'000'000, 2, ""},
    {Measure::Gold, "Treasury", "Earn a billion {g} in total.", 1'000'000'000, 5, "gold_name"},
    {Measure::BestLevel, "Master craftsman", "A villager reaches Master rank (level 60).", MASTER_LEVEL, 2,
     "master_title"},
    {Measure::BestLevel, "Living legend", "A villager reaches level 100.", 100, 5, ""},
    {Measure::Pages, "First page", "Complete a codex page.", 1, 1, ""},
    {Measure::Entries, "Know-it-all", "Find every codex discovery.", 90, 5, ""},
    {Measure::Monuments, "Monument", "Raise a monument.", 1, 2, ""},
    {Measure::Perks, "Crowned", "Choose five crown perks.", 5, 2, ""},
    {Measure::Age, nullptr, nullptr, 1, 1, ""},
    {Measure::Age, nullptr, nullptr, 3, 2, ""},
    {Measure::Age, nullptr, nullptr, 5, 2, ""},
    {Measure::Age, nullptr, nullptr, 7, 5, ""},
    {Measure::Age, "To the stars", nullptr, 9, 5, "star_lanterns"},
    {Measure::Colonies, "Founder", "Found your first colony.", 1, 5, ""},
    {Measure::Colonies, "Among the stars", "Found five colonies.", 5, 5, ""},
}};

std::array<AchievementRow, IDS.size()> build_list() {
  std::array<AchievementRow, IDS.size()> rows;
  for (size_t i = 0; i < IDS.size(); ++i) {
    const Spec& sp = SPECS[i];
    AchievementRow& r = rows[i];
    r.id = IDS[i];
    r.need = sp.need;
    r.amber = sp.amber;
    r.trophy = sp.trophy;
    // Worked out for every row though only some use it; the remainder keeps a need such as 1,000
    // from indexing past the age table.
    const std::string age_name(Eras::ERAS[static_cast<size_t>(sp.need) % Eras::ERAS.size()].name);
    r.name = sp.name ? sp.name : age_name;
    r.desc = sp.desc ? std::string(sp.desc) : "Reach the " + age_name + ".";
  }
  return rows;
}

// The result indexes SPECS and LIST as well as IDS; -1 means the id is unknown.
int index_of(std::string_view id) {
  for (size_t i = 0; i < IDS.size(); ++i)
    if (IDS[i] == id) return static_cast<int>(i);
  return -1;
}

// Automatons are left out, so they do not help towards the rows about hiring villagers.
int64_t non_automatons(const GameState& s) {
  return std::count_if(s.villagers.begin(), s.villagers.end(),
                       [](const VillagerRecord& v) { return !v.automaton; });
}

double entries_found(const GameState& s) {
  int64_t n = 0;
  for (const AgeRow& row : Eras::ERAS) n += Codex::found(s, row.id);
  return static_cast<double>(n);
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // An empty `from` would match at every position and the loop would not end. For the same reason
  // the search resumes behind the inserted text, so a `to` that contains `from` is not replaced
  // again.
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

const std::array<AchievementRow, IDS.size()> LIST = build_list();

const AchievementRow* find(std::string_view id) {
  const int i = index_of(id);
  return i < 0 ? nullptr : &LIST[static_cast<size_t>(i)];
}

const TrophyRow* find_trophy(std::string_view id) {
  for (const TrophyRow& t : TROPHIES)
    if (t.id == id) return &t;
  return nullptr;
}

double value(const GameState& s, std::string_view id) {
  const int i = index_of(id);
  if (i < 0) return 0.0;
  switch (SPECS[static_cast<size_t>(i)].measure) {
    case Measure::Villagers:
      return static_cast<double>(non_automatons(s));
    case Measure::Builds:
      return static_cast<double>(Simulation::lifetime_builds(s));
    case Measure::Taps:
      return static_cast<double>(Simulation::lifetime_taps(s));
    case Measure::Gold:
      return Simulation::lifetime_made(s, "gold");
    case Measure::BestLevel:
      return Simulation::best_level(s);
    case Measure::Pages:
      return Codex::pages_done(s);
    case Measure::Entries:
      return entries_found(s);
    case Measure::Monuments:
      return static_cast<double>(s.monuments.size());
    case Measure::Perks:
      return static_cast<double>(s.perks.size());
    case Measure::Age:
      return Eras::index(s);
    case Measure::Colonies:
      return static_cast<double>(s.colonies);
  }
  return 0.0;
}

// The key's presence is what counts; the stored time is not looked at.
bool is_done(const GameState& s, std::string_view id) { return Js::find(s.achievements, id) != nullptr; }

// Pays for every row already marked as earned, then stamps the version into the lifetime record.
// That stamp is what makes a second call return 0, so the two must stay together.
int64_t pay_earlier(GameState& s) {
  if (Js::whole(s.lifetime, "rewards_v") >= REWARDS_V) return 0;
  int64_t paid = 0;
  for (const AchievementRow& a : LIST)
    if (is_done(s, a.id)) paid += a.amber;
  s.gems += paid;
  Js::slot(s.lifetime, "rewards_v") = REWARDS_V;
  return paid;
}

std::vector<AchievementRow> check(GameState& s) {
  // Has to come before the awards: run after them, it would find the new rows marked as earned and
  // pay their Amber a second time.
  pay_earlier(s);
  std::vector<AchievementRow> earned;
  // Read once, so all rows earned in the same pass carry the same time.
  const int64_t now = to_whole(env().unix_time(), 0);
  for (const AchievementRow& a : LIST) {
    // Skipping earned rows keeps the reward to one payment, even if the measured value later falls
    // below the need and rises again.
    if (is_done(s, a.id) || value(s, a.id) < a.need) continue;
    Js::slot(s.achievements, a.id) = now;
    s.gems += a.amber;
    earned.push_back(a);
  }
  // One or two new rows get a chronicle line each, by name; three or more share a single line that
  // gives their number.
  if (earned.size() > 2) {
    Chronicle::add(s, "achievements", Json{{"n", static_cast<int64_t>(earned.size())}});
  } else {
    for (const AchievementRow& a : earned) Chronicle::add(s, "achievement", Json{{"a", a.name}});
  }
  return earned;
}

std::string describe(const GameState& s, const AchievementRow& a) {
  std::string text = a.desc;
  replace_all(text, "{g}", Eras::label(s, "resources", "gold"));
  return text;
}

int64_t done_count(const GameState& s) {
  int64_t n = 0;
  for (std::string_view id : IDS)
    if (is_done(s, id)) ++n;
  return n;
}

double bonus(const GameState& s) { return 1.0 + BONUS_PER * static_cast<double>(done_count(s)); }

// Sums the compile-time specs, not LIST, so the answer does not depend on LIST having been built.
int amber_total() {
  int total = 0;
  for (const Spec& sp : SPECS) total += sp.amber;
  return total;
}

// The percentage is rounded, not cut, as a floating-point product just under 1 would otherwise
// read as 0%. A row without a trophy holds "", which matches no trophy id, so nothing is appended.
std::string reward_text(const AchievementRow& a) {
  std::string text = std::to_string(a.amber) + " Amber, +" +
                     std::to_string(static_cast<int>(std::lround(BONUS_PER * 100.0))) + "% production";
  if (const TrophyRow* t = find_trophy(a.trophy)) text += ", " + std::string(t->name);
  return text;
}

// The small floor keeps a need of zero from dividing by zero. With 250 of 1,000 taps the result is
// 0.25, and going past the need stays at 1.
double progress(const GameState& s, const AchievementRow& a) {
  return clamp_real(value(s, a.id) / std::max(a.need, 0.0001), 0.0, 1.0);
}

// Being earned lifts the secrecy at any age; otherwise the two colony rows appear once the age
// index reaches 9.
bool is_secret(const GameState& s, const AchievementRow& a) {
  if (a.id != "founder" && a.id != "star_network") return false;
  return !is_done(s, a.id) && Eras::index(s) < 9;
}

std::string masked(const GameState& s, const AchievementRow& a, std::string_view text) {
  if (is_done(s, a.id)) return std::string(text);
  if (is_secret(s, a)) return "???";
  std::string out(text);
  // Starts one past the current age, so names of the present and past ages stay readable. At age
  // index 2, the row for reaching age 3 has that age's name hidden.
  for (size_t i = static_cast<size_t>(Eras::index(s)) + 1; i < Eras::ERAS.size(); ++i)
    replace_all(out, Eras::ERAS[i].name, "???");
  return out;
}

std::vector<AchievementRow> closest(const GameState& s, int n) {
  struct Pick {
    double progress;
    // The index into LIST, so that sorting moves small records instead of whole rows with their
    // strings.
    size_t order;
  };
  std::vector<Pick> picks;
  for (size_t i = 0; i < LIST.size(); ++i) {
    const AchievementRow& a = LIST[i];
    if (!is_done(s, a.id) && !is_secret(s, a)) picks.push_back({progress(s, a), i});
  }
  // Picks were added in table order, and a stable sort keeps that order among equal progress.
  std::stable_sort(picks.begin(), picks.end(),
                   [](const Pick& x, const Pick& y) { return x.progress > y.progress; });
  std::vector<AchievementRow> out;
  for (const Pick& p : picks) {
    // Tested before adding, so an n of zero or less gives an empty list.
    if (static_cast<int>(out.size()) >= n) break;
    out.push_back(LIST[p.order]);
  }
  return out;
}

// A trophy shows by default: missing settings, a missing entry or a value that is not a boolean
// all count as on, and only a stored false hides it. An unknown id or an unearned achievement
// gives false whatever the switch says.
bool trophy_on(const GameState& s, std::string_view id) {
  const TrophyRow* t = find_trophy(id);
  if (!t || !is_done(s, t->from)) return false;
  const Json* switches = Js::find(s.settings, Settings::TROPHIES.key);
  if (!switches || !switches->is_object()) return true;
  const Json* sw = Js::find(*switches, id);
  return !(sw && sw->is_boolean() && !sw->get<bool>());
}

void set_trophy(GameState& s, std::string_view id, bool on) {
  // The whole set of switches is read, changed in one place and written back, so the other
  // trophies keep theirs.
  Json switches = Settings::get(s, Settings::TROPHIES);
  switches[std::string(id)] = on;
  Settings::set(s.settings, Settings::TROPHIES, std::move(switches));
}

// Nothing is stored on the villager: the title is worked out at each call, so switching the trophy
// off drops "Master" from the next one.
std::string villager_title(const GameState& s, const VillagerRecord& v, std::string_view cls) {
  const bool master =
      trophy_on(s, "master_title") && Simulation::level_for_xp(Simulation::best_xp(v)) >= MASTER_LEVEL;
  return (master ? "the Master " : "the ") + std::string(cls);
}

}  // namespace tarrowen::Achievements
