#pragma once
// Small pressable pieces every screen uses: an area that takes taps by the
// one tap rule, and a flat button that is only its icon.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "ui/tap_tracker.hpp"

namespace tarrowen {

/// A widget that acts on the release of a press that began on it, never
/// strayed more than TapTracker::SLOP px and started no drag scroll, and
/// ended inside it.
class Tappable : public QWidget {
  Q_OBJECT
 public:
  explicit Tappable(QWidget* parent = nullptr);
  std::function<void()> on_tap;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TapTracker tap_;
};

/// A flat button that is only its icon, centred; dims a little while held.
class IconButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit IconButton(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {48, 48}; }

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace tarrowen
