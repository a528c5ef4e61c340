/*
 * Shows up to three daily requests and the festival, each with a progress bar and a reward button,
 * and pays out what is claimed. The constructor builds every row once, and update_daily() then
 * refreshes them in place from the state's daily record. claim() and claim_festival() change the
 * game state through Daily, and only on success play the effects, save and call update_daily() so
 * the card shows the result at once. Code that reads a request by index must first check it
 * against task_count(), since target() does no check of its own.
 */
#include "pages/village/requests_card.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/daily.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/perks.hpp"
#include "pages/hud.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

const QString HELP_TITLE = QStringLiteral("Today's requests");

QString help_text() {
  // The amounts come from the same constants the card uses. Each arg() call fills the lowest
  // marker left, so the order of the two calls matters.
  return QStringLiteral(
             "Three small goals every day, each worth %1 Amber. Fill the bar, then tap the reward to claim "
             "it. "
             "New requests arrive at midnight, your own time, and a finished request you forgot to claim "
             "still "
             "pays then.\r\n\r\n"
             "The festival below is one bigger goal with no deadline: it pays %2 Amber, and a new one "
             "arrives "
             "with the next day's requests. Nothing is lost by taking a break.")
      .arg(Daily::GEMS_EACH)
      .arg(Daily::FESTIVAL_GEMS);
}

// The request entries the record really holds: a record loaded incomplete
// (a festival alone, fewer than three tasks) is never read past its list.
int task_count(const GameState& s) {
  // Counts from the front and stops at the first entry that is not an object, so every index below
  // the result can be read. Two objects followed by a number give 2, and a longer list is cut to
  // the three rows the card has.
  const Json* tasks = Daily::tasks(s);
  if (!tasks) return 0;
  int n = 0;
  for (size_t i = 0; i < std::min<size_t>(3, tasks->size()); ++i, ++n)
    if (!(*tasks)[i].is_object()) break;
  return n;
}

// A missing or short claims list counts as not claimed, so a partial record leaves the request
// open.
bool claimed(const GameState& s, int i) {
  const Json* c = Daily::claims(s);
  return c && i < int(c->size()) && Js::as_flag((*c)[size_t(i)]);
}

// Dereferences the task list unchecked: call it only with i below task_count(). A request without
// "n" yields 0, which callers must not divide by.
int64_t target(const GameState& s, int i) { return Js::whole((*Daily::tasks(s))[size_t(i)], "n", 0); }

// A row of text and bar on the left, the reward button on the right.
QWidget* reward_row(Label*& label, ThinBar*& bar, Button*& btn) {
  // The row comes back without a parent and is owned once the caller adds it to a layout. Label,
  // bar and button go out through the reference parameters, so the caller can update them later.
  auto* row = new QWidget();
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  auto* left = new QVBoxLayout();
  left->setSpacing(4);
  label = Kit::para(QString(), 14);
  bar = new ThinBar(6);
  // Centred by stretches, not by alignment, so a wrapped text keeps its height.
  left->addStretch(1);
  left->addWidget(label);
  left->addWidget(bar);
  left->addStretch(1);
  h->addLayout(left, 1);
  btn = Kit::button(QString(), QStringLiteral("RewardButton"));
  btn->setMinimumWidth(96);
  btn->set_one_line(true);
  QFont f = btn->font();
  // Pixel sizes are whole numbers, so the scaled size is rounded: a text scale of 1.25 gives 17.5
  // and so 18.
  f.setPixelSize(int(std::lround(14 * UiTheme::display().text_scale)));
  btn->setFont(f);
  h->addWidget(btn, 0, Qt::AlignVCenter);
  return row;
}

}  // namespace

Bunting::Bunting(QWidget* parent) : QWidget(parent) {
  setFixedHeight(12);
  // Decoration only: mouse events pass through to what lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bunting::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = width();
  QColor line = UiTheme::P.text;
  line.setAlphaF(0.25f);
  p.setPen(QPen(line, 1));
  p.drawLine(QPointF(0, 2), QPointF(w, 2));
  const QColor accent = UiTheme::P.accent;
  const QColor cols[3] = {accent, UiTheme::pastel(accent), UiTheme::P.accent_light};
  p.setPen(Qt::NoPen);
  // One flag per full 16 pixels, each 10 wide and centred in its slot. A width of 100 gives 6
  // flags with centres from 8 to 88, and the remainder at the right shows only the line. The tips
  // at 11 fit the fixed height of 12.
  const int n = int(w / 16);
  for (int k = 0; k < n; ++k) {
    const double x = 8 + 16.0 * k;
    QPainterPath tri;
    tri.moveTo(x - 5, 2);
    tri.lineTo(x + 5, 2);
    tri.lineTo(x, 11);
    tri.closeSubpath();
    p.fillPath(tri, cols[k % 3]);
  }
}

