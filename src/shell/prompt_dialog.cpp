/*
 * Builds a text prompt inside a dim taken from the sheet host and hands the typed text to a
 * callback. open() clears the overlay, lays out the dialog, wires the buttons and the enter key,
 * then fades the dim in with the text selected. Both ways to submit share one callback holder, and
 * the callback runs before the overlay is cleared.
 */
#include "shell/prompt_dialog.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "shell/main_screen.hpp"
#include "shell/sheet_host.hpp"
#include "ui/kit.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
// Cuts between whole code points, so a surrogate pair is not split: with n = 2, a letter, an emoji
// and a letter (four units) give the first two characters in three units.
QString first_code_points(const QString& text, int n) {
  const QList<uint> points = text.toUcs4();
  if (points.size() <= n) return text;
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), n);
}

/// Selects the whole text whenever the field takes the focus.
struct SelectOnFocus : QObject {
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      QPointer<QLineEdit> f(static_cast<QLineEdit*>(o));
      // Waits for the event loop: a press that brings the focus places the cursor afterwards,
      // which would drop a selection made right here.
      QTimer::singleShot(0, f, [f] {
        if (f) f->selectAll();
      });
    }
    return false;
  }
};
}  // namespace

void PromptDialog::open(const QString& title, const QString& text, int max_len,
                        std::function<void(const QString&)> done) {
  m_.clear_overlay(false);
  QWidget* dim = m_.sheets().dim(true);
  // Laid out inside the dim: a press beside the dialog lands on the dim and cancels.
  auto* grid = new QGridLayout(dim);
  grid->setContentsMargins(20, 20, 20, 20);
  // A share of 0.6 gives stretches of 6 and 4; centred in the upper row, the dialog sits about 30%
  // down the screen.
  grid->setRowStretch(0, static_cast<int>(SHARE * 10));
  grid->setRowStretch(1, static_cast<int>((1.0 - SHARE) * 10));

  Panel* dialog = Kit::panel(QStringLiteral("Dialog"));
  dialog->setObjectName(QStringLiteral("prompt"));
  Kit::follow_host_width(dialog, &m_, 320, 1 << 20, 40);
  auto* col = new QVBoxLayout(dialog);
  col->setSpacing(10);
  col->addWidget(Kit::label(title, 20));
  const int limit = std::max(1, max_len);
  auto* field = new QLineEdit(first_code_points(text, limit));
  field->setObjectName(QStringLiteral("prompt_field"));
  // The limit counts code points: a letter outside the basic plane takes two of the field's units.
  field->setMaxLength(2 * limit);
  // textEdited comes from the user's edits and not from setText, so trimming does not call itself.
  // With a limit of 3 the field admits 6 units; "abcd" is cut to "abc" and a cursor at 4 moves to
  // 3.
  QObject::connect(field, &QLineEdit::textEdited, field, [field, limit](const QString& now) {
    if (now.toUcs4().size() <= limit) return;
    const int cursor = field->cursorPosition();
    field->setText(first_code_points(now, limit));
    field->setCursorPosition(std::min(cursor, static_cast<int>(field->text().size())));
  });
  field->setMinimumHeight(48);
  QFont f = field->font();
  f.setPixelSize(static_cast<int>(std::lround(17 * UiTheme::display().text_scale)));
  field->setFont(f);
  auto* sel = new SelectOnFocus();
  sel->setParent(field);
  field->installEventFilter(sel);
  col->addWidget(field);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  Button* cancel = Kit::button(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("prompt_cancel"));
  Button* save = Kit::button(QStringLiteral("Save"), QStringLiteral("SpendButton"));
  save->setObjectName(QStringLiteral("prompt_save"));
  buttons->addWidget(cancel, 1);
  buttons->addWidget(save, 1);
  col->addLayout(buttons);
  grid->addWidget(dialog, 0, 0, Qt::AlignCenter);

  MainScreen* m = &m_;
  QPointer<MainScreen> self(m);
  QObject::connect(cancel, &QPushButton::clicked, dim, [self] {
    if (self) self->clear_overlay(true);
  });
  // The callback runs once, however Save and enter interleave.
  auto once = std::make_shared<std::function<void(const QString&)>>(std::move(done));
  QPointer<QLineEdit> guard(field);
  auto submit = [self, guard, once] {
    if (!guard || !*once) return;
    // Emptied before the call, so a second submit during the callback finds nothing to run.
    auto callback = std::move(*once);
    *once = nullptr;
    const QString typed = guard->text();
    callback(typed);
    if (self) self->clear_overlay(true);
  };
  QObject::connect(save, &QPushButton::clicked, dim, submit);
  QObject::connect(field, &QLineEdit::returnPressed, dim, submit);
  Tween::fade(dim, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

}  // namespace tarrowen
