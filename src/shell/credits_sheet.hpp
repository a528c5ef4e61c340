#pragma once
// The credits sheet and the licence sheets behind it: who drew, wrote and
// built what the player sees, and the full licence texts.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace tarrowen {

class Hud;

/// Opens the credits and licence sheets through the main screen's services.
class CreditsSheet {
 public:
  /// `context` bounds the life of the deferred steps (the main screen).
  CreditsSheet(Hud& hud, QObject* context) : hud_(hud), context_(context) {}

  /// The credits: the art, the fonts with their licence, the toolkit with its licence.
  void open();
  /// The licence sheet of the two shipped fonts.
  void open_font_licences();
  /// A sheet showing the texts of `paths` (a file that cannot be read is skipped), back to the credits.
  void open_licence(const QString& title, const QStringList& paths);
  /// The toolkit's licence sheet, back to the credits.
  void open_engine_licence();

 private:
  /// Runs `step` on a fresh sheet of this kind after the current event, while the context lives.
  void later(void (CreditsSheet::*step)());

  Hud& hud_;
  QPointer<QObject> context_;
};

}  // namespace tarrowen
