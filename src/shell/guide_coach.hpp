#pragma once
// The first-steps coach: a card between the pages and the tab bar that shows
// the current step of the first-steps tour, takes the player to where the
// step is done and points at it, and lets the tour be skipped with a second
// tap. What the steps are, when one is done and what its card says are the
// core's; the coach polls them four times a second.

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "core/guide.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {

class CoachTargets;
class GameManager;
class Hud;
class MainScreen;
struct GameState;

class GuideCoach : public Panel {
  Q_OBJECT
 public:
  /// The polling period, in seconds.
  static constexpr double REFRESH = 0.25;
  /// How long a second tap on Skip skips the tour, in milliseconds.
  static constexpr int64_t SKIP_CONFIRM_MS = 3000;

  /// A hidden coach of `gm`'s tour that goes through `hud` and points at `targets`; it shows itself at
  /// its first update.
  GuideCoach(Hud& hud, GameManager* gm, std::unique_ptr<CoachTargets> targets, QWidget* parent = nullptr);
  ~GuideCoach() override;

  /// A coach for the main screen `main`.
  static GuideCoach* make(MainScreen& main);
  /// Restarts the tour and puts a coach on `main` unless one is already there.
  static void replay(MainScreen& main);
  /// The coach on `main`'s column that has not left, or null.
  static GuideCoach* on_screen(MainScreen& main);

  /// The hint of the inspect step: how to open a villager's sheet.
  QString inspect_how() const;

  /// One frame of `dt` seconds: an update once REFRESH has gathered.
  void frame(double dt);
  /// One poll of the tour: the step shown, its card, the Skip text; leaves when the tour is over.
  void poll();
  /// The id of the step shown ("" before the first poll).
  const QString& step() const { return step_; }

  /// True once the coach has left the screen (it is deleted after the current event).
  bool leaving() const { return leaving_; }

 private:
  /// A tap on Skip: the first asks, a second within SKIP_CONFIRM_MS skips the tour.
  void on_skip();
  /// A tap on the action button: the step's place is shown and pointed at.
  void on_go();
  Guide::Context context(GameState& s);
  void point_at(QWidget* target);
  void scroll_to(QWidget* target);
  QWidget* card_part(const QString& what);
  void leave();

  Hud& hud_;
  GameManager* gm_;
  std::unique_ptr<CoachTargets> targets_;
  QString step_;
  int64_t skip_until_ = 0;
  Label* kicker_ = nullptr;
  Button* skip_ = nullptr;
  Label* title_ = nullptr;
  Button* go_ = nullptr;
  Label* body_ = nullptr;
  double gathered_ = 0.0;
  bool leaving_ = false;
};

}  // namespace tarrowen
