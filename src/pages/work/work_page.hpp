#pragma once

#include "pages/page.hpp"

namespace tarrowen {

/// The Work page: the crew card, the villager cards and the skills view.
class WorkPage : public Page {
  Q_OBJECT
 public:
  WorkPage(GameManager& gm, Hud& hud, QWidget* parent = nullptr);
  void refresh(const GameState& s) override;
  /// Switches between the skills view (true) and the villager list (false).
  void show_skills(bool on) { skills_ = on; }
  /// True while the skills view shows.
  bool showing_skills() const { return skills_; }

 private:
  bool skills_ = false;
};

}  // namespace tarrowen
