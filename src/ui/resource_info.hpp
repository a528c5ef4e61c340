#pragma once
// The info sheet of one resource, written for the game as it stands: who makes
// and uses it, its rate each minute, its store and all-time total, and a hint
// when it runs low. Same text form as the help texts.

#include <QString>
#include <string_view>

namespace tarrowen {

struct GameState;

namespace ResourceInfo {

/// The sheet of resource `r` for this game: who makes and uses it, its rate
/// each minute, its store and all-time total, and a hint when it runs low.
QString text(const GameState& s, std::string_view r);

}  // namespace ResourceInfo

}  // namespace tarrowen
