/*
 * Rolls the day's three requests and a festival into `s.daily`, measures their progress and pays
 * Amber for them. Progress has no counter of its own: a roll stores the lifetime totals as a base,
 * and later reads subtract that base from the current totals. `ensure` drives the cycle, settling
 * the old record before it writes the new one. The day number and the time of the next roll both
 * depend on one cached time-zone offset.
 */
#include "core/daily.hpp"

#include <algorithm>
#include <cmath>

#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/perks.hpp"
#include "core/rng.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/taps.hpp"
#include "core/simulation/unlocks.hpp"

namespace tarrowen::Daily {

namespace {
// The last offset read and the monotonic time of that read. `valid` is needed because 0 is a
// legitimate value for both.
struct OffsetCache {
  bool valid = false;
  int64_t read_at_ms = 0;
  int64_t offset_minutes = 0;
};
OffsetCache g_offset;

int64_t offset_minutes() {
  int64_t now = env().monotonic_ms();
  // Also reads again when the clock is behind the stored time; otherwise the negative age would
  // keep the old offset until the clock caught up.
  if (!g_offset.valid || now - g_offset.read_at_ms >= OFFSET_REFRESH_MS || now < g_offset.read_at_ms) {
    g_offset.offset_minutes = env().tz_offset_seconds() / 60;
    g_offset.read_at_ms = now;
    g_offset.valid = true;
  }
  return g_offset.offset_minutes;
}

double lifetime_total(const GameState& s, std::string_view key) { return Js::num(s.lifetime, key, 0.0); }

// A net loss counts as zero, so a resource used up faster than it is made is treated as not
// produced.
double rate_of(const Simulation::Amounts& rates, std::string_view res) {
  return std::max(0.0, Simulation::amount_of(rates, res));
}

// Returns a pointer into `s.daily`, so it must not be kept across a roll, which replaces the
// record.
const Json* task(const GameState& s, int index) {
  const Json* tasks = Js::find(s.daily, "tasks");
  if (!tasks || !tasks->is_array() || index < 0 || index >= static_cast<int>(tasks->size())) return nullptr;
  const Json& t = (*tasks)[static_cast<size_t>(index)];
  return t.is_object() ? &t : nullptr;
}

Json new_festival(GameState& s, const Simulation::Amounts& rates) {
  // A saved position is outside input: keep it in a range where adding to it is safe.
  int64_t start = std::clamp<int64_t>(Js::whole(s.lifetime, "festival_i", 0), 0, int64_t{1} << 52);
  int64_t row = ((start % 5) + 5) % 5;
  // Looks for the next festival whose resource has a positive rate, going round the table once.
  // From position 6 it tries row 1 (herbs), row 2 (ore), then row 3 (fish); if fish is the first
  // one produced, `start` becomes 8, 9 is saved, and the next search begins at row 4. If none is
  // produced, the starting row is used.
  for (int off = 0; off < 5; ++off) {
    int64_t r = (((start + off) % 5) + 5) % 5;
    if (rate_of(rates, FESTIVALS[r].res) > 0) {
      row = r;
      start += off;
      break;
    }
  }
  Js::slot(s.lifetime, "festival_i") = start + 1;
  const FestivalRow& f = FESTIVALS[row];
  double by_rate = std::round(rate_of(rates, f.res) * FESTIVAL_SECONDS);
  // The target is an hour of production, but at least the table amount scaled by age. Wood at age
  // 2 has a floor of 9000: a rate of 1.5 gives 5400, so 9000 holds, while a rate of 4 gives 14400.
  // The 9e15 limit keeps the cast to an integer in range.
  int64_t n = std::max<int64_t>(f.amount * (1 + s.age), static_cast<int64_t>(std::min(by_rate, 9e15)));
  if (Perks::has(s, "festive")) n = std::max<int64_t>(1, n / 2);
  Json out = Json::object();
  out["name"] = f.name;
  out["res"] = f.res;
  out["n"] = n;
  out["base"] = lifetime_total(s, f.res);
  return out;
}
}  // namespace

// Shifts the time into the local zone before dividing. With an offset of 60 minutes, 84600 becomes
// 88200, which is already day 1. `floor` keeps times before the epoch on the right day.
int64_t day_of(double unix) {
  double local = unix + static_cast<double>(offset_minutes()) * 60.0;
  return static_cast<int64_t>(std::floor(local / 86'400.0));
}

void forget_offset() { g_offset = OffsetCache{}; }

// A strict comparison, so a clock set back to an earlier day does not roll again. A record without
// a day reads as -1.
bool needs_roll(const GameState& s, double unix) { return Js::whole(s.daily, "day", -1) < day_of(unix); }

bool has_tasks(const GameState& s) {
  const Json* tasks = Js::find(s.daily, "tasks");
  return tasks && tasks->is_array() && tasks->size() == 3;
}

void ensure(GameState& s, double unix, const Simulation::Amounts& rates) {
  if (!needs_roll(s, unix)) return;
  const int64_t d = day_of(unix);
  // Pays finished but unclaimed requests first, since both their targets and their bases are lost
  // when the record is replaced.
  if (has_tasks(s))
    for (int i = 0; i < 3; ++i) claim(s, i);

  // One generator serves the draws below, so their order is part of the result: adding or moving a
  // draw changes the requests of a given day.
  Rng rng(static_cast<uint64_t>(d));
  std::vector<std::string_view> raw;
  for (auto r : RAW)
    if (Simulation::resource_makeable(s, r)) raw.push_back(r);
  // Keeps the list non-empty, as the draw below needs at least one element.
  if (raw.empty()) raw.push_back("wood");
  std::string res(raw[static_cast<size_t>(rng.index(static_cast<int>(raw.size())))]);
  int64_t amount = 150 * (1 + s.age);
  // From this age on a crafted good replaces the raw draw, and the target is ten minutes of
  // production with a floor. At age 3 the floor is 80, so 0.5 bars a second gives 300 and a rate
  // of zero gives 80.
  if (s.age >= CRAFTED_FROM_AGE) {
    res = std::string(CRAFTED[static_cast<size_t>(rng.index(static_cast<int>(CRAFTED.size())))]);
    double by_rate = std::round(rate_of(rates, res) * CRAFT_SECONDS);
    amount = std::max<int64_t>(20 * (1 + s.age), static_cast<int64_t>(std::min(by_rate, 9e15)));
  }
  int64_t builds = 2 + rng.index(3);
  int64_t taps = 20 + 10 * rng.index(3);

  Json old_festival = Js::object(s.daily, "festival");
  bool had_festival = Js::has_object(s.daily, "festival");

  Json rec = Json::object();
  rec["day"] = d;
  rec["tasks"] = Json::array({Json::object({{"kind", "produce"}, {"n", amount}, {"res", res}}),
                              Json::object({{"kind", "build"}, {"n", builds}}),
                              Json::object({{"kind", "tap"}, {"n", taps}})});
  // The totals at the moment of the roll, which `progress` subtracts. The produce base belongs to
  // the resource just drawn, so the two must be set together.
  rec["base"] = Json::object({{"produce", lifetime_total(s, res)},
                              {"build", Simulation::lifetime_builds(s)},
                              {"tap", Simulation::lifetime_taps(s)}});
  rec["claimed"] = Json::array({false, false, false});

  // An unfinished festival survives the roll if its resource is still produced or some progress
  // was made. Otherwise, or once it has been claimed, a new one starts.
  bool keep = false;
  if (had_festival) {
    std::string fres = Js::text(old_festival, "res");
    keep = rate_of(rates, fres) > 0 || lifetime_total(s, fres) > Js::num(old_festival, "base", 0.0);
  }
  rec["festival"] = keep ? old_festival : new_festival(s, rates);
  s.daily = std::move(rec);
}

int64_t next_roll(const GameState& s, double unix) {
  // Takes the later day to match `needs_roll`: with day 10 stored and today being 8, the next roll
  // is the start of day 11. Subtracting the offset turns local midnight back into unix time.
  int64_t day = std::max(day_of(unix), Js::whole(s.daily, "day", -1));
  return (day + 1) * 86'400 - offset_minutes() * 60;
}

std::string wait_text(double seconds) {
  // A no-break space (U+00A0) keeps each number on the line of its unit.
  const auto unit = [](int64_t n, const char* name) { return std::to_string(n) + "\xC2\xA0" + name; };
  // Rounds up and never shows less than a minute: 0 seconds gives 1 min, and 3601 seconds gives 61
  // minutes, shown as 1 h 1 min.
  int64_t minutes = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(std::max(0.0, seconds) / 60.0)));
  if (minutes < 60) return unit(minutes, "min");
  int64_t h = minutes / 60, m = minutes % 60;
  return m > 0 ? unit(h, "h") + " " + unit(m, "min") : unit(h, "h");
}

std::string refresh_line(const GameState& s, double unix) {
  std::string wait = wait_text(static_cast<double>(next_roll(s, unix)) - unix);
  bool all = has_tasks(s);
  if (all) {
    const Json* claimed = Js::find(s.daily, "claimed");
    // A missing or incomplete list of flags counts as not all done, which selects the shorter
    // wording.
    all = claimed && claimed->is_array() && claimed->size() == 3 &&
          std::all_of(claimed->begin(), claimed->end(), [](const Json& c) { return Js::as_flag(c); });
  }
  return (all ? "All done. New requests in " : "New requests in ") + wait + ".";
}

double progress(const GameState& s, int index) {
  const Json* t = task(s, index);
  if (!t) return 0.0;
  Json base = Js::object(s.daily, "base");
  std::string kind = Js::text(*t, "kind");
  // With a base of 1000 and a total of 1120 the progress is 120. It is not capped at the target,
  // so it can exceed `n`.
  if (kind == "produce") return lifetime_total(s, Js::text(*t, "res")) - Js::num(base, "produce", 0.0);
  if (kind == "build")
    return static_cast<double>(Simulation::lifetime_builds(s)) - Js::num(base, "build", 0.0);
  if (kind == "tap") return static_cast<double>(Simulation::lifetime_taps(s)) - Js::num(base, "tap", 0.0);
  return 0.0;
}

bool done(const GameState& s, int index) {
  const Json* t = task(s, index);
  return t && progress(s, index) >= Js::num(*t, "n", 0.0);
}

bool claim(GameState& s, int index) {
  Json* claimed = Js::find_mut(s.daily, "claimed");
  if (!claimed || !claimed->is_array() || index < 0 || index >= static_cast<int>(claimed->size()))
    return false;
  Json& c = (*claimed)[static_cast<size_t>(index)];
  // Refusing a claimed request makes repeated calls harmless, so `ensure` can try all three
  // whatever was claimed before.
  if (Js::as_flag(c) || !done(s, index)) return false;
  c = true;
  s.gems += GEMS_EACH + (Perks::has(s, "favour") ? 1 : 0);
  return true;
}

std::string text(const GameState& s, int index) {
  const Json* t = task(s, index);
  if (!t) return "";
  std::string kind = Js::text(*t, "kind");
  std::string n = std::to_string(Js::whole(*t, "n", 0));
  if (kind == "produce") {
    std::string res = Js::text(*t, "res");
    const char* verb = Defs::crafted(res) ? "Make" : "Gather";
    // The label comes from the current age, so the same resource id can read differently as the
    // village advances.
    return std::string(verb) + " " + n + " " + Eras::label(s, "resources", res);
  }
  if (kind == "build") return "Build " + n + " times";
  if (kind == "tap") return "Tap your villagers " + n + " times";
  return "";
}

double festival_progress(const GameState& s) {
  Json f = Js::object(s.daily, "festival");
  if (f.empty()) return 0.0;
  return lifetime_total(s, Js::text(f, "res")) - Js::num(f, "base", 0.0);
}

bool claim_festival(GameState& s) {
  if (!Js::has_object(s.daily, "festival")) return false;
  Json f = Js::object(s.daily, "festival");
  if (festival_progress(s) < Js::num(f, "n", 0.0)) return false;
  s.gems += FESTIVAL_GEMS;
  // Removing the record prevents a second payment and leaves no festival until the next roll
  // starts one.
  s.daily.erase("festival");
  return true;
}

// An empty result means no numeric day is stored, which keeps that case apart from a real day 0.
std::optional<int64_t> rolled_day(const GameState& s) {
  const Json* d = Js::find(s.daily, "day");
  if (!d || !d->is_number()) return std::nullopt;
  return Js::as_whole(*d, 0);
}

namespace {
// A field of the wrong type reads as absent. The pointer refers into `s.daily` and is valid only
// until the record is replaced or the field erased.
const Json* part(const GameState& s, std::string_view key, bool array) {
  const Json* v = Js::find(s.daily, key);
  return v && (array ? v->is_array() : v->is_object()) ? v : nullptr;
}
}  // namespace

const Json* tasks(const GameState& s) { return part(s, "tasks", true); }

const Json* claims(const GameState& s) { return part(s, "claimed", true); }

const Json* festival(const GameState& s) { return part(s, "festival", false); }

}  // namespace tarrowen::Daily
