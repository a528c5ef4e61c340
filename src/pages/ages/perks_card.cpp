#include "pages/ages/perks_card.hpp"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/perks.hpp"
#include "core/prestige.hpp"
#include "pages/ages/ages_words.hpp"
#include "ui/info_texts.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"

namespace tarrowen {

using AgesWords::qs;

namespace {
const QString CHOOSE = QStringLiteral("Choose");
}  // namespace

ChooseButton::ChooseButton(QWidget* parent) : Button(CHOOSE, QString(), parent), disarm_(new QTimer(this)) {
  // A coarse timer may run out up to 5 % early or late, leaving "Tap again" on a button
  // whose window has closed (or "Choose" on one still open): this one is exact, and it
  // asks the clock before it disarms.
  disarm_->setSingleShot(true);
  disarm_->setTimerType(Qt::PreciseTimer);
  connect(disarm_, &QTimer::timeout, this, [this] {
    const int64_t now = env().monotonic_ms();
    settle(now);
    if (deadline_ != 0 && now <= deadline_) wake_at_deadline(now);
  });
}

bool ChooseButton::tap(int64_t now_ms) {
  settle(now_ms);
  if (deadline_ != 0 && now_ms <= deadline_) return true;
  deadline_ = now_ms + ARM_MS;
  setText(QStringLiteral("Tap again"));
  wake_at_deadline(now_ms);
  return false;
}

void ChooseButton::wake_at_deadline(int64_t now_ms) {
  disarm_->start(static_cast<int>(std::clamp<int64_t>(deadline_ - now_ms + 1, 1, ARM_MS + 1)));
}

void ChooseButton::settle(int64_t now_ms) {
  if (deadline_ != 0 && now_ms > deadline_ && text() != CHOOSE) setText(CHOOSE);
}

PerksCard::PerksCard(GameManager& gm, QWidget* parent) : Panel(QStringLiteral("Card"), parent), gm_(gm) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(8);
}

void PerksCard::choose(int tier, int option, ChooseButton* b) {
  if (!b->tap(env().monotonic_ms())) return;
  if (!Perks::choose(gm_.state, tier, option)) return;
  Sound::play("build");
  gm_.save();
  // The refresh sees a new key and rebuilds the card; the pressed button is freed after this press.
  if (on_change) on_change();
}

void PerksCard::refresh(const GameState& s) {
  // The game's own clock settles an arming whose timer has not come round (a page that was away).
  const int64_t now = env().monotonic_ms();
  for (ChooseButton* b : buttons_) b->settle(now);
  const int tier = Perks::pending_tier(s);
  QString key = QString::number(tier) + QLatin1Char('|');
  for (size_t i = 0; i < s.perks.size(); ++i)
    key += (i ? QStringLiteral(",") : QString()) + QString::fromStdString(s.perks[i]);
  if (key == key_) return;
  key_ = key;
  buttons_.clear();
  auto* col = static_cast<QVBoxLayout*>(layout());
  while (QLayoutItem* item = col->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();  // a press may still be running in one of its buttons
    }
    delete item;
  }
  const Kit::InfoBody info(&InfoTexts::perks);
  if (tier >= 0) {
    col->addWidget(
        Kit::kicker_info(QStringLiteral("Choose a crown perk"), QStringLiteral("Crown perks"), info));
    col->addWidget(Kit::divider());
    const PerkPair& pair = Perks::options(tier);
    for (int k = 0; k < 2; ++k) {
      const PerkOption& o = pair[static_cast<size_t>(k)];
      Panel* inset = Kit::panel(QStringLiteral("Inset"));
      auto* row = new QHBoxLayout(inset);
      row->setSpacing(10);
      auto* words = new QVBoxLayout;
      words->setSpacing(2);
      words->addWidget(Kit::para(qs(o.name), 18));
      words->addWidget(Kit::para(qs(o.desc), 14, true));
      row->addLayout(words, 1);
      auto* b = new ChooseButton;
      b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
      b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Tap again")) + 36);
      row->addWidget(b, 0, Qt::AlignRight | Qt::AlignVCenter);
      connect(b, &QPushButton::clicked, this, [this, tier, k, b] { choose(tier, k, b); });
      buttons_.push_back(b);
      col->addWidget(inset);
    }
  } else {
    col->addWidget(Kit::kicker_info(QStringLiteral("Crown perks"), QStringLiteral("Crown perks"), info));
    const int64_t at = Perks::next_crowns(s);
    const QString later =
        Prestige::is_last_age(s) ? QStringLiteral("the next colony") : QStringLiteral("the next age");
    col->addWidget(Kit::para(at > 0 ? QStringLiteral("Next choice at %1 crowns or at %2.").arg(at).arg(later)
                                    : QStringLiteral("Next choice at %1.").arg(later),
                             14, true));
  }
  // The perks chosen so far, each looked up in its own tier (ids repeat across tiers).
  for (size_t i = 0; i < s.perks.size(); ++i) {
    const PerkPair& pair = Perks::options(static_cast<int>(i));
    for (const PerkOption& o : pair) {
      if (o.id != s.perks[i]) continue;
      col->addWidget(Kit::para(QStringLiteral("%1: %2").arg(qs(o.name), qs(o.desc)), 14, true));
      break;
    }
  }
}

}  // namespace tarrowen
