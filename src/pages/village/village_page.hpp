#pragma once

#include "pages/page.hpp"

namespace tarrowen {

/// The Village page: the drawn village, the goal card, the building list and today's requests.
class VillagePage : public Page {
  Q_OBJECT
 public:
  VillagePage(GameManager& gm, Hud& hud, QWidget* parent = nullptr);
  void refresh(const GameState& s) override;
};

}  // namespace tarrowen
