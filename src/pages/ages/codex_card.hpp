#pragma once
// The codex of discoveries: one row per reached age with its nine resources,
// the totals, and what a full page pays.

#include <array>
#include <vector>

#include "core/defs.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {

class IconView;
struct GameState;

/// The codex card. Built once; a refresh only shows, hides and rewrites.
class CodexCard : public Panel {
  Q_OBJECT
 public:
  explicit CodexCard(QWidget* parent = nullptr);
  void refresh(const GameState& s);

  struct Row {
    QWidget* row = nullptr;
    Label* label = nullptr;
    std::array<IconView*, Defs::RESOURCE_COUNT> icons{};
  };
  /// One row per age, in age order.
  const std::vector<Row>& rows() const { return rows_; }
  Label* sub() const { return sub_; }
  Label* how() const { return how_; }
  Label* more() const { return more_; }

 private:
  Label* sub_;
  Label* how_;
  Label* more_;
  Steady* more_box_ = nullptr;
  std::vector<Row> rows_;
};

}  // namespace tarrowen
