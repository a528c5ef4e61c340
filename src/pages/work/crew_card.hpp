#pragma once
// The crew card at the top of the Work page's list: how many villagers there
// are, how much room is left and how to get more, what unlocks next, and the
// Balance button. Also the texts and state of the hire button at the list's
// end, which follow the same room rules.

#include <QString>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

struct GameState;
class Label;
class Button;

namespace Work {

/// Help text of the crew card (two paragraphs, CRLF pairs between them).
extern const QString CREW_INFO;

/// "1 of 2 villagers": the villagers and the larger of the possible and the built places.
QString count_text(const GameState& s);
/// How to get room for more villagers (the first rule that matches).
QString room_text(const GameState& s);
/// "Coming next: %s." for the next unlock; "" when everything is open.
QString next_text(const GameState& s);

/// What the hire button shows.
struct HireButton {
  QString text;
  bool enabled = false;
  bool full = false;  ///< every built place is taken: the button leads to the house
};
HireButton hire_button(const GameState& s);

/// The card. The page shows the Balance button once a second when a plan exists.
class CrewCard : public Panel {
  Q_OBJECT
 public:
  explicit CrewCard(QWidget* parent = nullptr);
  /// Rewrites the three lines from the state.
  void update_from(const GameState& s);

  /// Pops the villager count (a newcomer arrived).
  void pop_count();
  /// The Balance button ("balance"); hidden until the page finds a plan.
  Button* balance_button() const { return balance_; }

 private:
  Label* count_ = nullptr;  ///< "crew_count"
  Label* room_ = nullptr;   ///< "crew_room"
  Label* next_ = nullptr;   ///< "crew_next"
  Button* balance_ = nullptr;
};

}  // namespace Work
}  // namespace tarrowen
