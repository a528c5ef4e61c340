
/*
 * Reads and writes settings in a JSON record through typed rows that carry key, limits and
 * fallback. The get functions never trust the stored value: they bound it, match it or fall back.
 * The free set functions all end in store, which reports whether anything changed, and the Changes
 * methods use that answer to tell listeners.
 */
#include <algorithm>
#include <cmath>

#include "core/game_state.hpp"
#include "core/numeric.hpp"
#include "core/settings.hpp"

namespace tarrowen::Settings {
namespace {

// Writes `v` under `key` and tells whether the record changed.
bool store(Json& settings, std::string_view key, Json v) {
  if (!settings.is_object()) settings = Json::object();
  Json& slot = Js::slot(settings, key);
  // A null slot counts as changed even when v is null too.
  if (slot == v && !slot.is_null()) return false;
  slot = std::move(v);
  return true;
}

}  // namespace

std::string_view key_of(const Row& row) {
  return std::visit([](const auto& r) { return r.key; }, row);
}

// The pointer leads into TABLE itself; an unknown key gives nullptr.
const Row* find(std::string_view key) {
  for (const Row& row : TABLE)
    if (key_of(row) == key) return &row;
  return nullptr;
}

bool get(const Json& settings, const Flag& f) { return Js::flag(settings, f.key, f.fallback); }

// A row with choices needs an exact match: with choices 30 and 60, a stored 45 reads as the
// fallback, not the nearest choice.
int64_t get(const Json& settings, const Whole& w) {
  const Json* v = Js::find(settings, w.key);
  if (!v || !v->is_number()) return w.fallback;
  if (w.choices.empty()) return to_whole(Js::as_num(*v), w.lo, w.hi);
  const int64_t x = Js::as_whole(*v, w.fallback);
  return std::find(w.choices.begin(), w.choices.end(), x) != w.choices.end() ? x : w.fallback;
}

double get(const Json& settings, const Real& r) {
  return clamp_real(Js::num(settings, r.key, r.fallback), r.lo, r.hi, r.fallback);
}

std::string get(const Json& settings, const Choice& c) {
  const std::string v = Js::text(settings, c.key, c.fallback);
  return std::find(c.choices.begin(), c.choices.end(), v) != c.choices.end() ? v : std::string(c.fallback);
}

Json get(const Json& settings, const Record& r) { return Js::object(settings, r.key); }

// Hands out the raw member without checking type or range, unlike get. Records have no fallback,
// so an absent one reads as an empty object.
Json stored(const Json& settings, const Row& row) {
  if (const Json* v = Js::find(settings, key_of(row))) return *v;
  return std::visit(
      [](const auto& r) -> Json {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, Record>)
          return Json::object();
        else
          return Json(r.fallback);
      },
      row);
}

// Writing through this reference tells no listener.
Json& slot(Json& settings, const Record& r) { return Js::slot(settings, r.key); }

bool has(const Json& settings, const Record& r) { return Js::has_object(settings, r.key); }

// A numeric volume wins. Without one, an old "sound" of false still means silence, while true or
// absent gives the fallback.
int64_t sound_volume(const Json& settings) {
  if (const Json* v = Js::find(settings, SOUND_VOL.key); v && v->is_number()) return get(settings, SOUND_VOL);
  const Json* old = Js::find(settings, "sound");
  if (old && old->is_boolean() && !old->get<bool>()) return 0;
  return SOUND_VOL.fallback;
}

bool set(Json& settings, const Flag& f, bool on) { return store(settings, f.key, on); }

// Only the range is applied here; choices are matched when get reads the value.
bool set(Json& settings, const Whole& w, int64_t v) {
  return store(settings, w.key, std::clamp(v, w.lo, w.hi));
}

bool set(Json& settings, const Real& r, double v) {
  return store(settings, r.key, clamp_real(v, r.lo, r.hi, r.fallback));
}

bool set(Json& settings, const Choice& c, std::string_view v) {
  return store(settings, c.key, std::string(v));
}

bool set(Json& settings, const Record& r, Json v) { return store(settings, r.key, std::move(v)); }

// The id is stored before it is incremented, so the returned number is the one forget looks for.
int Changes::listen(Listener l) {
  listeners_.emplace_back(next_id_, std::move(l));
  return next_id_++;
}

void Changes::forget(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Changes::changed(std::string_view key) const {
  // A copy: a listener may forget itself or another while it is told.
  const auto now = listeners_;
  // A listener forgotten during this round is still called in it; one added now waits for the next
  // change.
  for (const auto& entry : now) entry.second(key);
}

// The value is stored before listeners run, so they read the new one, and an unchanged value tells
// nobody. The Settings:: qualifier is needed because the member set hides the free functions.
bool Changes::set(GameState& s, const Flag& f, bool on) {
  const bool changed_now = Settings::set(s.settings, f, on);
  if (changed_now) changed(f.key);
  return changed_now;
}

bool Changes::set(GameState& s, const Whole& w, int64_t v) {
  const bool changed_now = Settings::set(s.settings, w, v);
  if (changed_now) changed(w.key);
  return changed_now;
}

bool Changes::set(GameState& s, const Real& r, double v) {
  const bool changed_now = Settings::set(s.settings, r, v);
  if (changed_now) changed(r.key);
  return changed_now;
}

bool Changes::set(GameState& s, const Choice& c, std::string_view v) {
  const bool changed_now = Settings::set(s.settings, c, v);
  if (changed_now) changed(c.key);
  return changed_now;
}

}  // namespace tarrowen::Settings
