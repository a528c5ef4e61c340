#pragma once
// The building list under the "Buildings" heading: the buy-mode segment
// (x1, x10, Max), a line about houses, one card per building that can be built
// now, and a line counting the buildings still to appear. One tap buys the
// chosen number of levels; when only materials are missing and the gold
// covers them, a second button buys them at the market and builds.

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/defs.hpp"
#include "core/simulation/amounts.hpp"

class QButtonGroup;
class QHBoxLayout;

namespace tarrowen {

class Box;
class Button;
class FlowRow;
class GameManager;
class GlowButton;
class Hud;
class Label;
class Panel;
class SpritePic;
struct GameState;

class BuildingList : public QWidget {
  Q_OBJECT
 public:
  /// One cost chip of a row.
  struct Chip {
    int res = -1;
    Label* label = nullptr;
    bool is_short = false;
    QColor col;
  };
  /// One building's card.
  struct Row {
    std::string id;
    Panel* panel = nullptr;
    QWidget* fresh = nullptr;  ///< the "New" chip
    bool seen = false;
    Label* name = nullptr;
    Label* effect = nullptr;
    GlowButton* buy = nullptr;
    SpritePic* thumb = nullptr;
    Label* pun = nullptr;
    QColor pun_col;
    FlowRow* costs = nullptr;
    std::vector<Chip> chips;
    Label* need = nullptr;
    Button* market = nullptr;
    QHBoxLayout* stars = nullptr;
    int star_n = 0;
    // What the last refresh computed from, so an unchanged row costs nothing.
    std::array<double, Defs::RESOURCE_COUNT + 4> key{};
    bool keyed = false;
    int64_t n = 0;
    Simulation::Amounts cost{};
  };

  BuildingList(GameManager& gm, Hud* hud, QWidget* parent = nullptr);

  /// Builds on the first call, then updates every row in place.
  void refresh(const GameState& s);

  /// The sprite role of a building: its own id.
  static std::string role(std::string_view id) { return std::string(id); }
  /// What a level (or `n` levels) from level `lvl` does; "" for a building without a shown effect.
  static QString effect_text(const GameState& s, std::string_view id, int64_t lvl, int64_t n = 1);
  /// "12 more Wood, 3 more Ore": what the stocks lack of `cost` (without "more " when `more` is false).
  static QString shortfall(const GameState& s, const Simulation::Amounts& cost, bool more = true);
  /// How many levels one tap buys now.
  int64_t buy_count(const GameState& s, std::string_view id) const;

  /// The purchase of a row's buy or market button.
  void buy(std::string_view id);
  /// The buy mode: 1, 10 or 0 (Max).
  int mode() const { return mode_; }
  void set_mode(int m);

  /// The row of a building (null before the first refresh or for an unknown id).
  const Row* row(std::string_view id) const;
  Label* houses_line() const { return houses_; }
  Label* more_line() const { return more_; }

  /// Run after a purchase instead of a refresh of the list alone (the page refreshes everything).
  std::function<void()> on_bought;

 private:
  void build();
  void make_row(Row& r);
  QWidget* make_mode_row();
  void update_row(Row& r, const GameState& s, bool first, double glow);
  void update_costs(Row& r, const GameState& s, const Simulation::Amounts& cost);
  void payoff(const Simulation::Amounts& cost, SpritePic* thumb);

  GameManager& gm_;
  Hud* hud_;
  std::array<Row, Defs::BUILDING_COUNT> rows_;
  bool built_ = false;
  int mode_ = 1;
  QButtonGroup* modes_ = nullptr;
  Label* houses_ = nullptr;
  Label* more_ = nullptr;
  QColor warn_;
};

}  // namespace tarrowen
