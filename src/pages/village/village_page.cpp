#include "pages/village/village_page.hpp"

namespace tarrowen {

VillagePage::VillagePage(GameManager& gm, Hud& hud, QWidget* parent) : Page(gm, hud, parent) {}

void VillagePage::refresh(const GameState&) {}

}  // namespace tarrowen
