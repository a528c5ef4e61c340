#pragma once
// What the game tells the player, taken from the core's events: the age
// celebration and the welcome-back card at once, new jobs and specialty
// choices as toasts, and the achievements together in one toast once nothing
// else is on show.

#include <vector>

#include "core/achievements.hpp"
#include "core/game_events.hpp"

namespace tarrowen {

class MainScreen;
struct GameState;

class GameNews {
 public:
  explicit GameNews(MainScreen& screen) : screen_(screen) {}

  /// Every UI tick: takes the pending events; the celebration and the welcome-back card show now.
  void tick();
  /// The slow pass: the toasts of new jobs and specialties.
  void slow_pass(GameState& s);
  /// The end of the slow pass: the achievements waiting, in one toast, when they can be told.
  void announce();
  /// The game was replaced: nothing of the old one is told any more.
  void forget();

 private:
  void toast_job(GameState& s, const GameEvent& e);
  void toast_specialty(GameState& s, const GameEvent& e);

  MainScreen& screen_;
  std::vector<GameEvent> queued_;  // jobs and specialties for the next slow pass
  std::vector<Achievements::AchievementRow> waiting_;
};

}  // namespace tarrowen
