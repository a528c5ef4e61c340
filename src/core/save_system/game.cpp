// The game layer of SaveSystem: GameState's saved form in and out of the
// envelope, and the filters an imported game passes before it goes live.

#include <algorithm>

#include "core/save_system.hpp"
#include "core/save_system/codec.hpp"
#include "core/save_system/links.hpp"

namespace tarrowen::SaveSystem {
namespace {

// An imported game may hold only real Amber items, each stored as a text.
Json shop_items_only(const Json& entitlements) {
  Json kept = Json::object();
  if (!entitlements.is_object()) return kept;
  for (auto it = entitlements.begin(); it != entitlements.end(); ++it) {
    if (it.value().is_string() && is_shop_item(it.key())) kept[it.key()] = it.value();
  }
  return kept;
}

}  // namespace

Saved save_game(const GameState& state, const std::filesystem::path& folder, bool rotate) {
  return write_text(encode(make_envelope(state.to_dict())), folder, rotate);
}

std::optional<GameState> load_game(const std::filesystem::path& folder, LoadReport* report) {
  std::optional<Json> envelope = load_envelope(folder, report);
  if (!envelope) return std::nullopt;
  return GameState::from_dict((*envelope)["state"]);
}

std::string export_code(const GameState& state) {
  return seal_body(Codec::base64_encode(Codec::deflate(encode(make_envelope(state.to_dict())))));
}

std::optional<GameState> import_code(std::string_view code, const GameState& current) {
  std::optional<Json> envelope = decode_code(code);
  if (!envelope) return std::nullopt;
  GameState imported = GameState::from_dict((*envelope)["state"]);
  imported.entitlements = shop_items_only(imported.entitlements);
  imported.max_villagers = std::min(imported.max_villagers, place_limit(imported));
  imported.settings = current.settings;
  // The import is stamped with this device's present; another clock's gap means nothing here.
  forget_clock_gap(imported);
  return imported;
}

}  // namespace tarrowen::SaveSystem
