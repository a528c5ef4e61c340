#pragma once
// The achievements sheet: the trophy hall with the lasting bonus, the three
// achievements nearest to done, the trophies with their switches, and every
// achievement with its reward, progress or the day it was earned. Built once
// per opening from the live game; it does not refresh while open.

#include "shell/settings_panel.hpp"

namespace tarrowen {

namespace Achievements {
struct AchievementRow;
}

class AchievementsPanel : public SettingsPanel {
  Q_OBJECT
 public:
  explicit AchievementsPanel(QWidget* parent = nullptr);
  /// Builds the whole sheet for `hud`'s game.
  void build(MainScreen& hud);
  /// Opens the sheet on `hud`, `from` its back step.
  static void open(MainScreen& hud, std::function<void()> from = {});

 private:
  /// One achievement: star, name, description, reward; then the earn date, or figures and a bar.
  void add_achievement_row(Box* col, const Achievements::AchievementRow& row);
};

}  // namespace tarrowen
