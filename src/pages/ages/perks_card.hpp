#pragma once
// The crown perks card: the open choice between two perks, chosen with two
// deliberate taps, or when the next choice comes; then the perks chosen so far.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/kit_widgets.hpp"

class QTimer;

namespace tarrowen {

class GameManager;
struct GameState;

/// A "Choose" button that acts only on a second tap within ARM_MS of the first.
/// One clock decides both what it says and what a tap does: it reads "Tap again"
/// exactly while a tap would choose.
class ChooseButton : public Button {
  Q_OBJECT
 public:
  static constexpr int64_t ARM_MS = 3000;
  explicit ChooseButton(QWidget* parent = nullptr);
  /// A tap at monotonic time `now_ms`: true when it is the tap that chooses, else it arms the button.
  bool tap(int64_t now_ms);
  int64_t deadline() const { return deadline_; }
  /// Shows "Choose" again once the arming has run out at `now_ms`.
  void settle(int64_t now_ms);

 private:
  void wake_at_deadline(int64_t now_ms);
  int64_t deadline_ = 0;  // 0: never armed
  QTimer* disarm_ = nullptr;
};

class PerksCard : public Panel {
  Q_OBJECT
 public:
  explicit PerksCard(GameManager& gm, QWidget* parent = nullptr);
  void refresh(const GameState& s);
  /// Runs after a perk was chosen (the page refreshes at once).
  std::function<void()> on_change;
  const QString& key() const { return key_; }
  /// The next refresh rebuilds the card.
  void forget() { key_.clear(); }
  /// The buttons of the open choice (empty when none is open).
  const std::vector<ChooseButton*>& buttons() const { return buttons_; }

 private:
  void choose(int tier, int option, ChooseButton* b);
  GameManager& gm_;
  QString key_;
  std::vector<ChooseButton*> buttons_;
};

}  // namespace tarrowen
