#include "pages/village/village_page.hpp"

#include <QVBoxLayout>

namespace tarrowen {

VillagePage::VillagePage(GameManager& gm, Hud& hud, QWidget* parent) : Page(gm, hud, parent) {
  auto* body = new QVBoxLayout(this);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(10);
}

void VillagePage::refresh(const GameState&) {}

}  // namespace tarrowen
