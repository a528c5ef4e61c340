/*
 * Turns command-line words into a key/value record and uses it to build a demo village in place of
 * the loaded game. parse() makes the record, and the small readers turn single keys into clamped
 * numbers, so a mistyped value ends at a limit or a default. apply_demo() starts from
 * demo_state(), lets helpers rewrite that local copy key by key, then moves it into the game
 * manager before any time away is simulated. demo_news() works on a state it is handed and files
 * the sample entries there.
 */
#include "shell/dev_args.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/notices.hpp"
#include "core/numeric.hpp"
#include "core/prestige.hpp"
#include "core/prestige_law.hpp"
#include "core/settings.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/tick.hpp"
#include "core/specialties.hpp"
#include "core/xp.hpp"

namespace tarrowen::DevArgs {

// The dashes are optional and only the first "=" splits, so "--theme=a=b" gives the key "theme"
// with the value "a=b". "theme=" holds an empty value, not "true".
Record parse(const QStringList& args, bool debug) {
  Record r;
  if (!debug) return r;
  for (QString a : args) {
    if (a.startsWith(QLatin1String("--"))) a = a.mid(2);
    const qsizetype eq = a.indexOf(QLatin1Char('='));
    const QString key = eq < 0 ? a : a.left(eq);
    const QString value = eq < 0 ? QStringLiteral("true") : a.mid(eq + 1);
    // "--" and "--=5" leave no key and are dropped.
    if (key.isEmpty()) continue;
    r[key.toStdString()] = value.toStdString();
  }
  return r;
}

// from_chars takes no leading space or "+", so both are skipped by hand. It stops at the first
// character that does not fit and still succeeds, so "12abc" gives 12.
double number(const std::string& text) {
  double v = 0.0;
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  if (b < e && *b == '+') ++b;
  const auto res = std::from_chars(b, e, v);
  // Catches words such as "true", numbers beyond a double's range, and "inf" or "nan", which
  // from_chars itself accepts.
  if (res.ec != std::errc() || !std::isfinite(v)) return 0.0;
  return v;
}

bool has(const Record& a, const std::string& key) { return a.find(key) != a.end(); }

namespace {
// An absent key and a key with an empty value both read as "", so callers use has() where the
// difference counts.
std::string value_of(const Record& a, const std::string& key) {
  auto it = a.find(key);
  return it == a.end() ? std::string() : it->second;
}

// The 450 xp goes in only when the job has a row and the villager has a slot for its skill.
void add_worker(GameState& s, const char* name, const char* cls, const char* job) {
  VillagerRecord v = new_villager(name, cls);
  v.job = job;
  if (const Defs::JobRow* row = Defs::job(job))
    if (double* xp = v.xp_ptr(row->skill)) *xp = 450.0;
  s.villagers.push_back(std::move(v));
}
// One villager of each tier, each with its job's skill at level 10 or more.
void tier_crew(GameState& s) {
  // The position in the table is the tier: index 2 gives tier 2 and the xp of level 60.
  static constexpr std::array<std::pair<const char*, int>, 4> LEVELS = {
      {{"common", 10}, {"rare", 25}, {"epic", 60}, {"legendary", 120}}};
  const std::array<const char*, 4> names = {"Edda", "Oswin", "Mira", "Thorvald"};
  const std::array<const char*, 4> classes = {"ranger", "artisan", "mage", "knight"};
  const std::array<const char*, 4> jobs = {"farmer", "cook", "alchemist", "miner"};
  s.villagers.clear();
  for (size_t t = 0; t < LEVELS.size(); ++t) {
    add_worker(s, names[t], classes[t], jobs[t]);
    // add_worker() has just pushed this villager with 450 xp; the tier's own level replaces that
    // below.
    VillagerRecord& v = s.villagers.back();
    v.tier = static_cast<int>(t);
    if (const Defs::JobRow* row = Defs::job(jobs[t]))
      if (double* xp = v.xp_ptr(row->skill)) *xp = Simulation::xp_at(LEVELS[t].second);
  }
  s.max_villagers = std::max<int64_t>(s.max_villagers, 5);
}

// Every goal of the ticket to the next age met: buildings, charter and crowns.
void ready_to_advance(GameState& s) {
  // Levels are only ever raised here, so the 6 set by "built" stays.
  for (auto& level : s.buildings) level = std::max<int64_t>(level, 1);
  const auto& rows = Defs::AGE_CHARTER[static_cast<size_t>(std::clamp(s.age, 0, Defs::AGE_COUNT - 1))];
  for (const Defs::CharterRow& row : rows) {
    switch (row.kind) {
      case Defs::GoalKind::Level:
        if (int64_t* level = s.level_ptr(row.id)) *level = std::max(*level, row.n);
        break;
      case Defs::GoalKind::Levels:
        // A count of 3 with n at 5 lifts the first three buildings to at least 5.
        for (int i = 0; i < row.count && i < static_cast<int>(s.buildings.size()); ++i)
          s.buildings[static_cast<size_t>(i)] = std::max(s.buildings[static_cast<size_t>(i)], row.n);
        break;
      case Defs::GoalKind::Made: {
        // Measured from the age's base: a base of 100 and an n of 50 make the lifetime amount 150.
        const double base = Js::num(Prestige::age_base(s), row.id);
        Js::slot(s.lifetime, row.id) = base + static_cast<double>(row.n);
        break;
      }
      case Defs::GoalKind::Skill:
        // Only the first villager is trained; an empty village is passed over.
        if (!s.villagers.empty())
          if (double* xp = s.villagers.front().xp_ptr("combat"))
            *xp = std::max(*xp, Simulation::xp_at(static_cast<int>(row.n)));
        break;
      // The fillers get an empty job name, and the places then grow to hold everyone.
      case Defs::GoalKind::Villagers:
        while (static_cast<int64_t>(s.villagers.size()) < row.n) add_worker(s, "Wynn", "knight", "");
        s.max_villagers = std::max<int64_t>(s.max_villagers, static_cast<int64_t>(s.villagers.size()));
        break;
    }
  }
  s.run_max_gold = std::max(s.run_max_gold, 20.0 * Prestige::DIVISOR);
  // Asked last, on the state the goals above have already changed.
  s.prestige_currency = std::max<int64_t>(s.prestige_currency, Prestige::crowns_needed(s));
}
}  // namespace

GameState demo_state(int age) {
  GameState s;
  s.age = std::clamp(age, 0, Defs::AGE_COUNT - 1);
  s.max_villagers = 4;
  // The flat 40 covers gold too, so gold's own amount has to be set after it.
  for (double& r : s.resources) r = 40.0;
  *s.res_ptr("gold") = 380.0;
  *s.level_ptr("sawmill") = 2;
  *s.level_ptr("tavern") = 3;
  add_worker(s, "Edda", "ranger", "farmer");
  add_worker(s, "Oswin", "artisan", "cook");
  add_worker(s, "Mira", "mage", "alchemist");
  if (!s.villagers.empty())
    if (double* xp = s.villagers.front().xp_ptr("combat")) *xp = 900.0;
  return s;
}

bool apply_demo(GameManager& gm, const Record& a, int64_t now) {
  if (!has(a, "demo")) return false;
  // Switched off before the state is replaced, so that the demo village does not get saved over
  // the real game.
  gm.saving_enabled = false;
  // A number outside the ages (or a negative one) lands on the nearest age.
  const double era = number(value_of(a, "era"));
  const int age = static_cast<int>(to_whole(era, 0, Defs::AGE_COUNT - 1));
  GameState s = demo_state(age);
  // Drops the demo villagers, stocks and levels but keeps the chosen age; the keys below still
  // apply on top.
  if (has(a, "fresh")) {
    s = GameState();
    s.age = age;
  }
  if (has(a, "tiers")) tier_crew(s);
  if (has(a, "built")) {
    for (auto& level : s.buildings) level = 6;
    s.max_villagers = 5;
  }
  // The caps are worked out from the state as it stands here, so this follows "built". Gold keeps
  // its amount.
  if (has(a, "full"))
    for (std::string_view r : Defs::RESOURCES)
      if (double* amount = s.res_ptr(r); amount && r != "gold") *amount = Simulation::cap(s, r);
  // After "full", so that fish ends at 0 when both are given.
  if (has(a, "stall")) *s.res_ptr("fish") = 0.0;
  if (has(a, "rich")) {
    s.run_max_gold = 20.0 * Prestige::DIVISOR;
    s.prestige_currency = 6;
  }
  // After "rich", whose values it only raises: 6 crowns stay when fewer are needed.
  if (has(a, "ready")) ready_to_advance(s);
  if (has(a, "big")) {
    Settings::set(s.settings, Settings::TEXT_SCALE, 1.3);
    Settings::set(s.settings, Settings::NOTATION, "scientific");
  }
  // After "big", so an explicit scale wins over its 1.3.
  if (has(a, "scale")) Settings::set(s.settings, Settings::TEXT_SCALE, number(value_of(a, "scale")));
  if (has(a, "theme")) Settings::set(s.settings, Settings::THEME, value_of(a, "theme"));
  s.last_saved_unix = now;
  gm.state = std::move(s);
  gm.away.reset();
  if (has(a, "away")) {
    // Without a value the span is three hours; otherwise it is in days, so "away=0.5" gives 43200
    // seconds. The upper limit is 3650 days.
    const std::string v = value_of(a, "away");
    // A negative span would move the last save into the future: it counts as none.
    const int64_t back =
        v == "true" ? 3 * 3600 : to_whole(std::max(0.0, number(v)) * 86400.0, 0, int64_t{3650} * 86400);
    // The local copy has been moved away, so changes now go to gm.state. Setting the last save
    // back gives apply_offline() its span to work through.
    gm.state.last_saved_unix = now - back;
    AwaySummary sum = Simulation::apply_offline(gm.state, now);
    sum.preview = true;
    if (Simulation::away_worth_showing(sum)) gm.away = std::make_shared<const AwaySummary>(std::move(sum));
  }
  // What the demo village holds, its time away included, is no news.
  gm.game_replaced();
  return true;
}

int start_page(const Record& a) {
  if (!has(a, "page")) return 0;
  return static_cast<int>(to_whole(number(value_of(a, "page")), 0, 2));
}

// "sheet=2" gives 2. Without a value the key belongs to job_sheet(), and -1 keeps the two from
// both opening.
int sheet_index(const Record& a) {
  if (!has(a, "sheet") || value_of(a, "sheet") == "true") return -1;
  return static_cast<int>(to_whole(number(value_of(a, "sheet")), 0, 1000));
}

bool job_sheet(const Record& a) { return has(a, "sheet") && value_of(a, "sheet") == "true"; }

// "wait" without a value holds "true", which reads as 0 and is clamped to 1; the 40 is for an
// absent key only.
int shot_frames(const Record& a) {
  if (!has(a, "wait")) return 40;
  return static_cast<int>(to_whole(number(value_of(a, "wait")), 1, 100000));
}

void demo_news(GameState& s, int64_t now) {
  const size_t wood = static_cast<size_t>(Defs::resource_index("wood"));
  // Makes the "store is full" entry below true of the stock; a larger stock is kept.
  s.resources[wood] = std::max(s.resources[wood], Simulation::cap(s, "wood"));
  const size_t alchemy = static_cast<size_t>(Defs::skill_index("alchemy"));
  for (VillagerRecord& v : s.villagers)
    if (v.name == "Mira") {
      // The xp is raised first, so that keep_spec_offers() sees the new level; xp already higher
      // stays.
      v.xp[alchemy] = std::max(v.xp[alchemy], Simulation::xp_at(5));
      Simulation::keep_spec_offers(v);
    }
  auto label = [&s](std::string_view r) { return Eras::label(s, "resources", r); };
  // The amounts are fixed sample text and no stock changes for them. Only the labels depend on the
  // state.
  const std::string away = "Back after " + Notices::span(3 * 3600 + 12 * 60) + ": +33.79K " + label("gold") +
                           ", +308 " + label("herbs");
  Notices::add(s, "away", away, now - 7300, "away", "", "", true);
  Notices::add(s, "shop", "Something in the Shop is within reach.", now - 5400, "shop", "shop");
  Notices::add(s, "ach", "Busy hands: +2 Amber", now - 3000, "", "achievements");
  Notices::add(s, "job", "New job: " + Eras::label(s, "jobs", "miner") + ".", now - 1500, "job:miner",
               "work");
  Notices::add(s, "full", "Your " + label("wood") + " store is full.", now - 720, "full:wood", "res", "wood");
  Notices::add(s, "spec", "Mira can choose a specialty.", now - 20, "spec:Mira", "villager", "Mira");
}

}  // namespace tarrowen::DevArgs
