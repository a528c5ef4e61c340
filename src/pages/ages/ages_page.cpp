#include "pages/ages/ages_page.hpp"

#include <QVBoxLayout>

namespace tarrowen {

AgesPage::AgesPage(GameManager& gm, Hud& hud, QWidget* parent) : Page(gm, hud, parent) {
  auto* body = new QVBoxLayout(this);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(10);
}

void AgesPage::refresh(const GameState&) {}

}  // namespace tarrowen
