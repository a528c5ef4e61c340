#pragma once
// The ten ages: names, the village's name, every label the player reads, and
// the light and dark palettes. The player never reads a bare id, but the
// current age's word for it.

#include <array>
#include <string>
#include <string_view>

#include "core/defs.hpp"

namespace tarrowen {

struct GameState;

/// Eleven colours, each "#RRGGBB".
struct Palette {
  std::string_view bg, panel, panel_light, outline, text, text_dim, accent, accent_light, select, sky, ground;

  /// The colour under a key ("bg" .. "ground"); "" for an unknown key.
  std::string_view get(std::string_view key) const;
  /// The eleven keys in their order.
  static constexpr std::array<std::string_view, 11> KEYS = {
      "bg",     "panel",        "panel_light", "outline", "text",  "text_dim",
      "accent", "accent_light", "select",      "sky",     "ground"};
};

/// One age: its id, names, labels (in the rule tables' orders) and looks.
struct AgeRow {
  std::string_view id;
  std::string_view name;
  std::string_view village;
  std::array<std::string_view, Defs::JOB_COUNT> jobs;
  std::array<std::string_view, Defs::RESOURCE_COUNT> resources;
  std::array<std::string_view, Defs::BUILDING_COUNT> buildings;
  std::array<std::string_view, Defs::CLASS_COUNT> classes;
  Palette palette;
  Palette dark;
};

namespace Eras {

/// The gem currency's name in every age.
inline constexpr std::string_view GEMS_LABEL = "Amber";

/// The age table, in age order (position = GameState::age).
extern const std::array<AgeRow, Defs::AGE_COUNT> ERAS;

/// The age index clamped to the table: min(age, 9), never below 0.
int index(const GameState& s);
/// The current age's row.
const AgeRow& current(const GameState& s);
/// The current age's id.
std::string_view id(const GameState& s);
/// The row of an age id, or nullptr.
const AgeRow* find(std::string_view age_id);
/// The index of an age id, or -1.
int index_of(std::string_view age_id);

/// The current age's word for `id` in the table `kind` ("jobs", "resources",
/// "buildings", "classes"); an unknown id reads as itself capitalised.
std::string label(const GameState& s, std::string_view kind, std::string_view id);
/// The same lookup in a given age row.
std::string label_in(const AgeRow& row, std::string_view kind, std::string_view id);
/// An id capitalised for display: underscores become spaces, each word capitalised.
std::string capitalize_id(std::string_view id);
/// The job's label with its indefinite article ("an Alchemist", "a Gatherer").
std::string a_job(const GameState& s, std::string_view job);
/// The current age's light or dark look for a theme mode ("auto", "light", "dark").
const Palette& palette(const GameState& s, std::string_view mode, bool system_dark);

}  // namespace Eras
}  // namespace tarrowen
