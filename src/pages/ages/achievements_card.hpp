#pragma once
// The two achievements closest to completion, with their progress; or, with
// every one earned, the trophy hall's bonus.

#include <QString>
#include <vector>

#include "core/achievements.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {

class ThinBar;
struct GameState;

class AchievementsCard : public Panel {
  Q_OBJECT
 public:
  explicit AchievementsCard(QWidget* parent = nullptr);
  /// Rebuilds the rows when the achievements shown change; new progress (in half percents)
  /// is written into the rows in place.
  void refresh(const GameState& s);
  const QString& key() const { return key_; }
  /// The next refresh rebuilds the card.
  void forget() { built_ = false; }
  tarrowen::Box* rows() const { return box_; }
  /// "See all achievements": plays "click"; the page leads it to the achievements sheet.
  Button* see_all() const { return see_all_; }

  /// The widgets of one achievement's row.
  struct Row {
    Label* name = nullptr;
    Label* figure = nullptr;  ///< "12 / 50"
    Steady* figure_box = nullptr;
    Label* desc = nullptr;
    ThinBar* bar = nullptr;
  };
  const std::vector<Row>& shown_rows() const { return rows_; }

 private:
  static void fill(const Row& r, const GameState& s, const Achievements::AchievementRow& a);
  tarrowen::Box* box_;
  Button* see_all_;
  std::vector<Row> rows_;
  QString ids_;  ///< the achievements the rows were built for
  QString key_;
  bool built_ = false;
};

}  // namespace tarrowen
