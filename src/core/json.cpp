#include "core/json.hpp"

#include "core/numeric.hpp"

namespace tarrowen::Js {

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

Json& slot(Json& o, std::string_view key) {
  if (!o.is_object()) o = Json::object();
  return o[std::string(key)];
}

Json parse_bounded(std::string_view text, int max_depth) {
  int depth = 0;
  bool too_deep = false;
  Json::parser_callback_t cb = [&](int d, Json::parse_event_t ev, Json&) {
    if (ev == Json::parse_event_t::object_start || ev == Json::parse_event_t::array_start) {
      depth = d + 1;
      if (depth > max_depth) too_deep = true;
    }
    return !too_deep;
  };
  Json out = Json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/false);
  if (too_deep) return Json(Json::value_t::discarded);
  return out;
}

}  // namespace tarrowen::Js
