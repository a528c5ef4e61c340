#pragma once
// Loading a save code from the clipboard, and starting over: both replace the
// live game after a confirmation sheet whose first row keeps the village.

#include <QString>

namespace tarrowen {

class MainScreen;

class ImportSheet {
 public:
  explicit ImportSheet(MainScreen& screen) : m_(screen) {}
  /// What a refused code shows.
  static QString refused_text();
  /// Reads `code` (the clipboard's text): a good one asks whether to load it and
  /// returns true. A refused one changes nothing and returns false; it toasts
  /// only over a bare screen, since a toast lies under an open sheet, whose
  /// caller shows the refusal itself.
  bool open(const QString& code);
  /// `open` with the clipboard's text.
  bool open_clipboard();
  /// Asks whether to erase everything and start a fresh village.
  void open_reset();

 private:
  MainScreen& m_;
};

}  // namespace tarrowen
