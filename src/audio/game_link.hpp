#pragma once
// How the sound services reach the running game. They never hold the game
// manager: they ask for the live state at every check, so a manager that does
// not exist yet, or a state swapped by an import, is simply what they find.

#include <functional>

#include "core/game_manager.hpp"

namespace tarrowen {

/// Yields the game manager's live state, or nullptr while there is no game
/// manager or no state. The application wires it to the service named
/// "GameManager"; an empty finder counts as no game.
using GameFinder = std::function<const GameState*()>;

/// The finder of a game manager that outlives the sound services.
inline GameFinder finder_of(const GameManager& manager) {
  return [&manager] { return &manager.state; };
}

/// The state a finder yields, or nullptr for an empty finder.
inline const GameState* find_game(const GameFinder& finder) { return finder ? finder() : nullptr; }

}  // namespace tarrowen
