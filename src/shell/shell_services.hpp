#pragma once
// What the screens of the shell are given by the application: the whole-run
// game manager and frame clock, and the window's operations.

#include <QString>
#include <functional>
#include <memory>

#include "pages/page_memory.hpp"

namespace tarrowen {

class GameManager;
class FrameClock;
class Notify;

/// What one main screen leaves for the next over the same game: the text-size reload reopens the
/// settings sheet where the player was.
struct ShellMemory {
  /// Set by a screen that asks for the reload; the next screen opens the settings sheet and clears it.
  bool reopen_settings = false;
  /// The settings section last opened, and the offset to reopen it at (used once).
  QString settings_section;
  int settings_scroll = 0;
  /// What the pages remember for the run.
  PageMemory pages;
};

/// The application's services as the screens see them. They outlive every screen.
struct ShellServices {
  GameManager* gm = nullptr;
  FrameClock* clock = nullptr;
  /// The reminder service (null where there is none).
  Notify* notify = nullptr;
  /// Quits the application (the back key on the Village page).
  std::function<void()> quit;
  /// Replaces the current main screen by a fresh one after the current frame (text-size change).
  std::function<void()> reload;
  /// True while `w` is the window's current screen.
  std::function<bool(const void* w)> is_current;
  /// Shared by every copy of these services, so each screen of the run sees what the last one left.
  std::shared_ptr<ShellMemory> memory = std::make_shared<ShellMemory>();
};

}  // namespace tarrowen
