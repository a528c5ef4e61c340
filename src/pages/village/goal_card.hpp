#pragma once
// The goal card under the drawn village: the single next thing worth doing,
// how far away it is, a picture, and a button that leads there; the Balance
// button beside it moves villagers so the goal comes sooner.

#include <functional>
#include <string>

#include "pages/village/goal.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {

class SpritePic;
class ThinBar;

class GoalCard : public Panel {
  Q_OBJECT
 public:
  explicit GoalCard(QWidget* parent = nullptr);

  /// Shows goal `g` (an advance in reach takes precedence); hidden with neither.
  void update_goal(const GameState& s, const Simulation::Amounts& rates, const GoalOption& g);

  /// Brings a building's row into view.
  std::function<void(const std::string&)> show_building;
  /// Opens a page.
  std::function<void(int)> go_page;
  /// The Balance button was pressed.
  std::function<void()> balance_pressed;

  /// The Balance button ("balance"); the page shows it once a second while a plan exists.
  Button* balance_button() const { return balance_; }

 private:
  void fill(const GameState& s, const Simulation::Amounts& rates, const GoalOption& g, bool advance);
  void set_act(const QString& text, const std::string& id, int page);
  SpritePic* thumb_ = nullptr;
  Label* kicker_ = nullptr;  ///< "goal_kicker"
  Label* title_ = nullptr;   ///< "goal_title"
  ThinBar* bar_ = nullptr;   ///< "goal_bar"
  Label* sub_ = nullptr;     ///< "goal_sub"
  Button* act_ = nullptr;    ///< "goal_act"
  Button* balance_ = nullptr;
  std::string act_id_;
  int act_page_ = 2;
};

}  // namespace tarrowen
