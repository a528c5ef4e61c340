#pragma once
// A one-shot effect: a ring of 18 coins thrown outward from the middle of its
// area with a fading glow; it removes itself after 1.1 s. Ignores touches.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

namespace tarrowen {

/// The coin burst behind the welcome-back card's gold headline.
class CoinBurst : public QWidget {
  Q_OBJECT
 public:
  static constexpr double DURATION = 1.1;  ///< seconds until it removes itself
  static constexpr int COUNT = 18;         ///< coins thrown

  /// One coin, fixed when the burst is made.
  struct Coin {
    double angle;     ///< direction, radians
    double distance;  ///< how far it flies, px
    double radius;    ///< its size, px
  };

  /// Starts at once, thrown from the middle of its parent (its area). Inside a window
  /// the coins fly past the area's edges: the burst then lies over the window around
  /// the area, as far as the coins reach, and follows the area while it moves. A
  /// parent that is a window itself is covered. Seeded at random unless a seed is
  /// given (tools that need the same picture every time).
  explicit CoinBurst(QWidget* parent = nullptr, std::optional<uint64_t> seed = std::nullopt);
  /// Seconds since it was made.
  double clock() const { return clock_; }
  const std::array<Coin, COUNT>& coins() const { return coins_; }
  /// Where coin i sits at the current clock, in widget coordinates.
  QPointF coin_position(int i) const;
  /// Moves the burst on by `dt` seconds; at DURATION it removes itself.
  void advance(double dt);
  /// True once it has reached its end (and asked to be deleted).
  bool finished() const { return finished_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void tick();
  void place();
  QPointer<QWidget> area_;
  QPointF centre_;  ///< the middle of the area, in the burst's own coordinates
  std::array<Coin, COUNT> coins_{};
  double clock_ = 0.0;
  bool finished_ = false;
  QTimer frames_;
  QElapsedTimer since_;
};

}  // namespace tarrowen
