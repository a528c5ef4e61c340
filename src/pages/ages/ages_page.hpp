#pragma once
// The Ages page: the journey, the era card, crown perks, crowns, the charter, the codex, achievements and the
// chronicle.

#include "pages/page.hpp"

namespace tarrowen {

/// The Ages page: the journey, the era card, crown perks, crowns, the charter, the codex, achievements and
/// the chronicle.
class AgesPage : public Page {
  Q_OBJECT
 public:
  AgesPage(GameManager& gm, Hud& hud, QWidget* parent = nullptr);
  void refresh(const GameState& s) override;
};

}  // namespace tarrowen
