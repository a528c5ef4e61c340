/*
 * Reads loosely typed JSON with a fallback for each read, and bounds a text before parsing it. The
 * keyed readers look a value up through find and pass it to the matching as_ reader, so a missing
 * key and a wrong type both end in the caller's default. slot and count_up are the writing side
 * and create what is not there. parse_bounded scans the text first and hands it to the library
 * only when its shape fits.
 */
#include "core/json.hpp"

#include "core/numeric.hpp"

namespace tarrowen::Js {

// The pointer aims into o itself. Adding or erasing a key can move the members, so it must not be
// kept across such a change.
const Json* find(const Json& o, std::string_view key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

Json* find_mut(Json& o, std::string_view key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

double as_num(const Json& v, double def) {
  if (v.is_number()) return v.get<double>();
  return def;
}

int64_t as_whole(const Json& v, int64_t def) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      // The parser stores non-negative integers as unsigned. 9223372036854775808 would turn
      // negative in a plain cast, so it is held at INT64_MAX.
      return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    return v.get<int64_t>();
  }
  if (v.is_number_float()) return to_whole(v.get<double>());
  return def;
}

bool as_flag(const Json& v, bool def) { return v.is_boolean() ? v.get<bool>() : def; }

std::string as_text(const Json& v, std::string_view def) {
  return v.is_string() ? v.get<std::string>() : std::string(def);
}

std::string display_text(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  // Bytes that are not valid UTF-8 are replaced, because dump would otherwise throw on them.
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

double num(const Json& o, std::string_view key, double def) {
  const Json* v = find(o, key);
  return v ? as_num(*v, def) : def;
}

int64_t whole(const Json& o, std::string_view key, int64_t def) {
  const Json* v = find(o, key);
  return v ? as_whole(*v, def) : def;
}

bool flag(const Json& o, std::string_view key, bool def) {
  const Json* v = find(o, key);
  return v ? as_flag(*v, def) : def;
}

std::string text(const Json& o, std::string_view key, std::string_view def) {
  const Json* v = find(o, key);
  return v ? as_text(*v, def) : std::string(def);
}

Json object(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  return v && v->is_object() ? *v : Json::object();
}

Json array(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  return v && v->is_array() ? *v : Json::array();
}

bool has_object(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  return v && v->is_object();
}

bool has_array(const Json& o, std::string_view key) {
  const Json* v = find(o, key);
  return v && v->is_array();
}

int64_t count_up(Json& o, std::string_view key, int64_t by) {
  Json& v = slot(o, key);
  const int64_t n = sat_add(as_whole(v, 0), by);
  v = n;
  return n;
}

Json& slot(Json& o, std::string_view key) {
  // Whatever a non-object held is dropped here. A key that is new starts as null, which count_up
  // reads as 0.
  if (!o.is_object()) o = Json::object();
  return o[std::string(key)];
}

namespace {
// True when no array or object nests deeper than max_depth, the text holds
// at most max_values containers and separators, and no object more than
// max_members members. One linear pass that skips texts; for anything the
// parser accepts it sees what the parser will build.
bool shape_within_bounds(std::string_view text, int max_depth, std::size_t max_values,
                         std::size_t max_members) {
  constexpr int kMostDepth = 256;
  // Both arrays have 257 places and depth counts from 1, so this cap keeps the index inside them.
  if (max_depth > kMostDepth) max_depth = kMostDepth;
  bool object_at[kMostDepth + 1] = {};
  std::size_t members_at[kMostDepth + 1] = {};
  int depth = 0;
  std::size_t values = 0;
  bool in_text = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_text) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_text = false;
      continue;
    }
    if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth || ++values > max_values) return false;
      object_at[depth] = c == '{';
      // Members are commas plus one, so {"a":1,"b":2} counts 2. The values total counts containers
      // and commas, so [1,2,3] counts 3.
      members_at[depth] = 1;
    } else if (c == ']' || c == '}') {
      // Brackets are not matched by kind: [} passes this scan and is turned down by the parser
      // afterwards.
      if (depth > 0) --depth;
    } else if (c == ',') {
      if (++values > max_values) return false;
      if (depth > 0 && object_at[depth] && ++members_at[depth] > max_members) return false;
    }
  }
  return true;
}
}  // namespace

Json parse_bounded(std::string_view text, int max_depth, std::size_t max_values, std::size_t max_members) {
  // Checked before parsing rather than by a parser callback: the library's
  // callback parser rescans an array at each element's end, so a long list of
  // small objects would take hours.
  if (!shape_within_bounds(text, max_depth, max_values, max_members)) return Json(Json::value_t::discarded);
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace tarrowen::Js
