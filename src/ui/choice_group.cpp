/*
 * Reports a choice from the button's checked state, with one handler for user presses and
 * set_current().
 */
#include "ui/choice_group.hpp"

#include <QAbstractButton>

#include "ui/access.hpp"

namespace tarrowen {

ChoiceGroup::ChoiceGroup(QObject* parent, QAccessible::Role role) : QButtonGroup(parent), role_(role) {
  setExclusive(true);
  connect(this, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (QAbstractButton* b = button(id)) Access::checked_changed(b);
    if (on && !quiet_) emit chosen(id);
  });
}

void ChoiceGroup::add(QAbstractButton* b, int id) {
  b->setCheckable(true);
  Access::set_role(b, role_);
  addButton(b, id);
}

void ChoiceGroup::set_current(int id) {
  QAbstractButton* b = button(id);
  if (!b) return;
  // setChecked() runs the idToggled handler before it returns, so the flag held around it keeps
  // chosen() from firing.
  quiet_ = true;
  b->setChecked(true);
  quiet_ = false;
}

}  // namespace tarrowen
