/*
 * Shows the achievements that Achievements::closest picks, or a single trophy hall line when it
 * returns none. On each refresh two strings are compared with those of the last build or update:
 * ids with stepped progress decide whether there is anything to do, and ids alone decide between
 * writing into the kept rows and rebuilding them. Both ways end in fill, so a row's texts and bar
 * are set in one place.
 */
#include "pages/ages/achievements_card.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/achievements.hpp"
#include "pages/ages/ages_words.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/thin_bar.hpp"

namespace tarrowen {

using AgesWords::qs;

AchievementsCard::AchievementsCard(QWidget* parent)
    : Panel(QStringLiteral("Card"), parent),
      box_(Kit::vbox(10)),
      see_all_(Kit::button(QStringLiteral("See all achievements"))) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(8);
  col->addWidget(Kit::kicker(QStringLiteral("Achievements")));
  col->addWidget(box_);
  see_all_->set_min_height(48);
  connect(see_all_, &QPushButton::clicked, this, [] { Sound::play("click"); });
  col->addWidget(see_all_);
}

void AchievementsCard::refresh(const GameState& s) {
  const std::vector<Achievements::AchievementRow> near = Achievements::closest(s, 2);
  QString key, ids;
  for (const auto& a : near) {
    const QString id = QString::fromUtf8(a.id.data(), static_cast<qsizetype>(a.id.size()));
    // Progress enters the key in steps of half a percent: 0.254 gives floor(50.8) = 50, so a move
    // to 0.2549 changes nothing on screen, while 0.256 gives 51 and updates the rows.
    key += QStringLiteral("%1:%2,").arg(id).arg(
        static_cast<long long>(std::floor(Achievements::progress(s, a) * 200.0)));
    ids += id + QLatin1Char(',');
  }
  // With nothing left to earn the key is empty, just like a fresh key_, so it is built_ that lets
  // the first call through.
  if (built_ && key == key_) return;
  key_ = key;
  // The same achievements as shown: their rows take the new progress in place.
  if (built_ && !near.empty() && ids == ids_ && rows_.size() == near.size()) {
    for (size_t i = 0; i < near.size(); ++i) fill(rows_[i], s, near[i]);
    return;
  }
  built_ = true;
  ids_ = ids;
  // The rows hold plain pointers to the widgets deleted below, so they must go too.
  rows_.clear();
  QLayout* lay = box_->layout();
  while (QLayoutItem* item = lay->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (near.empty()) {
    // The bonus is a factor: 1.07 shows as 7, and rounding keeps a product a hair under 7 from
    // showing as 6.
    const auto pct = static_cast<long long>(std::llround((Achievements::bonus(s) - 1.0) * 100.0));
    box_->add(
        Kit::para(QStringLiteral("Every achievement so far is yours. Trophy hall: +%1% production.").arg(pct),
                  14, true));
    return;
  }
  for (const auto& a : near) {
    Row r;
    tarrowen::Box* row = Kit::vbox(3);
    tarrowen::Box* head = Kit::hbox(8);
    r.name = Kit::para(QString(), 16);
    head->add(new Steady(r.name), 1);
    r.figure = Kit::label(QString(), 14);
    r.figure_box = new Steady(r.figure);
    head->add(r.figure_box, 0, Qt::AlignRight | Qt::AlignTop);
    row->add(head);
    r.desc = Kit::para(QString(), 13, true);
    row->add(new Steady(r.desc));
    r.bar = new ThinBar(8);
    row->add(r.bar);
    fill(r, s, a);
    box_->add(row);
    rows_.push_back(r);
  }
}

void AchievementsCard::fill(const Row& r, const GameState& s, const Achievements::AchievementRow& a) {
  r.name->setText(qs(Achievements::masked(s, a, a.name)));
  // Capped at the need, so 53 against 50 reads "50 / 50".
  const double v = std::min(Achievements::value(s, a.id), a.need);
  const bool age = a.id.starts_with("age_");
  const double shift = age ? 1.0 : 0.0;  // ages count from one: the Stone Age is age 1
  r.figure->setText(QStringLiteral("%1 / %2").arg(Kit::fmt(v + shift), Kit::fmt(a.need + shift)));
  r.desc->setText(QStringLiteral("%1 Reward: %2 Amber, +1%.")
                      .arg(qs(Achievements::masked(s, a, Achievements::describe(s, a))))
                      .arg(a.amber));
  r.bar->set_value(Achievements::progress(s, a));
}

}  // namespace tarrowen
