/*
 * Answers the import filters' questions about shop items and villager places from other modules.
 */
#include "core/save_system/links.hpp"

#include "core/products.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/unlocks.hpp"

namespace tarrowen::SaveSystem {

bool is_shop_item(std::string_view id) { return Products::item(id) != nullptr; }

int64_t place_limit(const GameState& state) { return Simulation::max_slots(state); }

// Erasing by key throws on non-objects, hence the test; an absent key is harmless.
void forget_clock_gap(GameState& state) {
  if (state.lifetime.is_object()) state.lifetime.erase(std::string(Simulation::CLOCK_BACK));
}

}  // namespace tarrowen::SaveSystem
