#pragma once
// A one-line label that trims its text with an ellipsis to the width it gets
// (the whole text stays in its tooltip). It asks for no width of its own, so a
// long name never widens its card.

#include "ui/kit_widgets.hpp"

namespace tarrowen {

class ElidedLabel : public Label {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);
  /// Shows `t`, cut to the label's width.
  void set_full(const QString& t);
  /// The whole text.
  QString full() const { return full_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void elide();
  QString full_;
};

}  // namespace tarrowen
