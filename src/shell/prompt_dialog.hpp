#pragma once
// The one-line text prompt (renaming a villager): a dialog in the upper part
// of the screen over a dim; a press outside it, "Cancel" or the back key
// cancel, "Save" or the keyboard's enter hand the text on exactly as typed.

#include <QString>
#include <functional>

namespace tarrowen {

class MainScreen;

class PromptDialog {
 public:
  /// The share of the screen's height whose middle the dialog sits in.
  static constexpr double SHARE = 0.6;
  explicit PromptDialog(MainScreen& screen) : m_(screen) {}
  void open(const QString& title, const QString& text, int max_len, std::function<void(const QString&)> done);

 private:
  MainScreen& m_;
};

}  // namespace tarrowen
