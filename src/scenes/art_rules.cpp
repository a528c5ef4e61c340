// The rules of `Art` that read the rule tables, the strip table and the game:
// strip keys, the building behind a job, and the winter and Christmas switches.

#include <string>

#include "core/defs.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/products.hpp"
#include "core/settings.hpp"
#include "scenes/art.hpp"
#include "scenes/vmeta.hpp"

namespace tarrowen::Art {

std::string strip(std::string_view era, std::string_view cls, std::string_view sex, std::string_view pose) {
  const std::string plain = "v_" + std::string(era) + "_" + std::string(cls) + "_" + std::string(pose);
  const int c = Defs::class_index(cls);
  // An unknown class gives a negative index, so that test must come before the lookup in
  // `CLASS_SEX`.
  if (sex.empty() || c < 0 || sex == Defs::CLASS_SEX[size_t(c)]) return plain;
  std::string other =
      "v_" + std::string(era) + "_" + std::string(cls) + "_" + std::string(sex) + "_" + std::string(pose);
  // The plain key is returned without a check of its own; only the other-sex key must be in the
  // strip table.
  return VMeta::has(other) ? other : plain;
}

std::string job_building(std::string_view job) {
  const Defs::JobRow* row = Defs::job(job);
  if (!row) return "";
  // A building matches only when its effect is `Speed` and its skill is the job's; the first match
  // in table order wins.
  for (const auto& b : Defs::BUILDINGS)
    if (b.effect == Defs::Effect::Speed && b.skill == row->skill) return std::string(b.id);
  return "";
}

std::string backdrop_building(std::string_view era, std::string_view job, const Levels* levels) {
  const std::string b = job_building(job);
  if (b.empty()) return "";
  if (levels) {
    const int i = Defs::building_index(b);
    // A level of 0 or less counts as not built; without `levels` this test is skipped.
    if (i < 0 || (*levels)[size_t(i)] <= 0) return "";
  }
  const std::string key = std::string(era) + "_" + b;
  return has(key) ? key : "";
}

bool xmas_on(const GameState& state) {
  return Settings::get(state, Settings::SCENERY) == "christmas" && Products::owns(state, Products::XMAS);
}

bool winter_on(const GameState& state) {
  // Scenery that is chosen but not owned has no effect. Christmas implies winter here, so `xmas`
  // is never set without `winter`.
  return (Settings::get(state, Settings::SCENERY) == "winter" && Products::owns(state, Products::WINTER)) ||
         xmas_on(state);
}

bool calm(const GameState& state) { return Settings::get(state, Settings::REDUCE_MOTION); }

SceneInputs scene_inputs(const GameState& state) {
  // Filled by position: the first three members are all bools, so swapping two would still
  // compile.
  return {winter_on(state), xmas_on(state), calm(state), live_palette()};
}

}  // namespace tarrowen::Art
