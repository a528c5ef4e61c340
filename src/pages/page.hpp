#pragma once
// A page of the main screen: what its slot asks of it (see the page contract in hud.hpp).

#include <QWidget>

class QVBoxLayout;

namespace tarrowen {

class GameManager;
class Hud;
struct GameState;

/// One of the three pages. The main screen refreshes only the current one,
/// every 0.1 s; a page builds its widgets on its first refresh.
class Page : public QWidget {
  Q_OBJECT
 public:
  Page(GameManager& gm, Hud& hud, QWidget* parent = nullptr);

  /// The 0.1 s refresh while this is the current page: reads the state, updates in place.
  virtual void refresh(const GameState& s) = 0;
  /// Every frame of `dt` seconds while this is the current page: drawn scenes move on
  /// (the frame clock is the one clock of everything that animates).
  virtual void frame(double dt) { (void)dt; }
  /// Every frame of `dt` seconds whether or not this is the current page (`current`
  /// says which): clocks that run on another tab too, such as the visitors' wait.
  virtual void every_frame(double dt, bool current) {
    (void)dt;
    (void)current;
  }
  /// Forgets what the page was built for, so its next refresh rebuilds it
  /// (a theme rebuild; for the Work page also an import or a start-over).
  void invalidate() { built_for_ = -1; }
  /// What the page's widgets were built for; -1 asks for a rebuild.
  int built_for() const { return built_for_; }

 protected:
  /// What the page's widgets were built for; -1 asks for a rebuild.
  int built_for_ = -1;

  GameManager& gm() const { return gm_; }
  Hud& hud() const { return hud_; }
  /// The page's column of cards, spacing 10, no outer margins.
  QVBoxLayout* body() const { return body_; }

 private:
  GameManager& gm_;
  Hud& hud_;
  QVBoxLayout* body_;
};

}  // namespace tarrowen
