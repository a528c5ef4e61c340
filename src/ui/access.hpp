#pragma once
// What the kit tells assistive technology. Every kit button, tappable area
// and modal host gets its accessible interface here, so that a screen
// reader's action does what a finger does: Press and Toggle both click a
// button, Press taps a tappable area, a control that shows on or off says
// so, and while a sheet, card or dialog is open nothing behind it is
// reachable.

#include <QAccessible>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace tarrowen::Access {

/// Installs the kit's accessible interfaces (once; every kit widget calls it when made).
void install();

/// The role a widget reports in place of the one its class gives (a tab, a radio choice).
void set_role(QWidget* w, QAccessible::Role role);

/// A control that is not itself checkable but shows an on/off state (a row with a switch): it reports
/// itself as checkable, checked exactly when `shown` says so.
void show_checked(QAbstractButton* b, std::function<bool()> shown);
/// Tells assistive technology that `b`'s checked state may have changed.
void checked_changed(QWidget* w);

/// Tells assistive technology that a bar's value is now `percent`.
void value_changed(QWidget* w, int percent);

/// Makes `host` show assistive technology only the children `showing` gives while it gives any (an
/// open sheet or dialog), and all its children otherwise.
void hide_behind(QWidget* host, std::function<std::vector<QWidget*>()> showing);

/// The checked state `w` reports (false for a control that has none).
bool reports_checked(QWidget* w);
/// True when the text names nothing on its own: no word of two letters or more ("i", "x10", "+5", "130%").
bool is_bare(const QString& name);

}  // namespace tarrowen::Access
