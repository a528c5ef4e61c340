#pragma once
// Loading a save code from the clipboard, and starting over: both replace the
// live game after a confirmation sheet whose first row keeps the village.

#include <QString>

namespace tarrowen {

class MainScreen;

class ImportSheet {
 public:
  explicit ImportSheet(MainScreen& screen) : m_(screen) {}
  /// Reads `code` (the clipboard's text): a refused code toasts and changes
  /// nothing; a good one asks whether to load it.
  void open(const QString& code);
  /// Asks whether to erase everything and start a fresh village.
  void open_reset();

 private:
  MainScreen& m_;
};

}  // namespace tarrowen
