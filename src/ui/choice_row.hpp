#pragma once
// The widgets of a choice sheet's rows: a heading with its optional "i"
// button, and a pressable row with its picture, lines, bar, chips and value.

#include <QWidget>

#include "ui/option_row.hpp"
#include "ui/row_button.hpp"

namespace tarrowen {

/// A pressable choice row. Its height follows its own rule (at least 64 px,
/// else its content at the width it has plus 16), whatever its inner layout says.
class ChoiceRow : public RowButton {
  Q_OBJECT
 public:
  explicit ChoiceRow(const OptionRow& row, QWidget* parent = nullptr);
  static constexpr int MIN_HEIGHT = 64;
};

/// The widget of one row: a heading for a heading row, else a ChoiceRow.
/// The row's action is not connected: the sheet decides what a press does.
QWidget* make_option_row(const OptionRow& row);

}  // namespace tarrowen
