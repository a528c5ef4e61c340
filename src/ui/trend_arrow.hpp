#pragma once
// The tiny chevron beside a top-bar amount: up in the rise colour while the
// resource grows, down in the warn colour while it shrinks, absent at zero.
// A change fades and slides the new chevron into place over 0.35 s.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace tarrowen {

/// A self-drawn trend chevron; ignores touches and works per frame only while it animates.
class TrendArrow : public QWidget {
  Q_OBJECT
 public:
  /// Seconds the fade and slide take.
  static constexpr double ANIM = 0.35;

  explicit TrendArrow(QWidget* parent = nullptr);
  /// -1 falling, 0 none, 1 rising. Nothing happens when unchanged; 0 hides at once.
  void set_trend(int t);
  int trend() const { return trend_; }
  /// Seconds since the last change (1 at first).
  double clock() const { return clock_; }
  /// True while per-frame updates run.
  bool animating() const { return frames_.isActive(); }
  /// Moves the animation on by `dt` seconds (the frame timer calls this; tests and tools may too).
  void advance(double dt);
  QSize sizeHint() const override { return {9, 12}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void tick();
  int trend_ = 0;
  double clock_ = 1.0;
  QTimer frames_;
  QElapsedTimer since_;
};

}  // namespace tarrowen
