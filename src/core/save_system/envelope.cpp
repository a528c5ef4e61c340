// The save envelope: sanitising, encoding, validation and migration.

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/products.hpp"
#include "core/save_system.hpp"

namespace tarrowen::SaveSystem {
namespace {

constexpr std::string_view kObjects[] = {"resources", "buildings", "lifetime", "entitlements",
                                         "settings",  "daily",     "codex"};
constexpr std::string_view kLists[] = {"villagers", "chronicle", "perks", "monuments"};
constexpr std::string_view kNumbers[] = {"age",          "prestige_currency", "prestige_claimed",
                                         "run_max_gold", "max_villagers",     "last_saved_unix",
                                         "gems",         "gem_fights"};

bool all_numbers(const Json& object) {
  for (const auto& [key, value] : object.items()) {
    if (!value.is_number()) return false;
  }
  return true;
}

bool valid_villager(const Json& v) {
  if (!v.is_object()) return false;
  if (const Json* xp = Js::find(v, "xp")) {
    if (!xp->is_object() || !all_numbers(*xp)) return false;
  }
  if (const Json* traits = Js::find(v, "traits")) {
    if (!traits->is_array()) return false;
  }
  return true;
}

}  // namespace

Json parse(std::string_view text) {
  // The count keeps a small code that inflates to a million tiny villagers from
  // costing a gigabyte.
  return Js::parse_bounded(text, MAX_DEPTH, MAX_VALUES, MAX_MEMBERS);
}

void sanitise(Json& value) {
  switch (value.type()) {
    case Json::value_t::number_float: {
      const double x = value.get<double>();
      if (std::isnan(x))
        value = 0.0;
      else if (std::isinf(x))
        value = x > 0 ? 1e300 : -1e300;
      break;
    }
    case Json::value_t::object:
      for (auto& [key, member] : value.items()) sanitise(member);
      break;
    case Json::value_t::array:
      for (auto& element : value) sanitise(element);
      break;
    default:
      break;
  }
}

Json make_envelope(Json saved) {
  sanitise(saved);
  Json envelope = Json::object();
  envelope["version"] = VERSION;
  envelope["state"] = std::move(saved);
  return envelope;
}

std::string encode(const Json& envelope) {
  // A text set in play (a villager's name) might hold broken UTF-8; a save must
  // still be written, so such bytes become U+FFFD instead of an exception.
  return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool valid_state(const Json& state) {
  if (!state.is_object()) return false;
  // A village without villagers cannot be played and would hide a good backup.
  const Json* villagers = Js::find(state, "villagers");
  if (!villagers || !villagers->is_array() || villagers->empty()) return false;
  for (std::string_view key : kObjects) {
    const Json* v = Js::find(state, key);
    if (v && !v->is_object()) return false;
  }
  for (std::string_view key : kLists) {
    const Json* v = Js::find(state, key);
    if (v && !v->is_array()) return false;
  }
  for (std::string_view key : kNumbers) {
    const Json* v = Js::find(state, key);
    if (v && !v->is_number()) return false;
  }
  for (const Json& v : *villagers) {
    if (!valid_villager(v)) return false;
  }
  for (std::string_view key : {std::string_view("resources"), std::string_view("buildings")}) {
    const Json* v = Js::find(state, key);
    if (v && !all_numbers(*v)) return false;
  }
  return true;
}

Json& migrate(Json& envelope) {
  const int64_t version = Js::whole(envelope, "version", 0);
  Json* state = Js::find_mut(envelope, "state");
  if (version < 2 && state && state->is_object()) {
    // Older saves counted an automaton as a house place; take it back out.
    int64_t automata = 0;
    if (const Json* villagers = Js::find(*state, "villagers"); villagers && villagers->is_array()) {
      for (const Json& v : *villagers) automata += Js::flag(v, "automaton") ? 1 : 0;
    }
    int64_t places = Js::whole(*state, "max_villagers", 1);
    places = places < std::numeric_limits<int64_t>::min() + automata ? std::numeric_limits<int64_t>::min()
                                                                     : places - automata;
    const Json entitlements = Js::object(*state, "entitlements");
    if (Js::text(entitlements, Products::EXTRA_SLOT) == Products::GEMS && places > OLD_HOUSE_SLOTS)
      places -= 1;
    if (places > 1) {
      if (Json* lifetime = Js::find_mut(*state, "lifetime"); lifetime && lifetime->is_object()) {
        (*lifetime)["old_slots"] = places;
      }
    }
  }
  Js::slot(envelope, "version") = VERSION;
  return envelope;
}

FileRead read_bytes(std::string_view bytes) {
  FileRead out;
  Json envelope = parse(bytes);
  if (envelope.is_discarded() || !envelope.is_object()) return out;
  // Decided before validation: a newer game this version cannot read must
  // still be kept aside, or the next rotation would delete it.
  out.newer = Js::whole(envelope, "version", 0) > VERSION;
  const Json* state = Js::find(envelope, "state");
  if (!state || !valid_state(*state)) return out;
  migrate(envelope);
  out.envelope = std::move(envelope);
  return out;
}

}  // namespace tarrowen::SaveSystem
