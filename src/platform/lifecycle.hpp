#pragma once
// The application's lifecycle, mapped onto the game manager: sent to the
// background (suspended or hidden) pauses, a close request closes, losing the
// focus saves, and coming back to the front resumes.

#include <QObject>
#include <functional>

class QEvent;

namespace tarrowen {

class GameManager;

namespace Platform {

/// Listens to the application's state changes and hands them to `GameManager`.
/// Each transition is delivered once: a pause is not repeated while the
/// application stays away, and the first activation at start is no resume.
class Lifecycle : public QObject {
  Q_OBJECT
 public:
  /// Extra work beside the game manager's (the music pauses and resumes with the application).
  struct Hooks {
    std::function<void()> paused;
    std::function<void()> resumed;
  };

  explicit Lifecycle(GameManager& gm, Hooks hooks = {}, QObject* parent = nullptr);

  /// One state change of the application (connected to applicationStateChanged).
  void on_state(Qt::ApplicationState state);
  /// The window was asked to close: save and schedule the reminder.
  void on_close_requested();

  /// What the last change meant (tests): "paused", "focus_lost", "resumed", "closed" or "".
  const char* last() const { return last_; }

 private:
  GameManager& gm_;
  Hooks hooks_;
  bool away_ = false;       // paused, not yet back
  bool unfocused_ = false;  // focus lost, not yet back
  bool seen_active_ = false;
  const char* last_ = "";
};

}  // namespace Platform
}  // namespace tarrowen
