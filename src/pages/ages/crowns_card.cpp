/*
 * Turns the prestige figures into a decision for the player: play on, reset the run, or advance.
 * The constructor lays out the widgets once, and refresh derives their texts and visibility from
 * the state it is given. The advice begun in the reset step may be extended in the advance step,
 * so it reaches its label only after both. The two buttons share press, which opens the
 * AdvanceSheet and hands it a callback leading to on_change.
 */
#include "pages/ages/crowns_card.hpp"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/prestige.hpp"
#include "pages/ages/advance_sheet.hpp"
#include "pages/ages/ages_words.hpp"
#include "pages/ages/charter_list.hpp"
#include "pages/hud.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/thin_bar.hpp"

namespace tarrowen {

using AgesWords::qs;

CrownsCard::CrownsCard(GameManager& gm, Hud& hud, QWidget* parent)
    : Panel(QStringLiteral("Card"), parent),
      gm_(gm),
      hud_(hud),
      charter_(new CharterList),
      crowns_(Kit::para(QString(), 15)),
      bar_(new ThinBar(10)),
      adv_(Kit::button(QString(), QStringLiteral("SpendButton"))),
      adv_note_(Kit::para(QString(), 14, true)),
      reset_info_(Kit::para(QString(), 14, true)),
      btn_(Kit::button(QString(), QStringLiteral("SpendButton"))) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(8);
  // The lambda holds the manager rather than a copy of the state, so the rules text is worked out
  // from the state at the time it is called.
  GameManager* g = &gm_;
  col->addWidget(Kit::kicker_info(
      QStringLiteral("Crowns and ages"), QStringLiteral("Crowns"),
      Kit::InfoBody(std::function<QString()>([g] { return qs(Prestige::rules_text(g->state)); }))));
  col->addWidget(charter_);
  // The crowns and gold in these texts move all the time while their sizes mostly stay:
  // each sits in a holder that lays the page out again only when its size changes.
  // The buttons stay as they are: they grow taller for a text that wraps.
  crowns_box_ = new Steady(crowns_);
  col->addWidget(crowns_box_);
  col->addWidget(bar_);
  adv_->set_min_height(56);
  btn_->set_min_height(56);
  col->addWidget(adv_);
  adv_note_box_ = new Steady(adv_note_);
  col->addWidget(adv_note_box_);
  col->addWidget(Kit::divider());
  col->addWidget(new Steady(reset_info_));
  col->addWidget(btn_);
  // True asks for an advance, false for a plain reset; the sheet is told which.
  connect(adv_, &QPushButton::clicked, this, [this] { press(true); });
  connect(btn_, &QPushButton::clicked, this, [this] { press(false); });
}

void CrownsCard::press(bool advancing) {
  Sound::play("click");
  // The sheet opens after this press, so the button that asked is never replaced under it.
  QTimer::singleShot(0, this, [this, advancing] {
    // The timer is dropped if the card dies before it fires, but the sheet's callback may run
    // later still. The guarded pointer turns null when the card is gone, and the callback then
    // does nothing.
    QPointer<CrownsCard> self(this);
    AdvanceSheet::open(gm_, hud_, advancing, [self] {
      if (self && self->on_change) self->on_change();
    });
  });
}

