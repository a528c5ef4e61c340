#pragma once
// The welcome-back card: how long the player was away, at what pace the
// villagers worked, what they made (numbers that count up), what they used,
// why work stopped, and a few moments. "Collect" throws the gains into the
// top bar. The texts are plain functions of the state and the summary.

#include <QString>
#include <functional>

#include "core/game_manager.hpp"

class QLabel;
class QWidget;

namespace tarrowen {

class FigureLabel;
class MainScreen;
struct AwaySummary;
struct GameState;

namespace AwayText {
/// The time away: the wall seconds when above 0, else the simulated ones.
QString time_away(const AwaySummary& a);
/// "a relaxed half pace" at 0.5, else "%d% of their usual pace".
QString pace(double efficiency);
/// The pace note under the head: the pace, the cap, the Long shift, a perk or the next age.
QString pace_note(const GameState& s, const AwaySummary& a);
/// "Used along the way: ..." for what went down, or "" when nothing did.
QString used_line(const GameState& s, const AwaySummary& a);
/// Why work stopped: full stores, nothing fitting, or nobody with work; "" when things moved.
QString stores_note(const GameState& s, const AwaySummary& a);
}  // namespace AwayText

class WelcomeBackCard {
 public:
  static constexpr int MIN_WIDTH = 340;
  static constexpr double SHARE = 0.56;
  explicit WelcomeBackCard(MainScreen& screen) : m_(screen) {}

  /// Builds the card for `a` on the overlay (already cleared and dimmed) and
  /// returns its full-screen container.
  QWidget* build(const AwaySummary& a);
  /// A figure counting up to `value` ("+%s", then the unit word) after `delay` s; at once when `calm`.
  static void count_up(FigureLabel* label, double value, const QString& unit, double delay, bool calm);
  /// The one-time question about reminder notifications.
  static void ask_notifications(MainScreen& m);

 private:
  MainScreen& m_;
};

}  // namespace tarrowen