RequestsCard::RequestsCard(GameManager& gm, Hud* hud, QWidget* parent)
    : Panel(QStringLiteral("Card"), parent), gm_(gm), hud_(hud) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(6);
  col->addWidget(Kit::kicker_info(HELP_TITLE, HELP_TITLE, Kit::InfoBody(&help_text)));
  daily_when_ = Kit::label(QString(), 13, true);
  col->addWidget(daily_when_);
  for (int i = 0; i < 3; ++i) {
    // The divider sits inside the request's own box, so hiding the box in update_daily() removes
    // both together.
    auto* box = new QWidget();
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    if (i > 0) v->addWidget(Kit::divider());
    RowWidgets& r = daily_rows_[size_t(i)];
    v->addWidget(reward_row(r.label, r.bar, r.btn));
    // `i` is captured by value, because the loop variable is gone by the time a click arrives.
    connect(r.btn, &QAbstractButton::clicked, this, [this, i] { claim(i); });
    row_box_[i] = box;
    col->addWidget(box);
  }
  col->addWidget(Kit::divider());
  bunting_ = new Bunting();
  col->addWidget(bunting_);
  col->addWidget(reward_row(fest_label_, fest_bar_, fest_btn_));
  fest_label_->set_fixed_colour(UiTheme::readable(UiTheme::P.accent_light, UiTheme::P.panel));
  connect(fest_btn_, &QAbstractButton::clicked, this, [this] { claim_festival(); });
}

void RequestsCard::set_reward(Button* b, const QString& text, const QString& spoken, bool enabled,
                              bool icon) {
  // Text and spoken name are written only when they differ, which spares repeated layout work and
  // screen reader notices on refreshes that change nothing.
  if (b->text() != text) b->setText(text);
  if (b->accessibleName() != spoken) b->setAccessibleName(spoken);
  b->setEnabled(enabled);
  const bool has = !b->icon().isNull();
  // The icon is added only when the button has none, so repeated refreshes do not tag it again,
  // and it is removed once the reward is claimed.
  if (icon && !has) Icons::tag(b, QStringLiteral("gems"), 18);
  if (!icon && has) b->setIcon(QIcon());
}