void CrownsCard::refresh(const GameState& s) {
  const int64_t gain = Prestige::pending_gain(s);
  const int64_t held = s.prestige_currency;
  const int64_t need = Prestige::crowns_needed(s);
  // Crowns this run would claim count toward the ticket before they are claimed, so an advance
  // needs no reset first.
  const int64_t have = held + gain;
  const bool wasted = Prestige::reset_is_wasted(s);
  const QString gold = qs(Eras::label(s, "resources", "gold"));
  const QString next = AgesWords::goal(s);
  const std::vector<std::string> missing = Prestige::missing_buildings(s);

  // 1. Reset button: shown exactly while a reset would claim something.
  btn_->setEnabled(gain > 0);
  btn_->setVisible(gain > 0);
  // A gain of 1 reads "Reset run (+1 crown)"; a wasted reset of 3 reads "Reset anyway (+3
  // crowns)".
  if (gain > 0)
    btn_->setText(QStringLiteral("Reset %1(+%2 crown%3)")
                      .arg(wasted ? QStringLiteral("anyway ") : QStringLiteral("run "))
                      .arg(gain)
                      .arg(AgesWords::plural(gain)));

  // 2. Reset advice.
  QString advice;
  // Tested before the gain, because a wasted reset may still have crowns to claim and should not
  // be recommended for them.
  if (wasted) {
    advice = QStringLiteral(
                 "No need to reset: you already have the crowns for %1. %2; advancing claims this run's "
                 "crowns too.")
                 .arg(next, missing.empty() ? QStringLiteral("Advance now")
                                            : QStringLiteral("Build the missing buildings and advance"));
  } else if (gain > 0) {
    const double now = Prestige::multiplier(s);
    const double after = Prestige::multiplier_with(s, held + gain);
    // The single-value calls fill %1 to %4 in turn; the last call fills %5 to %7 together, so a
    // percent sign in one of its values is not taken for a placeholder.
    advice = QStringLiteral("Reset now: +%1 crown%2, x%3 to x%4 (%5 faster). Next crown at %6 %7.")
                 .arg(gain)
                 .arg(AgesWords::plural(gain))
                 .arg(now, 0, 'f', 2)
                 .arg(after, 0, 'f', 2)
                 .arg(AgesWords::faster(now, after), Kit::fmt(Prestige::gold_for_next_crown(s, gain)), gold);
    // A reset is called worthwhile from a quarter of the crowns held, rounded up and at least 1.
    // Holding 10 gives 3, so a gain of 2 adds the hint to wait for +3; holding none gives 1, so
    // any gain passes.
    const auto worth = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(double(held) * 0.25)));
    if (gain < worth) advice += QStringLiteral(" Best to wait for +%1.").arg(worth);
  } else {
    advice = QStringLiteral("Your %1 crown comes at %2 %3 earned this run.")
                 .arg(held == 0 ? QStringLiteral("first") : QStringLiteral("next"),
                      Kit::fmt(Prestige::gold_for_next_crown(s, 0)), gold);
  }

  // 3. Crowns line and bar, only while the ticket asks for crowns.
  crowns_box_->setVisible(need > 0);
  bar_->setVisible(need > 0);
  // With no crowns asked for, the line and bar keep their old contents while hidden.
  if (need > 0) {
    crowns_->setText(qs(Prestige::crowns_text(s)));
    // Holding 2 with 1 pending against a need of 4 fills the bar to 0.75; a surplus stops at 1.
    bar_->set_value(std::clamp(double(have) / double(std::max<int64_t>(1, need)), 0.0, 1.0));
  }

  // 4. The charter.
  charter_->refresh(s);

  // 5. The advance button.
  QString adv;
  bool ready = false;
  // The checks run from buildings to charter to crowns, and only the first unmet one is named. The
  // button is ready only when all three pass.
  if (!missing.empty()) {
    adv = missing.size() == 1
              ? QStringLiteral("Build a %1 to reach %2")
                    .arg(qs(Eras::label(s, "buildings", missing.front())), next)
              : QStringLiteral("Build %1 more buildings to reach %2").arg(missing.size()).arg(next);
  } else if (!Prestige::charter_done(s)) {
    adv = QStringLiteral("Finish the charter above to reach %1").arg(next);
  } else if (have < need) {
    // With 12 needed, 7 held and 3 pending, 2 are still missing.
    const int64_t short_by = need - have;
    adv = QStringLiteral("%1 more crown%2 to %3")
              .arg(Kit::fmt(double(short_by)), AgesWords::plural(short_by),
                   Prestige::is_last_age(s) ? QStringLiteral("found ") + qs(Prestige::next_goal(s))
                                            : QStringLiteral("advance"));
    advice += QStringLiteral(" %1: one run reaching %2 %3 gets you there.")
                  .arg(AgesWords::capital_first(next), Kit::fmt(Prestige::gold_for_advance(s)), gold);
  } else {
    ready = true;
    adv = Prestige::is_last_age(s) ? QStringLiteral("Found %1").arg(qs(Prestige::next_goal(s)))
                                   : QStringLiteral("Advance to %1").arg(next);
  }
  reset_info_->setText(advice);
  adv_->setText(adv);
  adv_->setEnabled(ready);

  // 6. Either the button or, in its place, the note that says what is missing.
  adv_->setVisible(ready);
  adv_note_box_->setVisible(!ready);
  if (!ready) adv_note_->setText(adv);
}

}  // namespace tarrowen
