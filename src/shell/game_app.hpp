#pragma once
// The whole application below the event loop: the whole-run services (game
// manager, reminder, sound effects, music, frame clock), the window and the
// lifecycle, made in start-up order and ended in reverse. The program makes
// one and runs the event loop; the playthrough test makes one per run of the
// game against the same data folder.

#include <memory>

#include "shell/dev_args.hpp"

namespace tarrowen {

class AppWindow;
class FrameClock;
class GameManager;

class GameApp {
 public:
  /// Loads the saved game from the data folder and builds the window on the splash (not shown yet).
  explicit GameApp(DevArgs::Record args);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// Shows the window and starts the frame clock.
  void show();
  /// Ends the run as a window close does: the game saves, the reminder is
  /// scheduled, and the event loop quits.
  void close();

  AppWindow& window();
  GameManager& game();
  FrameClock& clock();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tarrowen
