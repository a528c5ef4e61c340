#pragma once
// The Work page's second view: one card per skill with the village's best in
// it, the rank reached, the way to the next level and rank, and what the
// skill's job makes and who uses it. A card opens the skill's ranking of every
// villager; "Try it" puts a villager on a skill nobody has tried.

#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

class GameManager;
class Hud;
class IconView;
class ThinBar;
struct GameState;
namespace test {
struct SkillsViewProbe;
}  // namespace test

/// One skill's card.
struct SkillCard {
  Button* panel = nullptr;
  IconView* icon = nullptr;
  bool has_icon = false;
  Label* name = nullptr;
  Panel* badge = nullptr;
  Label* rank = nullptr;
  int rank_i = -1;
  Label* lvl = nullptr;
  Button* try_btn = nullptr;
  ThinBar* bar = nullptr;
  Label* goal = nullptr;
  Label* desc = nullptr;
};

class SkillsView : public Box {
  Q_OBJECT
 public:
  /// `hud` (may be null) opens the skill sheets; without it cards and "Try it" do nothing.
  explicit SkillsView(GameManager& gm, Hud* hud = nullptr, QWidget* parent = nullptr);
  /// The Hud the cards and "Try it" open their sheets on.
  void set_hud(Hud* hud) { hud_ = hud; }

  /// The first call builds the cards; every call sorts them and updates each one.
  void refresh(const GameState& s);
  /// "Flint knapper makes Flint. Used by Toolmaker." for the skill's first job ("" for none).
  static QString chain_text(const GameState& s, std::string_view skill);
  /// The skill's per-villager ranking (nothing without a Hud).
  void open_skill(const std::string& skill);
  /// The sheet of who may try the skill (nothing without a Hud).
  void try_skill(const std::string& skill);

 private:
  friend struct test::SkillsViewProbe;

  void build();
  void make_row(const std::string& skill);
  void sort_rows(const GameState& s);
  void update_row(const GameState& s, const std::string& skill);
  std::map<std::string, SkillCard> rows_;
  Box* skills_box_ = nullptr;
  QString order_key_;
  GameManager& gm_;
  Hud* hud_ = nullptr;
};

}  // namespace tarrowen
