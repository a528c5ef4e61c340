#pragma once
// The "Village news" sheet behind the bell: one row per entry, newest first,
// each with its age, a "New" chip while unseen, and a "Show me" button that
// leads to what the entry is about.

#include <QString>
#include <cstdint>

#include "core/json.hpp"

class QWidget;

namespace tarrowen {

class MainScreen;
struct GameState;

class NewsSheet {
 public:
  static constexpr int MAX_MIN_HEIGHT = 520;
  explicit NewsSheet(MainScreen& screen) : m_(screen) {}

  /// Builds the rows, marks every entry seen and opens the sheet.
  void open();
  /// One row of the sheet for `entry`, its age measured from `now`.
  QWidget* row(GameState& s, const Json& entry, int64_t now);
  /// Follows an entry's target.
  void go(const QString& go, const QString& arg);

 private:
  MainScreen& m_;
};

}  // namespace tarrowen
