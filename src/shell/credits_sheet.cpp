/*
 * Shows the credits and licence texts as sheets of option rows, each leading to the next through a
 * row's action. Such an action runs inside the press on its own row, so steps are posted to the
 * event loop and run on a new CreditsSheet. What they share is the hud and a context object: when
 * the context dies, pending steps are dropped, and the hud must live at least as long as it.
 */
#include "shell/credits_sheet.hpp"

#include <QFile>
#include <QLibraryInfo>
#include <QTimer>
#include <functional>
#include <vector>

#include "pages/hud.hpp"
#include "platform/assets.hpp"
#include "ui/option_row.hpp"

namespace tarrowen {

namespace {
// Runs `f` after the current event while `context` lives: a row's action must
// not replace the sheet it sits on while its press is still being handled.
void after_event(QObject* context, std::function<void()> f) {
  // With a null context nothing is posted at all.
  if (context) QTimer::singleShot(0, context, std::move(f));
}
}  // namespace

void CreditsSheet::later(void (CreditsSheet::*step)()) {
  // Captures the context and hud rather than this, because the object that posted the step may be
  // gone when it runs.
  QPointer<QObject> ctx = context_;
  Hud* hud = &hud_;
  after_event(ctx, [ctx, hud, step] {
    if (ctx) (CreditsSheet(*hud, ctx).*step)();
  });
}

void CreditsSheet::open() {
  // The row actions outlive this call, so they hold a copy instead of this.
  CreditsSheet self = *this;
  std::vector<OptionRow> rows;
  rows.push_back(choice_row(
      QStringLiteral("Art: drawn in code for Tarrowen"), [] {},
      QStringLiteral("Buildings, villagers, props and icons are drawn by the game itself. "
                     "Thank you for playing!")));
  rows.push_back(choice_row(
      QStringLiteral("Fonts: Fredoka and Nunito"),
      [self]() mutable { self.later(&CreditsSheet::open_font_licences); },
      QStringLiteral("SIL Open Font License 1.1. Fredoka by Milena Brandão and Hafontia; "
                     "Nunito by Vernon Adams, Cyreal and Jacques Le Bailly. Tap to read "
                     "the licence.")));
  rows.push_back(choice_row(
      QStringLiteral("Made with Qt"), [self]() mutable { self.later(&CreditsSheet::open_engine_licence); },
      QStringLiteral("Qt %1, under the GNU LGPL version 3, by The Qt Company and the Qt "
                     "contributors. Tap to read the licence.")
          .arg(QString::fromLatin1(qVersion()))));
  hud_.open_sheet(QStringLiteral("Credits"), rows);
}

void CreditsSheet::open_font_licences() {
  open_licence(QStringLiteral("Font licences"),
               {Platform::asset_path(QStringLiteral("fonts/OFL-Fredoka.txt")),
                Platform::asset_path(QStringLiteral("fonts/OFL-Nunito.txt"))});
}

void CreditsSheet::open_licence(const QString& title, const QStringList& paths) {
  QString text;
  for (const QString& path : paths) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;  // a missing file is skipped
    // Each text ends with a blank line to part it from the next; the trim below drops the last
    // one. If no file opens, the body is empty and the sheet still opens.
    text += QString::fromUtf8(f.readAll()).trimmed() + QStringLiteral("\r\n\r\n");
  }
  CreditsSheet self = *this;
  auto credits = [self]() mutable { self.later(&CreditsSheet::open); };
  const QString body = text.trimmed();
  Hud* hud = &hud_;
  // Everything is captured by value, since this object may be gone when the sheet opens.
  after_event(context_, [hud, title, body, credits] {
    hud->open_sheet(title, {choice_row(QStringLiteral("Licence"), credits, body)}, credits);
  });
}

// Opens its sheet directly: the credits row reaches it through later(), so that press is already
// over.
void CreditsSheet::open_engine_licence() {
  CreditsSheet self = *this;
  auto credits = [self]() mutable { self.later(&CreditsSheet::open); };
  const QString body =
      QStringLiteral("Qt %1 is used under the GNU Lesser General Public License version 3. %2")
          .arg(QString::fromLatin1(qVersion()), QLibraryInfo::build());
  hud_.open_sheet(QStringLiteral("Qt licence"), {choice_row(QStringLiteral("LGPL licence"), credits, body)},
                  credits);
}

}  // namespace tarrowen
