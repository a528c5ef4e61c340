#pragma once
// A kit button that is a whole row: it holds a horizontal layout of its own
// and keeps its own height rule, since Qt sizes a button with an inner layout
// by that layout and never asks the button's height-for-width.

#include <QHBoxLayout>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

/// A pressable row at least `min_h` high, else its layout's height at the width it has plus `pad`.
class RowButton : public Button {
  Q_OBJECT
 public:
  RowButton(const QString& variation, int min_h, int pad, QWidget* parent = nullptr);
  /// The row's own line of children (they should ignore touches: the button takes them).
  QHBoxLayout* inner() const { return inner_; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {row_min_, row_min_}; }

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void follow_height();
  QHBoxLayout* inner_ = nullptr;
  int row_min_;
  int pad_;
};

}  // namespace tarrowen
