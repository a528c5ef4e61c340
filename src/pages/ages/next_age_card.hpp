#pragma once
// The next age's card: the mechanic it brings, beside the silhouette of its shrine.

#include <string>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

class IconView;
struct GameState;

class NextAgeCard : public Panel {
  Q_OBJECT
 public:
  explicit NextAgeCard(QWidget* parent = nullptr);
  /// Hidden in the last age, which has no next mechanic.
  void refresh(const GameState& s);
  Label* text() const { return text_; }
  IconView* picture() const { return picture_; }
  /// The next refresh redraws the silhouette.
  void forget() { shown_.clear(); }

 private:
  IconView* picture_;
  Label* text_;
  std::string shown_;  // the age whose silhouette is shown
};

}  // namespace tarrowen
