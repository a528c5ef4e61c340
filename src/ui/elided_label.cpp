/*
 * Cuts the text anew from the full string when the text or the width changes.
 */
#include "ui/elided_label.hpp"

#include <QFontMetrics>
#include <algorithm>

namespace tarrowen {

ElidedLabel::ElidedLabel(QWidget* parent) : Label(QString(), parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::set_full(const QString& t) {
  if (t == full_) return;
  full_ = t;
  setToolTip(t);
  elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* e) {
  Label::resizeEvent(e);
  elide();
}

void ElidedLabel::elide() {
  // full_ is the source, never the text shown, so a label that grows regains its letters.
  const QString shown = QFontMetrics(font()).elidedText(full_, Qt::ElideRight, std::max(0, width()));
  if (shown != text()) setText(shown);
}

}  // namespace tarrowen
