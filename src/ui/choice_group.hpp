#pragma once
// A row of toggle buttons of which exactly one is chosen (the tabs, a
// settings choice, the buy modes). It acts on the checked state, not on one
// mouse signal, so a finger, a routed click and a screen reader's Press or
// Toggle all choose the same way.

#include <QAccessible>
#include <QButtonGroup>

namespace tarrowen {

class ChoiceGroup : public QButtonGroup {
  Q_OBJECT
 public:
  /// `role`: what each choice says it is (a radio choice, a page tab).
  explicit ChoiceGroup(QObject* parent, QAccessible::Role role = QAccessible::RadioButton);
  /// Adds a button as the choice `id`; it becomes checkable.
  void add(QAbstractButton* b, int id);
  /// Shows `id` as the choice without announcing it (the owner mirrors its own state).
  void set_current(int id);
  int current() const { return checkedId(); }

 signals:
  /// A button became the chosen one, however that happened (not by set_current).
  void chosen(int id);

 private:
  QAccessible::Role role_;
  bool quiet_ = false;
};

}  // namespace tarrowen