void RequestsCard::update_daily(const GameState& s, double now) {
  // Without a daily record the card keeps whatever it showed before.
  if (s.daily.empty()) return;
  const int tasks = task_count(s);
  int claimed_n = 0;
  for (int i = 0; i < tasks; ++i) claimed_n += claimed(s, i) ? 1 : 0;
  // Packs the minute and the number of claims into one number; at most 3 claims fit below the
  // factor 4, so no two pairs collide. At 600 seconds with one claim the key is 41, a second claim
  // makes it 42, and the next minute with one claim is 45. The line is thus rebuilt on a new
  // minute or a new claim.
  const int64_t key = int64_t(std::floor(now / 60)) * 4 + claimed_n;
  if (key != when_min_) {
    when_min_ = key;
    daily_when_->setText(qs(Daily::refresh_line(s, now)));
  }
  // The "favour" perk raises the reward shown on each request by one; the festival's amount below
  // is not affected.
  const int gems = Daily::GEMS_EACH + (Perks::has(s, "favour") ? 1 : 0);
  for (int i = 0; i < 3; ++i) {
    const bool there = i < tasks;
    row_box_[i]->setVisible(there);
    if (!there) continue;
    RowWidgets& r = daily_rows_[size_t(i)];
    const int64_t n = target(s, i);
    // Rounded down and held between 0 and the target: 4.9 of 5 reads 4, so the row does not look
    // finished early, and 7.9 of 5 reads 5.
    const double p = std::min(std::floor(std::max(0.0, Daily::progress(s, i))), double(n));
    const QString text =
        QStringLiteral("%1  (%2/%3)").arg(qs(Daily::text(s, i)), Kit::fmt(p), Kit::fmt(double(n)));
    if (r.label->text() != text) r.label->setText(text);
    const QString task = qs(Daily::text(s, i));
    const QString spoken = QStringLiteral("%1 progress").arg(task);
    if (r.bar->accessibleName() != spoken) r.bar->setAccessibleName(spoken);  // a set tells screen readers
    if (claimed(s, i)) {
      r.bar->set_value(1);
      r.bar->hide();
      set_reward(r.btn, QStringLiteral("Done"), QStringLiteral("Done: %1").arg(task), false, false);
    } else {
      // The divisor is at least 1, so a target of 0 does not divide by zero.
      r.bar->set_value(p / std::max<double>(1, double(n)));
      r.bar->show();
      // Whether the reward can be claimed is Daily's decision, not drawn from the rounded figure
      // in the text.
      const bool done = Daily::done(s, i);
      set_reward(
          r.btn, (done ? QStringLiteral("Claim +%1") : QStringLiteral("+%1")).arg(gems),
          (done ? QStringLiteral("Claim %1 Amber for %2") : QStringLiteral("%1 Amber for %2, not done yet"))
              .arg(gems)
              .arg(task),
          done, true);
    }
  }

  // No festival entry is shown as one already finished: the row shrinks to a single sentence. The
  // show() calls further down bring its parts back when a new festival arrives.
  if (!Daily::festival(s)) {
    fest_bar_->hide();
    fest_btn_->hide();
    bunting_->hide();
    const QString t = QStringLiteral("Festival done. The next one comes with tomorrow's requests.");
    if (fest_label_->text() != t) fest_label_->setText(t);
    return;
  }
  fest_bar_->show();
  fest_btn_->show();
  bunting_->show();
  const Json f = *Daily::festival(s);
  const double n = std::floor(std::max(0.0, Js::num(f, "n", 0.0)));
  const double fp = std::min(std::floor(std::max(0.0, Daily::festival_progress(s))), n);
  const QString t = QStringLiteral("%1: %2 %3 (%4/%5)")
                        .arg(qs(Js::text(f, "name")), Kit::fmt(n),
                             qs(Eras::label(s, "resources", Js::text(f, "res"))), Kit::fmt(fp), Kit::fmt(n));
  if (fest_label_->text() != t) fest_label_->setText(t);
  const QString festival = qs(Js::text(f, "name"));
  fest_bar_->setAccessibleName(QStringLiteral("%1 progress").arg(festival));
  fest_bar_->set_value(fp / std::max(1.0, n));
  // Unlike the requests, readiness here comes from the rounded figures on display: 250.7 of 300
  // counts as 250, fills five sixths of the bar and leaves the button disabled.
  const bool ready = fp >= n;
  set_reward(
      fest_btn_, (ready ? QStringLiteral("Claim +%1") : QStringLiteral("+%1")).arg(Daily::FESTIVAL_GEMS),
      (ready ? QStringLiteral("Claim %1 Amber for %2") : QStringLiteral("%1 Amber for %2, not done yet"))
          .arg(Daily::FESTIVAL_GEMS)
          .arg(festival),
      ready, true);
}

void RequestsCard::claim(int i) {
  GameState& s = gm_.state;
  // Guards against a click on a row whose request is no longer in the record.
  if (i >= task_count(s)) return;
  // Taken before the claim, so the difference afterwards is what was really paid, including any
  // extra, and the flying gems match it.
  const int64_t before = s.gems;
  if (!Daily::claim(s, i)) return;
  Sound::play("collect");
  Button* b = daily_rows_[size_t(i)].btn;
  Kit::pop(b);
  gems_to_header(b, int(s.gems - before));
  // Saved only after a successful claim, so the payment and the claimed mark are stored together.
  gm_.save();
  update_daily(gm_.state, std::floor(env().unix_time()));
}

void RequestsCard::claim_festival() {
  GameState& s = gm_.state;
  // A refused claim ends here, with no sound, animation or save.
  if (!Daily::claim_festival(s)) return;
  Sound::play("era");
  Kit::pop(fest_btn_);
  gems_to_header(fest_btn_, Daily::FESTIVAL_GEMS);
  gm_.save();
  update_daily(gm_.state, std::floor(env().unix_time()));
}

void RequestsCard::gems_to_header(QWidget* from, int n) {
  // The card can work without a header; the reward is already booked by now, and only the
  // animation is skipped.
  if (!hud_ || n <= 0) return;
  // The callback captures the header pointer and not `this`, so it does not depend on the card
  // still existing when the gems land. The header itself must outlive the flight.
  Hud* hud = hud_;
  hud_->fly(QStringLiteral("gems"), from->mapToGlobal(QPointF(from->width() / 2.0, from->height() / 2.0)),
            hud_->header_point("gems"), n, [hud] {
              if (QWidget* l = hud->header_label("gems")) Kit::pop(l);
            });
}

}  // namespace tarrowen
