#pragma once
// The age's charter in the crowns card: one row per goal besides buildings and
// crowns, with its icon, its text and either its progress or a tick.

#include <QString>
#include <QWidget>
#include <vector>

namespace tarrowen {

class Box;
class Label;
struct GameState;

/// The charter list. Rebuilds its rows only when what they show changes.
class CharterList : public QWidget {
  Q_OBJECT
 public:
  explicit CharterList(QWidget* parent = nullptr);
  void refresh(const GameState& s);
  /// The text the rows were last built for.
  const QString& key() const { return key_; }
  /// How many times the rows were built (a probe for tests).
  int builds() const { return builds_; }
  /// The next refresh rebuilds the rows.
  void forget() {
    key_.clear();
    shape_.clear();
  }
  /// The row widgets of the last build.
  const std::vector<QWidget*>& rows() const { return rows_; }
  /// Each row's count label ("12 / 50"), or null for a goal done.
  const std::vector<Label*>& counts() const { return counts_; }

 private:
  void clear();
  QString key_;
  QString shape_;  ///< the goals and which are done, without their counts
  std::vector<QWidget*> rows_;
  std::vector<Label*> counts_;
  int builds_ = 0;
};

}  // namespace tarrowen
