/*
 * Builds a row for each age once, with a label and an icon per resource, then keeps the rows
 * current from the game state. A refresh asks the Codex what each age has found, shows the rows up
 * to the current age, dims the icons still to be found and sums the finds for the headline. Rows
 * are matched to ages by position, so row i must always belong to Eras::ERAS[i].
 */
#include "pages/ages/codex_card.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/codex.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "pages/ages/ages_words.hpp"
#include "ui/icons.hpp"
#include "ui/info_texts.hpp"
#include "ui/kit.hpp"
#include "ui/tween.hpp"

namespace tarrowen {

using AgesWords::qs;

CodexCard::CodexCard(QWidget* parent)
    : Panel(QStringLiteral("Card"), parent),
      sub_(Kit::para(QString(), 16)),
      how_(Kit::para(QString(), 13, true)),
      more_(Kit::label(QString(), 14, true)) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(6);
  col->addWidget(Kit::kicker_info(QStringLiteral("Discoveries"), QStringLiteral("Codex of discoveries"),
                                  Kit::InfoBody(&InfoTexts::codex)));
  // The figures change while the sizes mostly stay: each text repaints alone.
  col->addWidget(new Steady(sub_));
  col->addWidget(new Steady(how_));
  col->addWidget(Kit::divider());
  for (const AgeRow& age : Eras::ERAS) {
    Row r;
    r.row = new QWidget;
    r.row->setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The icons may wrap onto more lines in a narrow card, so the row's height has to follow its
    // width.
    sp.setHeightForWidth(true);
    r.row->setSizePolicy(sp);
    auto* flow = new FlowLayout(r.row, 4, 4);
    r.label = Kit::label(qs(age.name), 14);
    r.label->setMinimumWidth(120);
    flow->addWidget(new Steady(r.label));
    for (size_t k = 0; k < Defs::RESOURCES.size(); ++k) {
      r.icons[k] = Icons::rect(qs(Defs::RESOURCES[k]), 16);
      flow->addWidget(r.icons[k]);
    }
    col->addWidget(r.row);
    rows_.push_back(r);
  }
  more_box_ = new Steady(more_);
  col->addWidget(more_box_);
}

void CodexCard::refresh(const GameState& s) {
  const int reached = Eras::index(s);
  const int per_age = static_cast<int>(Defs::RESOURCES.size());
  int total = 0, hidden = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const AgeRow& age = Eras::ERAS[i];
    const int n = Codex::found(s, age.id);
    // Added before a hidden row is skipped, so the headline total takes in every age, as its
    // denominator does.
    total += n;
    Row& r = rows_[i];
    // With an age index of 2, rows 0, 1 and 2 show and the rest add to the hidden count.
    const bool shown = static_cast<int>(i) <= reached;
    r.row->setVisible(shown);
    if (!shown) {
      ++hidden;
      continue;
    }
    r.label->setText(QStringLiteral("%1  %2/%3").arg(qs(age.name)).arg(n).arg(per_age));
    for (size_t k = 0; k < r.icons.size(); ++k) {
      const bool found = Js::flag(s.codex, Codex::key(age.id, Defs::RESOURCES[k]));
      const double want = found ? 1.0 : 0.35;
      // Opacity is set only when it differs, so a refresh without a new find leaves the icons
      // alone.
      if (Tween::opacity(r.icons[k]) != want) Tween::set_opacity(r.icons[k], want);
    }
  }
  more_box_->setVisible(hidden > 0);
  if (hidden > 0)
    more_->setText(
        QStringLiteral("??? %1 more %2 to discover").arg(hidden).arg(hidden == 1 ? "age" : "ages"));
  how_->setText(
      QStringLiteral(
          "Produce every resource in an age to complete its page: %1 Amber and +1% production for good.")
          .arg(Codex::page_gems(s)));
  const int pages = Codex::pages_done(s);
  QString sub = QStringLiteral("%1 / %2 found, %3 %4 complete")
                    .arg(total)
                    .arg(per_age * static_cast<int>(Eras::ERAS.size()))
                    .arg(pages)
                    .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
  // The page count doubles as the bonus, one percent per page: 3 pages add "(+3%)".
  if (pages > 0) sub += QStringLiteral(" (+%1%)").arg(pages);
  sub_->setText(sub);
}

}  // namespace tarrowen
