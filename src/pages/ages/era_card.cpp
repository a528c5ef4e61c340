/*
 * Shows the current age as a picture, a name and a row of fact chips. Each refresh builds the
 * wanted chip list and reduces it to two keys, one of icons with texts and one of icons alone.
 * These decide between leaving the chips, rewriting their texts and making them anew; forget
 * clears both keys and so forces the last.
 */
#include "pages/ages/era_card.hpp"

#include <QVBoxLayout>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/prestige.hpp"
#include "pages/ages/ages_words.hpp"
#include "scenes/art.hpp"
#include "scenes/era_art.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

EraCard::EraCard(QWidget* parent)
    : Panel(QStringLiteral("Card"), parent),
      art_(new EraArt),
      name_(Kit::label(QString(), 24)),
      chips_(Kit::chips({})) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(8);
  art_->setMinimumSize(0, 150);
  art_->setFixedHeight(150);
  art_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  col->addWidget(art_);
  col->addWidget(name_);
  col->addWidget(chips_);
}

void EraCard::refresh(const GameState& s) {
  const AgeRow& age = Eras::current(s);
  // The length is passed along, so the name needs no terminating zero.
  name_->setText(QString::fromUtf8(age.name.data(), static_cast<qsizetype>(age.name.size())));
  const std::string id(age.id);
  // The era is set only when it changes, while the calm setting below is passed on at each
  // refresh.
  if (art_->era() != id) art_->set_era(id);
  art_->set_calm(Art::calm(s));

  std::vector<Kit::ChipItem> items;
  items.emplace_back(QStringLiteral("%1 crown%2")
                         .arg(Kit::fmt(double(s.prestige_currency)), AgesWords::plural(s.prestige_currency)));
  items.emplace_back(QStringLiteral("Production x%1").arg(Prestige::multiplier(s), 0, 'f', 1));
  items.emplace_back(QStringLiteral("%1 this run").arg(Kit::fmt(s.run_max_gold)), QStringLiteral("gold"));
  if (s.colonies > 0)
    items.emplace_back(QStringLiteral("%1 colon%2")
                           .arg(s.colonies)
                           .arg(s.colonies == 1 ? QStringLiteral("y") : QStringLiteral("ies")));
  QString key, icons;
  for (const auto& c : items) {
    key += c.icon + QLatin1Char(':') + c.text + QLatin1Char('|');
    // The separator is added even for an empty icon, so a colony chip appearing changes this key
    // and leads to a rebuild.
    icons += c.icon + QLatin1Char('|');
  }
  if (key == facts_key_) return;
  facts_key_ = key;
  // The gold of the run grows all the time: the same chips take their new figures in place
  // rather than being made again, which would lay out and repaint the whole row.
  if (icons == icons_key_) {
    // The labels are matched to the items by position, which relies on each chip holding exactly
    // one label. If the counts differ, the row is rebuilt below.
    const QList<Label*> texts = chips_->findChildren<Label*>();
    if (texts.size() == static_cast<qsizetype>(items.size())) {
      for (size_t i = 0; i < items.size(); ++i) texts[static_cast<qsizetype>(i)]->setText(items[i].text);
      return;
    }
  }
  icons_key_ = icons;
  Kit::set_chips(chips_, items);
}

}  // namespace tarrowen
