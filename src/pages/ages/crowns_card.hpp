#pragma once
// The crowns card: the charter, the crowns held against the ticket, the advice
// on whether a reset is worth it, and the reset and advance buttons that open
// their confirmation sheets.

#include <functional>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

class CharterList;
class GameManager;
class Hud;
class ThinBar;
struct GameState;

/// The crowns card. Nothing of it is stored: every text is worked out afresh at each refresh.
class CrownsCard : public Panel {
  Q_OBJECT
 public:
  CrownsCard(GameManager& gm, Hud& hud, QWidget* parent = nullptr);
  void refresh(const GameState& s);
  /// Runs after a reset or an advance took effect (the page refreshes at once).
  std::function<void()> on_change;

  CharterList* charter() const { return charter_; }
  Label* crowns() const { return crowns_; }
  ThinBar* crown_bar() const { return bar_; }
  Button* advance_button() const { return adv_; }
  Label* advance_note() const { return adv_note_; }
  Label* reset_info() const { return reset_info_; }
  Button* reset_button() const { return btn_; }

 private:
  void press(bool advancing);
  GameManager& gm_;
  Hud& hud_;
  CharterList* charter_;
  Label* crowns_;
  ThinBar* bar_;
  Button* adv_;
  Label* adv_note_;
  Label* reset_info_;
  Button* btn_;
  Steady* crowns_box_ = nullptr;
  Steady* adv_note_box_ = nullptr;
};

}  // namespace tarrowen
