/*
 * Keeps a short list of news records in the lifetime data and words their times. The list
 * operations reach the records through entries, which first drops malformed ones, so the code
 * after it can count on a text and a numeric time. add puts a new record at the front and trims
 * from the back. Whether a record is settled is worked out by done from the current state, and
 * unseen and open_key leave settled ones out.
 */
#include "core/notices.hpp"

#include <algorithm>
#include <charconv>

#include "core/daily.hpp"
#include "core/defs.hpp"
#include "core/game_state.hpp"
#include "core/numeric.hpp"
#include "core/products.hpp"
#include "core/simulation/tick.hpp"
#include "core/specialties.hpp"

namespace tarrowen::Notices {

namespace {
bool well_formed(const Json& e) {
  return e.is_object() && Js::find(e, "text") && Js::find(e, "text")->is_string() && Js::find(e, "t") &&
         Js::find(e, "t")->is_number();
}

// "<day>:<index>" as two whole numbers, or false.
bool parse_day_index(std::string_view arg, int64_t& day, int64_t& index) {
  auto colon = arg.find(':');
  if (colon == std::string_view::npos) return false;
  auto a = arg.substr(0, colon), b = arg.substr(colon + 1);
  auto ra = std::from_chars(a.data(), a.data() + a.size(), day);
  auto rb = std::from_chars(b.data(), b.data() + b.size(), index);
  // Both parts must be used up entirely: "12:3" gives 12 and 3, while "12:", "12:3x" and "1:2:3"
  // fail. After a failure the outputs may already be partly written.
  return ra.ec == std::errc() && ra.ptr == a.data() + a.size() && rb.ec == std::errc() &&
         rb.ptr == b.data() + b.size() && !a.empty() && !b.empty();
}

// Seconds from `t` to `now`. A saved time may be any whole number, so the
// difference is taken in reals and brought back within range.
int64_t seconds_since(int64_t t, int64_t now) {
  return to_whole(static_cast<double>(now) - static_cast<double>(t));
}

// A number and its unit never part at a line break: a no-break space (U+00A0) holds them together.
constexpr const char* NBSP = "\xC2\xA0";

std::string unit(int64_t n, const char* name) { return std::to_string(n) + NBSP + name; }

std::string plural(int64_t n, const char* name) { return unit(n, name) + (n == 1 ? "" : "s"); }
}  // namespace

Json& entries(GameState& s) {
  Json& list = Js::slot(s.lifetime, "notices");
  if (list.is_array() && std::all_of(list.begin(), list.end(), well_formed)) return list;
  Json clean = Json::array();
  if (list.is_array())
    for (const auto& e : list)
      if (well_formed(e)) clean.push_back(e);
  list = std::move(clean);
  return list;
}

Json add(GameState& s, std::string_view kind, std::string_view text, int64_t now, std::string_view key,
         std::string_view go, std::string_view arg, bool seen, int64_t min_gap) {
  Json& list = entries(s);
  if (!key.empty()) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (Js::text(*it, "key") != key) continue;
      // Returns before the erase, so the older entry stays. With min_gap 3600, t 1000 and now
      // 2000, only 1000 seconds have passed and nothing is posted. A time in the future counts as
      // too soon as well.
      if (min_gap > 0 && seconds_since(Js::whole(*it, "t"), now) < min_gap) return Json::object();
      list.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      break;
    }
  }
  Json e = Json::object();
  e["k"] = kind;
  e["text"] = text;
  e["t"] = now;
  e["seen"] = seen;
  e["key"] = key;
  e["go"] = go;
  e["arg"] = arg;
  list.insert(list.begin(), e);
  while (list.size() > static_cast<size_t>(MAX)) list.erase(list.end() - 1);
  return e;
}

bool has_key(GameState& s, std::string_view key) {
  for (const auto& e : entries(s))
    if (Js::text(e, "key") == key) return true;
  return false;
}

bool open_key(GameState& s, std::string_view key) {
  for (const auto& e : entries(s))
    if (Js::text(e, "key") == key && !done(s, e)) return true;
  return false;
}

void mark_seen(GameState& s) {
  for (auto& e : entries(s)) e["seen"] = true;
}

// A negative keep counts as 0 and empties the list; cast straight to size_t it would become huge
// and drop nothing.
void prune(GameState& s, int keep) {
  Json& list = entries(s);
  while (list.size() > static_cast<size_t>(std::max(0, keep))) list.erase(list.end() - 1);
}

int unseen(GameState& s) {
  int n = 0;
  for (const auto& e : entries(s))
    if (!Js::flag(e, "seen") && !done(s, e)) ++n;
  return n;
}

// An entry whose subject is gone, such as a missing villager, an unknown resource or another day's
// task, counts as settled. Kinds not handled here are never settled, so they leave the badge by
// being seen or dropped.
bool done(const GameState& s, const Json& entry) {
  std::string kind = Js::text(entry, "k");
  std::string arg = Js::text(entry, "arg");
  if (kind == "spec") {
    for (const auto& v : s.villagers)
      if (v.name == arg) return Simulation::spec_offers(v).empty();
    return true;
  }
  if (kind == "full") {
    if (Defs::resource_index(arg) < 0) return true;
    return !Simulation::is_full(s, arg);
  }
  if (kind == "daily") {
    int64_t day = 0, index = 0;
    const Json* claimed = Daily::claims(s);
    if (!parse_day_index(arg, day, index) || !claimed) return true;
    if (Daily::rolled_day(s) != day) return true;
    if (index < 0 || index >= static_cast<int64_t>(claimed->size())) return true;
    return Js::as_flag((*claimed)[static_cast<size_t>(index)], false);
  }
  if (kind == "shop") return !Products::shop_ready(s);
  return false;
}

std::string icon(const Json& entry) {
  std::string kind = Js::text(entry, "k");
  // Must come before the table, where "full" has a blank icon; the resource id serves as the icon.
  if (kind == "full") return Js::text(entry, "arg");
  for (const auto& [k, ic] : ICONS)
    if (k == kind) return std::string(ic);
  return "bubble";
}

std::string ago(int64_t t, int64_t now) {
  const int64_t s = seconds_since(t, now);
  // A time in the future gives a negative difference and lands here too.
  if (s < 60) return "just now";
  if (s < 3600) return unit(s / 60, "min") + " ago";
  if (s < 86400) return unit(s / 3600, "h") + " ago";
  return plural(s / 86400, "day") + " ago";
}

std::string span(int64_t seconds) {
  int64_t s = std::max<int64_t>(0, seconds);
  // Less than a minute still reads 1 min.
  if (s < 3600) return unit(std::max<int64_t>(1, s / 60), "min");
  if (s < 86400) {
    std::string out = unit(s / 3600, "h");
    if (int64_t m = (s % 3600) / 60; m > 0) out.append(" ").append(unit(m, "min"));
    return out;
  }
  // From a day up the minutes are left out: 95400 gives 1 day 2 h.
  std::string out = plural(s / 86400, "day");
  if (int64_t h = (s % 86400) / 3600; h > 0) out.append(" ").append(unit(h, "h"));
  return out;
}

}  // namespace tarrowen::Notices
