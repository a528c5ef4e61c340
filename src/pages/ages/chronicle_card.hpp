#pragma once
// The village chronicle: its newest lines, newest first, each with a small
// seal; a line that names a villager opens that villager's sheet.

#include <QPixmap>
#include <QString>
#include <vector>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

class GameManager;
class Hud;
class IconView;
class Tappable;
struct ChronicleEntry;
struct GameState;

/// The small picture of a chronicle entry: the villager it names, else a picture of its kind, else the
/// shrine of its age; null when none of those exists.
QPixmap chronicle_seal(const GameState& s, const ChronicleEntry& e);

class ChronicleCard : public Panel {
  Q_OBJECT
 public:
  /// Lines shown at most.
  static constexpr int SHOWN = 12;
  ChronicleCard(GameManager& gm, Hud& hud, QWidget* parent = nullptr);
  /// Rebuilds when the chronicle changes: its count, its newest line or the game it belongs to.
  void refresh(const GameState& s);
  tarrowen::Box* rows() const { return box_; }
  /// The widgets of one shown line.
  struct Line {
    QWidget* row = nullptr;
    Tappable* tap = nullptr;  ///< the row, when it names a villager
    IconView* seal = nullptr;
    Label* text = nullptr;
    bool villager = false;
  };
  /// Each shown line, newest first.
  const std::vector<Line>& lines() const { return lines_; }
  /// How many times the card was built (a probe for tests).
  int builds() const { return builds_; }
  /// The next refresh rebuilds the card.
  void forget() { key_.clear(); }

 private:
  void open_villager(const std::string& name, const std::string& cls);
  void fill(const Line& line, const GameState& s, const ChronicleEntry& e);
  GameManager& gm_;
  Hud& hud_;
  tarrowen::Box* box_;
  QString key_;
  std::vector<Line> lines_;
  int builds_ = 0;
};

}  // namespace tarrowen
