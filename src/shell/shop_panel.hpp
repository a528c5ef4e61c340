#pragma once
// The Amber shop: one card per Amber item with its price or progress toward
// it, the switches of the three cosmetic items once owned, and the monument of
// the earliest age that still lacks one. It refreshes itself every 0.1 s while
// it lives, so Amber earned meanwhile shows at once. The settings sheet shows
// it as its "shop" section; the rules are the core's.

#include <QColor>
#include <QPointer>
#include <array>
#include <string_view>

#include "core/settings.hpp"
#include "ui/kit_widgets.hpp"

class QTimer;

namespace tarrowen {

class GameManager;
class IconView;
class MonumentPreview;
class ThinBar;
struct GameState;

class ShopPanel : public Box {
  Q_OBJECT
 public:
  /// The panel's own update period, in milliseconds.
  static constexpr int REFRESH_MS = 100;

  /// A cosmetic switch: the settings key it writes, the value when on ("" when off), its label.
  struct Toggle {
    std::string_view id;
    Settings::Choice setting;
    std::string_view value, label;
  };
  /// The two sceneries share one key, so at most one of them is on.
  static constexpr std::array<Toggle, 3> TOGGLES = {{
      {"winter_scenery", Settings::SCENERY, "winter", "Winter scenery"},
      {"christmas_village", Settings::SCENERY, "christmas", "Christmas village"},
      {"supporter_banner", Settings::PALETTE_OVERRIDE, "royal_night", "Royal Night palette"},
  }};

  /// A row's footer: a note over a bar on the left, the purchase button on the right.
  struct Footer {
    QWidget* row = nullptr;
    Label* note = nullptr;
    ThinBar* bar = nullptr;
    Button* button = nullptr;
  };
  /// One item card.
  struct ItemRow {
    std::string_view id;
    Panel* card = nullptr;
    Footer footer;
    Button* toggle = nullptr;       ///< only for the cosmetic items
    const Toggle* entry = nullptr;  ///< its switch, for the cosmetic items
  };
  /// The monument card.
  struct MonumentRow {
    Panel* card = nullptr;
    Label* title = nullptr;
    IconView* icon = nullptr;
    Footer footer;
    Label* standing = nullptr;
    MonumentPreview* preview = nullptr;
  };

  /// Built at once from the live game; from then on it refreshes itself.
  explicit ShopPanel(GameManager& gm, QWidget* parent = nullptr);

  /// Builds the panel on its first call, then brings every row up to date.
  void refresh(const GameState& s);

  /// Sets a footer: the note and the button show only with text, the bar only for progress ≥ 0.
  static void _show(Footer& f, const QString& note, const QString& button, double progress = -1.0);
  /// The switch of an item id, or null.
  static const Toggle* toggle_of(std::string_view id);

  std::array<ItemRow, 5> items{};
  MonumentRow monument;
  Label* _status = nullptr;
  Label* _fair = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void build();
  Footer _footer();
  void _make_gem_row(ItemRow& row, size_t index);
  void _add_toggle(ItemRow& row, Box* col);
  void _make_monument_row();
  void _sync_toggle(const ItemRow& row, const GameState& s);
  void buy_item(std::string_view id, Panel* card);
  void switch_toggle(const Toggle& t, bool on);
  void buy_monument();
  void say(const QString& text);

  GameManager& gm_;
  QTimer* timer_ = nullptr;
  bool built_ = false;
  QColor dim_;
};

}  // namespace tarrowen
