#pragma once
// The panel across the top of the main screen: the village and its age, the
// Amber count, the news bell and the settings gear, the gold amount with its
// rate, and one cell per other resource with its icon bubble, amount and
// trend arrow. The main screen's UI tick and slow pass drive it.

#include <QAbstractButton>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

#include "core/defs.hpp"
#include "core/simulation/amounts.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/tappable.hpp"

namespace tarrowen {

struct GameState;
class TrendArrow;

namespace test {
struct TopBarProbe;
}

/// The top bar. Other screens find its labels (flying icons, the coin shower, the news badge).
class TopBar : public Panel {
  Q_OBJECT
 public:
  /// Resources with a cell: every resource except gold, in table order.
  static constexpr int CELLS = Defs::RESOURCE_COUNT - 1;

  explicit TopBar(QWidget* parent = nullptr);

  /// Every UI tick, first part: title, gold and Amber.
  void tick_texts(const GameState& s);
  /// Every UI tick, second part: the resource amounts, their size class and pops.
  void tick_amounts(const GameState& s);
  /// Every slow pass: the gold rate.
  void slow_rate(const Simulation::Amounts& rates);
  /// Every slow pass: which cells show.
  void slow_visibility(const GameState& s);
  /// Every slow pass: trend arrows and the falling look.
  void slow_trends(const Simulation::Amounts& rates);
  /// After a theme rebuild: every cell calm, arrows redrawn, falling states forgotten.
  void calm();

  /// What the taps do; an empty action leaves its button hidden.
  std::function<void()> on_shop, on_news, on_settings;
  /// A tap on the gold row (resource "gold") or a resource cell.
  std::function<void(std::string_view res)> on_resource;
  /// Shows the buttons whose action is set and hides the others.
  void update_buttons();
  /// Brings the bell's badge up to the number of unseen news entries that are not done.
  void refresh_bell(GameState& s);

  /// The top-bar label that stands for `id`: "gems" the Amber count, a resource with a cell its amount,
  /// anything else (gold among them) the gold amount.
  QWidget* label_for(std::string_view id) const;
  /// The gold amount and resource cell k's bubble (k by resource table position - 1).
  FigureLabel* gold_label() const { return gold_; }
  Panel* bubble(int k) const { return res_bubbles_[static_cast<size_t>(k)]; }

  /// The gold rate text: "+%s/s", one decimal below 10 a second.
  static QString rate_text(double per_sec);
  /// The font size of an amount text: 13 below 5 characters, 11 at 5, 10 above.
  static int amount_size(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  /// Fits the resource bubbles to the width: narrow phones get smaller bubbles, never overlapping ones.
  void fit_cells();
  friend struct test::TopBarProbe;

  ElidedLabel* title_ = nullptr;
  Label* gems_ = nullptr;
  FigureLabel* gold_ = nullptr;
  Label* rate_ = nullptr;
  IconButton* amber_ = nullptr;
  /// The Amber button and the count together, one tap target at least 44 px wide and 48 high.
  Tappable* amber_cell_ = nullptr;
  IconButton* bell_ = nullptr;
  IconButton* gear_ = nullptr;
  Badge* bell_badge_ = nullptr;
  Tappable* gold_row_ = nullptr;

  /// Per resource cell, indexed by resource table position - 1.
  std::array<FigureLabel*, CELLS> res_labels_{};
  std::array<Panel*, CELLS> res_bubbles_{};
  std::array<TrendArrow*, CELLS> res_arrows_{};
  std::array<Tappable*, CELLS> res_cells_{};
  std::array<bool, CELLS> res_falling_{};
  std::array<std::optional<long long>, CELLS> res_last_{};
  std::array<long long, CELLS> res_popped_{};
  std::array<int, CELLS> res_size_{};
  bool title_coloured_ = false;
};

}  // namespace tarrowen
