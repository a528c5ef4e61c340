#pragma once
// The two rules of other modules that an import applies, kept in one place.

#include <cstdint>
#include <string_view>

#include "core/game_state.hpp"

namespace tarrowen::SaveSystem {

/// True when `id` names an item of the Amber shop.
bool is_shop_item(std::string_view id);

/// The villager places the game allows (house places, extra item, automata).
int64_t place_limit(const GameState& state);

/// Drops the kept gap of a clock that stood behind the last simulated second.
void forget_clock_gap(GameState& state);

}  // namespace tarrowen::SaveSystem
