#include "ui/row_button.hpp"

#include <QEvent>
#include <algorithm>

namespace tarrowen {

RowButton::RowButton(const QString& variation, int min_h, int pad, QWidget* parent)
    : Button(QString(), variation, parent), row_min_(min_h), pad_(pad) {
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  inner_ = new QHBoxLayout(this);
  // The row keeps its own height rule; the layout only places the children.
  inner_->setSizeConstraint(QLayout::SetNoConstraint);
}

int RowButton::heightForWidth(int w) const {
  const int h = inner_ ? inner_->totalHeightForWidth(std::max(0, w)) : 0;
  return std::max(row_min_, h + pad_);
}

QSize RowButton::sizeHint() const {
  const int w = std::max(width(), 200);
  return {w, heightForWidth(w)};
}

bool RowButton::event(QEvent* e) {
  const bool done = Button::event(e);
  if (e->type() == QEvent::LayoutRequest) follow_height();
  return done;
}

void RowButton::resizeEvent(QResizeEvent* e) {
  Button::resizeEvent(e);
  follow_height();
  // Without a size constraint the layout can keep the height it was first given; it fills the row.
  if (inner_ && inner_->geometry() != rect()) inner_->setGeometry(rect());
}

void RowButton::follow_height() {
  const int h = heightForWidth(width() > 0 ? width() : sizeHint().width());
  if (minimumHeight() != h) setMinimumHeight(h);
}

}  // namespace tarrowen
