#pragma once
// The building sheet, opened from the drawn village: the building's picture
// and level, what one more level does, its pun, the cost of one level and a
// "Build" or "Upgrade" button. It always buys exactly one level with the
// stocks at hand, never through the market, and says why when it cannot.
// Built once; after a purchase the page opens a fresh one.

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

namespace tarrowen {

class Button;
class Label;
struct GameState;

class BuildingSheet : public QWidget {
  Q_OBJECT
 public:
  explicit BuildingSheet(QWidget* parent = nullptr);

  /// Builds the content for building `id`; `on_buy` runs when the button is pressed.
  void setup(const GameState& s, std::string_view id, std::function<void()> on_buy);
  /// Buys one level with the stocks at hand; false (nothing changed) when it cannot.
  static bool buy(GameState& s, std::string_view id);
  /// "" when one level can be bought now, else why not.
  static QString why_not(const GameState& s, std::string_view id);

 private:
  std::string id_;
  Button* buy_button_ = nullptr;  ///< "buy"
  Label* reason_ = nullptr;       ///< "reason": why the button is off
  Label* level_ = nullptr;        ///< "building_level"
};

}  // namespace tarrowen
