/*
 * Shows one live toast at a time near the bottom of its host and animates its coming and going.
 * show replaces the live card, places the new one and starts its entrance and its timer; a press
 * or the timer then leads to out. live_ is the card that relayout and follow_floor may move, and a
 * leaving card is no longer live. The animation callbacks hold guarded pointers, since a card may
 * be deleted before they run.
 */
#include "shell/toast_card.hpp"

#include <algorithm>

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <memory>

#include "shell/flying_effects.hpp"
#include "ui/kit.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

ToastCard::ToastCard(const QString& body, QWidget* parent) : Panel(QStringLiteral("Card"), parent) {
  setObjectName(QStringLiteral("toast"));
  setAccessibleName(body);
  row_ = new QHBoxLayout(this);
  row_->setSpacing(12);
  auto* bar = new RoundedFill([] { return UiTheme::P.accent; }, 2.0);
  bar->setFixedWidth(4);
  row_->addWidget(bar);
  auto* col = new QVBoxLayout();
  col->setSpacing(2);
  text_ = Kit::para(body, 15);
  text_->setObjectName(QStringLiteral("toast_text"));
  text_->setMinimumWidth(TEXT_MIN_WIDTH);
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  col->addWidget(text_);
  Label* hint = Kit::label(QStringLiteral("Tap to close"), 12, true);
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  col->addWidget(hint);
  row_->addLayout(col, 1);
}

// given_min_ is the width last set here, so a different minimum on the label was set from outside
// and becomes the new wish. With a wish of 240 and 50 of overhead, a card 250 wide gives the text
// 200, and one 400 wide gives it 240 again.
void ToastCard::fit_width(int w) {
  if (text_->minimumWidth() != given_min_) wanted_min_ = text_->minimumWidth();
  // What the row holds beside the text column: margins, the accent bar, a star, their gaps.
  const QMargins m = row_->contentsMargins();
  int overhead = m.left() + m.right();
  for (int i = 0; i < row_->count(); ++i) {
    QLayoutItem* item = row_->itemAt(i);
    // The text's own column is skipped; each other item adds its width and one gap.
    if (item->layout() && item->layout()->indexOf(text_) >= 0) continue;
    overhead += item->minimumSize().width() + row_->spacing();
  }
  given_min_ = std::max(0, std::min(wanted_min_, w - overhead));
  text_->setMinimumWidth(given_min_);
}

// Accepting the press keeps it from passing on to the parent widget.
void ToastCard::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (leaving_ || !on_press) return;
  // A copy is called, so the running function survives even if on_press is replaced or the card
  // goes away meanwhile.
  auto f = on_press;
  f();
}

void ToastCard::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

Toasts::Toasts(QWidget* host, QWidget* below, std::function<double()> safe_bottom)
    : host_(host), below_(below), safe_bottom_(std::move(safe_bottom)) {}

// Without a floor function INT_MAX lets the other limit in place win.
int Toasts::floor_now() const { return floor ? floor() : INT_MAX; }

// y grows downward, so the smaller value is the higher edge: the card stays above both the safe
// area and the floor. For the live card dy and the floor are remembered, so relayout can repeat
// the placing in mid-slide.
void Toasts::place(ToastCard* card, double dy) {
  const int w = std::max(0, host_->width() - 2 * SIDE);
  card->fit_width(w);
  const int h = card->hasHeightForWidth() ? card->heightForWidth(w) : card->sizeHint().height();
  const int lowest = floor_now();
  const int bottom =
      std::min(host_->height() - LIFT - static_cast<int>(safe_bottom_ ? safe_bottom_() : 0.0), lowest);
  card->setGeometry(SIDE, bottom - h + static_cast<int>(std::lround(dy)), w, h);
  if (card == live_) {
    live_dy_ = dy;
    placed_floor_ = lowest;
  }
}

void Toasts::relayout() {
  if (live_) place(live_, live_dy_);
}

void Toasts::follow_floor() {
  if (live_ && floor_now() != placed_floor_) relayout();
}

ToastCard* Toasts::show(const QString& text) {
  // The old card goes at once, without an exit. Marking it as leaving first turns its pending
  // timer and slide steps into no-ops.
  if (live_) {
    ToastCard* old = live_;
    live_ = nullptr;
    old->set_leaving();
    old->hide();
    old->deleteLater();
  }
  auto* card = new ToastCard(text, host_);
  live_ = card;
  QPointer<ToastCard> guard(card);
  card->on_press = [this, guard] {
    if (guard) out(guard);
  };
  const bool slide = !UiTheme::display().reduce_motion;
  place(card, slide ? SLIDE_IN : 0.0);
  if (below_) card->stackUnder(below_);
  card->show();
  // The rest starts once the entrance has ended: the slide (0.22 s) or the fade, whichever is longer.
  const double in = slide ? std::max(0.22, Kit::MOTION.fade) : Kit::MOTION.fade;
  // While it slides, it slides as its still picture, fully opaque once the fade
  // has ended; the card itself is drawn again once both are over.
  auto running = std::make_shared<int>(slide ? 2 : 1);
  // Fade and slide share this counter, and only the last to end restores full opacity. With a
  // slide the fade therefore stops at 0.999, just short of 1.
  auto settle = [guard, running] {
    if (--*running == 0 && guard && !guard->leaving()) Tween::set_opacity(guard, 1.0);
  };
  Tween::fade_still(card, 0.0, slide ? 0.999 : 1.0, Kit::MOTION.fade, QEasingCurve::Linear, settle);
  if (slide)
    Tween::number(
        card, SLIDE_IN, 0.0, 0.22, QEasingCurve::OutCubic,
        [this, guard](double y) {
          if (guard && !guard->leaving()) place(guard, y);
        },
        settle);
  // The card is the timer's context, so the call is dropped if the card is deleted first.
  QTimer::singleShot(static_cast<int>(std::lround((in + REST) * 1000.0)), card, [this, guard] {
    if (guard) out(guard);
  });
  return card;
}

// Runs once for each card: a timer firing after a press finds it already leaving.
void Toasts::out(ToastCard* card) {
  if (!card || card->leaving()) return;
  card->set_leaving();
  if (live_ == card) live_ = nullptr;
  card->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  QPointer<ToastCard> guard(card);
  // Starting from the current opacity avoids a jump when the card is pressed during its entrance.
  Tween::fade_still(card, Tween::opacity(card), 0.0, Kit::MOTION.fade, QEasingCurve::InCubic, [guard] {
    if (guard) guard->deleteLater();
  });
  // Reduced motion keeps the fade and drops only the slide.
  if (UiTheme::display().reduce_motion) return;
  const int y0 = card->y();
  Tween::number(card, 0.0, SLIDE_OUT, Kit::MOTION.fade, QEasingCurve::InCubic, [guard, y0](double dy) {
    if (guard) guard->move(guard->x(), y0 + static_cast<int>(std::lround(dy)));
  });
}

}  // namespace tarrowen
