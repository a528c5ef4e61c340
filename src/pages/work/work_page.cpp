#include "pages/work/work_page.hpp"

namespace tarrowen {

WorkPage::WorkPage(GameManager& gm, Hud& hud, QWidget* parent) : Page(gm, hud, parent) {}

void WorkPage::refresh(const GameState&) {}

}  // namespace tarrowen
