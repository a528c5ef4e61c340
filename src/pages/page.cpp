/*
 * Keeps references to the services and sets up the column that pages fill.
 */
#include "pages/page.hpp"

#include <QVBoxLayout>

namespace tarrowen {

Page::Page(GameManager& gm, Hud& hud, QWidget* parent)
    : QWidget(parent), gm_(gm), hud_(hud), body_(new QVBoxLayout(this)) {
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(10);
}

}  // namespace tarrowen
