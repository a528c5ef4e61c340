#pragma once
// Drag scrolling for a phone: a page or a sheet scrolls when the finger drags
// anywhere on it, also when the drag starts on a card or a button, and a
// quick release flings it on. A press that strays more than 10 px is a drag
// and never a tap. Every touch also asks for the frame-rate hold.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>

#include "ui/tap_tracker.hpp"

class QAbstractButton;
class QAbstractScrollArea;
class QWidget;

namespace tarrowen {

/// One application-wide input filter for the widgets under `root`: it sees
/// every pointer event before the widgets do and leaves them their presses.
class TouchScroll : public QObject {
  Q_OBJECT
 public:
  static constexpr double DRAG_SLOP = TapTracker::SLOP;  ///< px before a press becomes a drag
  static constexpr double GLIDE_TIME = 0.8;    ///< s of a fling's glide, also a factor of its length
  static constexpr double FLING_SPEED = 60.0;  ///< px/s a release must exceed to glide
  static constexpr int FLING_WINDOW_MS = 80;   ///< the last drag step must be this recent

  explicit TouchScroll(QWidget* root);
  ~TouchScroll() override;

  /// Called on every touch, mouse-button event and held-button motion (the frame-rate hold).
  std::function<void()> on_touch;

  /// The running glide, or nullptr.
  QVariantAnimation* glide() const { return glide_; }
  /// The smoothed drag speed in px/s (positive: the content moves toward its end).
  double drag_v() const { return drag_v_; }
  /// True while the current press has become a drag.
  bool dragging() const { return dragging_; }

  /// True for widgets that keep their own dragging (text fields, sliders, scroll bars, spin boxes).
  static bool keeps_own_drag(const QWidget* w);
  /// The nearest scroller whose viewport holds `w`, or nullptr.
  static QAbstractScrollArea* scroller_of(QWidget* w);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void press(QWidget* w, QPointF global);
  void move(QPointF global);
  void release();
  void stop_glide();

  QPointer<QWidget> root_;
  QPointer<QAbstractScrollArea> scroller_;
  QPointer<QAbstractButton> button_;
  QPointer<QVariantAnimation> glide_;
  QPointF from_;
  double last_y_ = 0.0;
  int scroll_from_ = 0;
  bool tracking_ = false;
  bool dragging_ = false;
  bool was_disabled_ = false;
  double drag_v_ = 0.0;
  long long drag_t_ = 0;
  // The same event reaches the filter once per widget it propagates to.
  int last_type_ = 0;
  unsigned long long last_stamp_ = 0;
  QPointF last_pos_;
};

}  // namespace tarrowen
