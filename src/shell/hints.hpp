#pragma once
// First-play hints: one-time toasts that point a player at the next thing
// worth doing. Which hint comes when is decided here without a widget; the
// main screen toasts what `check` returns. Hints shown are remembered in the
// "hints" setting, so they never return.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pages/hud.hpp"

namespace tarrowen {

struct GameState;

namespace Hints {

/// The hint text of an id ("" for an unknown id); "tavern" and "stall" have a placeholder.
QString text(std::string_view id);

/// The first villager waiting for an input its job needs.
struct Stalled {
  std::string v;     ///< the villager's name
  std::string need;  ///< the resource it lacks
  bool found() const { return !v.empty(); }
};
Stalled any_stalled(const GameState& s);

/// What the check needs to know of the screen.
struct Screen {
  bool toast_live = false;
  bool overlay_busy = false;
  bool on_work_page = false;
  int64_t now_ms = 0;  ///< the monotonic clock
};

/// A hint to show: its toast text and its note.
struct Hint {
  std::string id;
  QString text;
  std::optional<ToastNote> note;
};

/// The hint state of one main screen (in memory only).
class Pacer {
 public:
  static constexpr int64_t GAP_MS = 20'000;
  static constexpr int64_t START3_WAIT_MS = 60'000;
  /// The next hint due, recorded in the settings before it is returned; none most of the time.
  std::optional<Hint> check(GameState& s, const Screen& screen);

 private:
  std::optional<Hint> shown(Hint h, int64_t now_ms);
  int64_t next_ms_ = 0;
  int64_t start3_ms_ = 0;
};

}  // namespace Hints
}  // namespace tarrowen
