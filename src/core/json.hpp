#pragma once
// Typed readers for the open-ended records (lifetime, settings, daily,
// chronicle entries, news). Those records come from saves and save codes, which
// are outside input: every read gives the caller's default when a key is
// missing or holds the wrong type, and never throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tarrowen {

/// The game's JSON value: insertion order is kept, because saved forms and
/// records are written and iterated in a fixed order.
using Json = nlohmann::ordered_json;

namespace Js {

/// The value under `key` of an object, or nullptr when `o` is no object or has no such key.
const Json* find(const Json& o, std::string_view key);
/// Mutable twin of find.
Json* find_mut(Json& o, std::string_view key);

/// A number (integer or real; flags are not numbers), else `def`.
double num(const Json& o, std::string_view key, double def = 0.0);
/// A number dropped to a whole number and clamped to the int64 range, else `def`.
int64_t whole(const Json& o, std::string_view key, int64_t def = 0);
/// A flag, else `def`.
bool flag(const Json& o, std::string_view key, bool def = false);
/// A text, else `def`.
std::string text(const Json& o, std::string_view key, std::string_view def = "");

/// The value itself read as a number / whole number / flag / text.
double as_num(const Json& v, double def = 0.0);
int64_t as_whole(const Json& v, int64_t def = 0);
bool as_flag(const Json& v, bool def = false);
std::string as_text(const Json& v, std::string_view def = "");
/// "As text" of any stored value: texts as they are, anything else as its JSON text.
std::string display_text(const Json& v);

/// The object under `key`, or an empty object (a copy) when missing or not an object.
Json object(const Json& o, std::string_view key);
/// The array under `key`, or an empty array (a copy) when missing or not an array.
Json array(const Json& o, std::string_view key);
/// True when `key` holds an object / an array.
bool has_object(const Json& o, std::string_view key);
bool has_array(const Json& o, std::string_view key);

/// Adds `by` to the whole number under `key` (missing or not a number counts as 0),
/// saturating instead of overflowing; returns the new count.
int64_t count_up(Json& o, std::string_view key, int64_t by = 1);

/// Makes `o` an object when it is not, then returns the member `key` for writing.
Json& slot(Json& o, std::string_view key);

/// Parses text as JSON with bounds on nesting depth, on the number of
/// containers and separators and on the members of one object (an object's
/// members are kept in order, so each one costs a search of those before it);
/// returns a discarded value (is_discarded()) on any error or excess, never throws.
Json parse_bounded(std::string_view text, int max_depth = 64, std::size_t max_values = 100'000,
                   std::size_t max_members = SIZE_MAX);

}  // namespace Js
}  // namespace tarrowen
