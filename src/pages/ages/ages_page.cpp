#include "pages/ages/ages_page.hpp"

namespace tarrowen {

AgesPage::AgesPage(GameManager& gm, Hud& hud, QWidget* parent) : Page(gm, hud, parent) {}

void AgesPage::refresh(const GameState&) {}

}  // namespace tarrowen
