/*
 * Turns a game event into one line of text and keeps it as a JSON entry in the game state. `add`
 * finds the event's lines, picks the row for the current age, draws a variant and fills its
 * placeholders, then hands the entry from `make_entry` to `append`, which counts it and trims the
 * list. The functions at the end go the other way and turn saved JSON back into structs for
 * reading.
 */
#include "core/chronicle.hpp"

#include <algorithm>
#include <cmath>

#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/numeric.hpp"

namespace tarrowen {

// These keys must match the ones `who_from` reads, or a saved snapshot loses that field on
// loading.
void to_json(Json& j, const ChronicleWho& w) {
  j = Json::object();
  j["name"] = w.name;
  j["class"] = w.cls;
  j["sex"] = w.sex;
  j["tier"] = w.tier;
  j["automaton"] = w.automaton;
}

namespace Chronicle {
namespace {

/// A value's plain text: texts as they are, whole numbers without a fraction.
std::string plain_text(const Json& v) {
  // A JSON float with a whole value loses its fraction: 3.0 gives "3", while 2.5, huge and
  // non-finite values go on to `display_text`.
  if (v.is_number_float()) {
    const double x = v.get<double>();
    if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 1e15) return std::to_string(to_whole(x));
  }
  return Js::display_text(v);
}

}  // namespace

const EventLines* lines_for(std::string_view event) {
  // An event listed with no rows counts as unknown, so `add` can rely on at least one row when it
  // clamps the index.
  for (const EventLines& ev : LINES)
    if (ev.event == event) return ev.rows.empty() ? nullptr : &ev;
  return nullptr;
}

int row_of(std::string_view age_id) {
  const auto it = std::find(ORDER.begin(), ORDER.end(), age_id);
  return it == ORDER.end() ? 0 : static_cast<int>(it - ORDER.begin());
}

std::string fill(std::string_view line, const Json& vars) {
  if (!vars.is_object() || vars.empty()) return std::string(line);
  std::string out;
  out.reserve(line.size() + 32);
  size_t i = 0;
  while (i < line.size()) {
    const size_t open = line.find('{', i);
    if (open == std::string_view::npos) break;
    const size_t close = line.find('}', open + 1);
    if (close == std::string_view::npos) break;
    out.append(line.substr(i, open - i));
    const Json* v = Js::find(vars, line.substr(open + 1, close - open - 1));
    if (v != nullptr) {
      out += plain_text(*v);
      i = close + 1;
    } else {
      // Only the brace is written for an unknown name, and the search resumes right behind it.
      // With `name` = "Ada", "{a {name}" first looks up "a {name", fails, then finds the inner
      // placeholder and gives "{a Ada".
      out += '{';
      i = open + 1;
    }
  }
  // Copies the rest of the line, including an opening brace that is never closed.
  out.append(line.substr(std::min(i, line.size())));
  return out;
}

std::string add(GameState& s, std::string_view event, const Json& vars, const Json& extra) {
  const EventLines* ev = lines_for(event);
  if (ev == nullptr) return "";
  // An event may have fewer rows than there are ages; later ages then share its last row. With 3
  // rows, age row 7 becomes min(7, 2) = 2.
  const int row = std::min(row_of(Eras::id(s)), static_cast<int>(ev->rows.size()) - 1);
  const Lines variants = ev->rows[static_cast<size_t>(row)];
  if (variants.empty()) return "";
  const std::string line =
      fill(variants[static_cast<size_t>(env().random_index(static_cast<int>(variants.size())))], vars);

  Json entry = make_entry(s, event, line);
  // Set before `extra` is merged: fields already present win there, so `extra` cannot replace the
  // entry's own values.
  if (!ev->short_form.empty()) entry["s"] = fill(ev->short_form, vars);
  if (extra.is_object())
    for (auto it = extra.begin(); it != extra.end(); ++it)
      if (!entry.contains(it.key())) entry[it.key()] = it.value();
  append(s, std::move(entry));
  return line;
}

Json make_entry(const GameState& s, std::string_view event, std::string_view text) {
  Json entry = Json::object();
  entry["t"] = to_whole(env().unix_time());
  entry["era"] = std::string(Eras::id(s));
  entry["e"] = std::string(event);
  entry["text"] = std::string(text);
  return entry;
}

void append(GameState& s, Json entry) {
  // The count comes before the push. Without a stored counter `count` uses the list's length, so
  // pushing first would count this entry twice.
  Js::slot(s.lifetime, "chron_n") = sat_add(count(s), 1);
  if (!s.chronicle.is_array()) s.chronicle = Json::array();
  s.chronicle.push_back(std::move(entry));
  // Removes the whole excess from the front at once, so an overlong loaded list also shrinks to
  // the limit.
  if (s.chronicle.size() > static_cast<size_t>(MAX_ENTRIES))
    s.chronicle.erase(s.chronicle.begin(), s.chronicle.end() - MAX_ENTRIES);
}

ChronicleWho who(const VillagerRecord& v) {
  return ChronicleWho{
      .name = v.name, .cls = v.cls, .sex = v.sex.value_or(""), .tier = v.tier, .automaton = v.automaton};
}

int64_t count(const GameState& s) {
  const int64_t kept = s.chronicle.is_array() ? static_cast<int64_t>(s.chronicle.size()) : 0;
  const Json* n = Js::find(s.lifetime, "chron_n");
  if (n == nullptr || !n->is_number()) return kept;
  // Never fewer than the lines still kept, whatever a save claims.
  return std::max(Js::as_whole(*n, 0), kept);
}

ChronicleWho who_from(const Json& w) {
  return ChronicleWho{.name = Js::text(w, "name"),
                      .cls = Js::text(w, "class"),
                      .sex = Js::text(w, "sex"),
                      .tier = Js::whole(w, "tier", 0),
                      .automaton = Js::flag(w, "automaton", false)};
}

ChronicleEntry entry_from(const Json& e) {
  ChronicleEntry out;
  out.t = Js::whole(e, "t", 0);
  out.era = Js::text(e, "era");
  out.e = Js::text(e, "e");
  out.text = Js::text(e, "text");
  // The optional fields stay unset when absent, so a reader can tell a missing value from an empty
  // one.
  if (const Json* sv = Js::find(e, "s"); sv && sv->is_string()) out.s = sv->get<std::string>();
  if (Js::has_object(e, "who")) out.who = who_from(*Js::find(e, "who"));
  if (const Json* id = Js::find(e, "id"); id && id->is_string()) out.id = id->get<std::string>();
  return out;
}

std::vector<ChronicleEntry> entries(const GameState& s) {
  std::vector<ChronicleEntry> out;
  if (!s.chronicle.is_array()) return out;
  out.reserve(s.chronicle.size());
  for (const Json& e : s.chronicle)
    if (e.is_object()) out.push_back(entry_from(e));
  return out;
}

}  // namespace Chronicle
}  // namespace tarrowen
