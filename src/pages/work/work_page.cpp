#include "pages/work/work_page.hpp"

#include <QVBoxLayout>

namespace tarrowen {

WorkPage::WorkPage(GameManager& gm, Hud& hud, QWidget* parent) : Page(gm, hud, parent) {
  auto* body = new QVBoxLayout(this);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(10);
}

void WorkPage::refresh(const GameState&) {}

}  // namespace tarrowen
