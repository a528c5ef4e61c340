#pragma once
// The two achievements closest to completion, with their progress; or, with
// every one earned, the trophy hall's bonus.

#include <QString>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

struct GameState;

class AchievementsCard : public Panel {
  Q_OBJECT
 public:
  explicit AchievementsCard(QWidget* parent = nullptr);
  /// Rebuilds the rows when their key (ids and progress in half percents) changes.
  void refresh(const GameState& s);
  const QString& key() const { return key_; }
  /// The next refresh rebuilds the card.
  void forget() { built_ = false; }
  tarrowen::Box* rows() const { return box_; }
  /// "See all achievements": plays "click"; the page leads it to the achievements sheet.
  Button* see_all() const { return see_all_; }

 private:
  tarrowen::Box* box_;
  Button* see_all_;
  QString key_;
  bool built_ = false;
};

}  // namespace tarrowen
