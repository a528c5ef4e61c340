#pragma once
// The new-villager reveal: a full-screen card over everything right after a
// hire, with the newcomer's portrait on a slowly turning burst of rays sized
// and coloured by its tier, a sound by tier, and one button that puts the
// villager to work.

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include <QWidget>

class QTimer;

namespace tarrowen {

class Hud;
class Panel;
struct GameState;
struct VillagerRecord;

namespace Reveal {
class Burst;
class Snapshot;
}  // namespace Reveal

class UnlockScreen : public QWidget {
  Q_OBJECT
 public:
  /// Milliseconds after opening before a press outside the dialog closes the reveal.
  static constexpr int64_t OUTSIDE_AFTER_MS = 700;
  /// The sound of the opening, by tier 0 to 3.
  static constexpr std::array<std::string_view, 4> TIER_SOUND = {"hire", "levelup", "era", "era"};

  /// How the burst is drawn for a tier.
  struct BurstLook {
    int rays = 12;
    double reach = 70.0;
    double disc = 46.0;
    QColor colour;
  };
  /// The burst of tier `t` (clamped to 0..3) in the theme in force.
  static BurstLook burst_look(int t);

  /// The reveal of newly hired villager `v`, laid on the Hud's overlay; `on_go` is its button's action.
  static UnlockScreen* villager(Hud& hud, const GameState& s, const VillagerRecord& v,
                                std::function<void()> on_go = {});
  /// A reveal from its parts (tier 0 to 3), laid on the Hud's overlay and shown.
  static UnlockScreen* build(Hud& hud, const QString& kicker, const QString& headline, const QString& sub,
                             const QPixmap& picture, int tier, const QString& detail, const QString& button,
                             std::function<void()> on_go = {});

  /// Starts closing: the burst stops, presses no longer reach the reveal, it fades and frees
  /// itself. Nothing once closing has begun.
  void close();
  bool closing() const { return closing_; }

  /// The dialog, the button and the burst's turn (for the screen's tests).
  Panel* dialog() const { return dialog_; }
  QWidget* button() const { return button_; }
  double spin() const { return spin_; }
  /// True while the entrance still paints the growing picture of the dialog.
  bool entering() const { return snap_ != nullptr; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  UnlockScreen(const QString& kicker, const QString& headline, const QString& sub, const QPixmap& picture,
               int tier, const QString& detail, const QString& button, std::function<void()> on_go);
  void place_dialog();
  void start_entrance();
  void frame();

  int64_t opened_ = 0;
  std::function<void()> done_;
  int tier_ = 0;
  double spin_ = 0.0;
  bool closing_ = false;
  Panel* dialog_ = nullptr;
  QWidget* button_ = nullptr;
  Reveal::Burst* burst_ = nullptr;
  Reveal::Snapshot* snap_ = nullptr;
  QTimer* timer_ = nullptr;
  int64_t last_ms_ = -1;
  QPoint home_;
};

}  // namespace tarrowen
