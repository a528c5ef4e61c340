#pragma once
// The confirmation sheet of the two irreversible actions, resetting the run for
// crowns and advancing to the next age (or founding a colony), and the actions
// themselves.

#include <QString>
#include <functional>

class QWidget;

namespace tarrowen {

class GameManager;
class Hud;

namespace AdvanceSheet {
/// The sheet's column for the state as it is now (the preview it shows is taken here); null when the
/// action cannot be taken now. `done` runs after an action that took effect.
QWidget* build(GameManager& gm, Hud& hud, bool advancing, std::function<void()> done = {});
/// Builds the sheet and opens it on the main screen; false (nothing opened) when the action cannot be taken.
bool open(GameManager& gm, Hud& hud, bool advancing, std::function<void()> done = {});
/// The sheet's title for the state as it is now.
QString title(GameManager& gm, bool advancing);
/// Resets the live run: on success plays "build" and saves once. Returns the crowns claimed (0: refused).
int64_t reset_now(GameManager& gm);
/// Advances the live game: on success plays "era", announces the new age, writes its chronicle line and
/// saves once. False and no change when refused.
bool advance_now(GameManager& gm);
}  // namespace AdvanceSheet

}  // namespace tarrowen
