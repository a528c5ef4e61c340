#pragma once
// What the screens of the shell are given by the application: the whole-run
// game manager and frame clock, and the window's operations.

#include <functional>
#include <memory>

#include "pages/page_memory.hpp"

namespace tarrowen {

class GameManager;
class FrameClock;
class Notify;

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
  /// What the pages remember for the run; every copy of these services shares it, so a
  /// reloaded screen finds it as the last one left it.
  std::shared_ptr<PageMemory> pages = std::make_shared<PageMemory>();
};

}  // namespace tarrowen
