#pragma once
// One villager's card on the Work page: its job scene, name and title, tier
// chip, level, traits, progress, status line and buttons. A tap on the card
// (by the one tap rule) speeds its work; the page wires what each press does.

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/lines.hpp"
#include "pages/common/tiers.hpp"

class QHBoxLayout;

namespace tarrowen {

class JobScene;
class Label;
class Button;
class Panel;
class ThinBar;
struct GameState;

namespace Work {

class VillagerCard;

/// The record of one card, read by the first-steps coach (`panel`, `job_btn`, the
/// "Details" button).
struct WorkCard {
  VillagerCard* panel = nullptr;
  JobScene* icon = nullptr;
  Label* name = nullptr;
  Label* lvl = nullptr;
  ThinBar* bar = nullptr;
  Panel* tier_chip = nullptr;
  Label* tier_l = nullptr;
  QHBoxLayout* marks = nullptr;
  Label* status = nullptr;
  Button* job_btn = nullptr;
  Button* details = nullptr;
  Label* traits = nullptr;
  Button* fix = nullptr;
  std::optional<std::string> job;  ///< the job last shown; none when made
  double last = 0.0;               ///< the villager's progress at the last update
  std::vector<int64_t> taps;       ///< monotonic ms of recent counted taps
  std::optional<std::pair<int, QRgb>> tier_key;
  std::optional<QRgb> status_col;
};

/// The rotating line for card `i` at clock `ms`: entry (ms / period + i) of `lines`
/// with every "{key}" of `values` filled in; "" for no lines.
QString rotating_line(Lines lines, int i, const std::vector<std::pair<QString, QString>>& values, int64_t ms,
                      int64_t period_ms = 8000);

/// The card panel: paints its tier frame and turns taps into `on_tap`. Presses on
/// its buttons belong to the buttons.
class VillagerCard : public FramedPanel {
  Q_OBJECT
 public:
  /// Builds the card's widgets into `rec` (the scene is `scene`, taken over).
  VillagerCard(WorkCard& rec, JobScene* scene, QWidget* parent = nullptr);
};

/// Brings card `c` up to date with villager `i` of `s` (texts, bar, chip, scene);
/// returns the floater amount text when an action completed since the last update
/// ("" otherwise). `now_ms` picks the rotating lines.
QString update_card(WorkCard& c, const GameState& s, int i, int64_t now_ms);

/// The resource villager `i` lacks for one action of its job ("" when none or resting).
std::string stall_input(const GameState& s, int i);
/// The job that makes what villager `i` lacks ("" when nothing is missing or nobody makes it).
std::string supply_job(const GameState& s, int i);

}  // namespace Work
}  // namespace tarrowen
