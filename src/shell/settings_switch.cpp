/*
 * Keeps the value and its picture apart: on_ changes at once, while t_ follows over the slide and
 * is what painting reads. The row asks for on_ through a callback, so it reports the new value
 * while the knob is still moving.
 */
#include "shell/settings_switch.hpp"

#include <QAbstractButton>
#include <QPainter>
#include <QVariantAnimation>

#include "ui/access.hpp"
#include "ui/colour.hpp"
#include "ui/kit.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

Switch::Switch(bool on, QWidget* parent) : QWidget(parent), t_(on ? 1.0 : 0.0), on_(on) {
  setMinimumSize(TRACK_W, TRACK_H);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Switch::serve(QAbstractButton* row) {
  row_ = row;
  // Guarded because the row may outlive the switch; it then reads as unchecked.
  QPointer<Switch> self(this);
  Access::show_checked(row, [self] { return self && self->on_; });
}

void Switch::set_on(bool on) {
  const bool changed = on != on_;
  on_ = on;
  // Announced after on_ is assigned, so a reader that asks at once gets the new value. Setting the
  // same value again announces nothing.
  if (changed && row_) Access::checked_changed(row_);
  const double to = on ? 1.0 : 0.0;
  // The new slide starts from the current t_, so a reversal midway does not jump.
  if (slide_) slide_->stop();
  if (UiTheme::display().reduce_motion) {
    t_ = to;
    update();
    return;
  }
  slide_ = Tween::number(this, t_, to, SLIDE, QEasingCurve::OutCubic, [this](double v) {
    t_ = v;
    update();
  });
}

void Switch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor text = UiTheme::P.text;
  const QColor accent = UiTheme::P.accent;
  const QRectF track(0.5, (height() - TRACK_H) / 2.0 + 0.5, TRACK_W - 1.0, TRACK_H - 1.0);
  const QColor fill = Colour::mix(Colour::at_alpha(text, 0.2), accent, t_);
  const QColor edge = Colour::at_alpha(text, 0.25 * (1.0 - t_));
  p.setPen(edge.alpha() > 0 ? QPen(edge, 1.0) : Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(track, TRACK_H / 2.0, TRACK_H / 2.0);
  // The knob travels from 15 px inside the left end to 15 px inside the right end.
  const double mid_y = height() / 2.0;
  // With a track 52 wide, x runs from 15 to 37; t_ = 0.5 gives 26.
  const double x = 15.0 + t_ * (TRACK_W - 30.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 46));
  p.drawEllipse(QPointF(x, mid_y + 1.0), KNOB_R, KNOB_R);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(x, mid_y), KNOB_R, KNOB_R);
}

}  // namespace tarrowen
