/*
 * Turns held-button mouse motion into vertical scrolling for widgets under one root, through an
 * event filter on the application. A press picks the scroller and the button beneath the pointer,
 * motion past the slop moves the scroll bar, and the release may start a glide that the next press
 * stops. The filter returns false in every case, so widgets still receive the events, and a drag
 * has to suppress the pending tap and click itself.
 */
#include "shell/touch_scroll.hpp"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/env.hpp"

namespace tarrowen {

TouchScroll::TouchScroll(QWidget* root) : QObject(root), root_(root) {
  if (qApp) qApp->installEventFilter(this);
}

TouchScroll::~TouchScroll() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TouchScroll::keeps_own_drag(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    // This test comes before the scroll-area one because the text editors are scroll areas too.
    // Scroll bars count as sliders. A plain scroll area ends the walk, so nothing outside it can
    // change the answer.
    if (qobject_cast<const QLineEdit*>(p) || qobject_cast<const QTextEdit*>(p) ||
        qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QAbstractSlider*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p))
      return true;
    if (qobject_cast<const QAbstractScrollArea*>(p)) return false;
  }
  return false;
}

QAbstractScrollArea* TouchScroll::scroller_of(QWidget* w) {
  // Being inside the viewport is required: a scroll bar is a child of its area but not of the
  // viewport, so that area does not count for it.
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* sa = qobject_cast<QAbstractScrollArea*>(p))
      if (sa->viewport() && (sa->viewport() == w || sa->viewport()->isAncestorOf(w))) return sa;
  return nullptr;
}

bool TouchScroll::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  const bool pointer = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                       t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
  const bool touch = t == QEvent::TouchBegin || t == QEvent::TouchUpdate || t == QEvent::TouchEnd;
  if (!pointer && !touch) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !root_ || !(root_ == w || root_->isAncestorOf(w))) return false;
  if (touch) {
    if (on_touch) on_touch();
    return false;
  }
  auto* me = static_cast<QMouseEvent*>(e);
  if (t == QEvent::MouseMove && me->buttons() == Qt::NoButton) return false;
  // Each event once, however far up it propagates.
  if (int(t) == last_type_ && me->timestamp() == last_stamp_ && me->globalPosition() == last_pos_)
    return false;
  last_type_ = int(t);
  last_stamp_ = me->timestamp();
  last_pos_ = me->globalPosition();
  if (on_touch) on_touch();
  // Qt sends a double click in place of the second press, so it has to start tracking as well.
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
    stop_glide();  // any press stops a fling
    if (me->button() == Qt::LeftButton) press(w, me->globalPosition());
  } else if (t == QEvent::MouseMove) {
    if (me->buttons() & Qt::LeftButton) move(me->globalPosition());
  } else if (me->button() == Qt::LeftButton) {
    release();
  }
  return false;
}

void TouchScroll::press(QWidget* w, QPointF global) {
  tracking_ = dragging_ = false;
  if (keeps_own_drag(w)) return;
  QAbstractScrollArea* sa = scroller_of(w);
  if (!sa) return;
  scroller_ = sa;
  button_ = nullptr;
  for (QWidget* p = w; p && p != sa->viewport(); p = p->parentWidget())
    if (auto* b = qobject_cast<QAbstractButton*>(p)) {
      button_ = b;
      break;
    }
  tracking_ = true;
  from_ = global;
  last_y_ = global.y();
  scroll_from_ = sa->verticalScrollBar()->value();
  drag_v_ = 0.0;
  drag_t_ = env().monotonic_ms();
}

void TouchScroll::move(QPointF global) {
  if (!tracking_ || !scroller_) return;
  const QPointF d = global - from_;
  if (!dragging_) {
    if (std::hypot(d.x(), d.y()) <= DRAG_SLOP) return;
    dragging_ = true;
    TapTracker::cancel_all();  // a scroll took this press: no surface under it may tap
    if (button_) {
      // A disabled button cannot act on the release; its state comes back afterwards.
      was_disabled_ = !button_->isEnabled();
      button_->setEnabled(false);
    }
  }
  const long long now = env().monotonic_ms();
  const double dt = std::max(0.001, static_cast<double>(now - drag_t_) / 1000.0);
  // Half old speed, half new, with the sign turned so that a finger moving up is positive. From 0,
  // a step of 8 px up in 16 ms is 500 px/s and gives 250. Motion inside the slop returns earlier,
  // so the first step is measured from the press.
  drag_v_ = (drag_v_ + (-(global.y() - last_y_) / dt)) / 2.0;
  drag_t_ = now;
  last_y_ = global.y();
  // Counts from the press position, not step by step, so rounding does not add up: 30 px down from
  // a value of 200 gives 170.
  scroller_->verticalScrollBar()->setValue(static_cast<int>(std::lround(scroll_from_ - d.y())));
}

void TouchScroll::release() {
  if (!tracking_) return;
  tracking_ = false;
  if (!dragging_) return;
  dragging_ = false;
  if (button_) {
    QPointer<QAbstractButton> b = button_;
    const bool was = was_disabled_;
    // The filter runs before the button sees this release, so enabling it now would let it click.
    // The zero timer waits until the event has been delivered.
    QTimer::singleShot(0, b, [b, was] {
      if (b) b->setEnabled(!was);
    });
    button_ = nullptr;
  }
  if (!scroller_) return;
  const long long now = env().monotonic_ms();
  if (now - drag_t_ >= FLING_WINDOW_MS || std::abs(drag_v_) <= FLING_SPEED) return;
  QScrollBar* bar = scroller_->verticalScrollBar();
  // At 500 px/s the glide covers 500 * 0.8 * 0.4 = 160 px, cut to the bar's range.
  const int target =
      std::clamp(bar->value() + static_cast<int>(drag_v_ * GLIDE_TIME * 0.4), bar->minimum(), bar->maximum());
  auto* anim = new QVariantAnimation(this);
  anim->setStartValue(bar->value());
  anim->setEndValue(target);
  anim->setDuration(static_cast<int>(GLIDE_TIME * 1000));
  anim->setEasingCurve(QEasingCurve::OutQuart);
  QPointer<QScrollBar> guard(bar);
  connect(anim, &QVariantAnimation::valueChanged, anim, [guard](const QVariant& v) {
    if (guard) guard->setValue(v.toInt());
  });
  glide_ = anim;
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void TouchScroll::stop_glide() {
  if (glide_) {
    glide_->stop();  // deletes itself when stopped
    glide_ = nullptr;
  }
}

}  // namespace tarrowen
