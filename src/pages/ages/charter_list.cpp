/*
 * Lists the goals that Prestige::charter returns for the current age, each with a picture, its
 * text and either a count or a tick. A refresh builds two strings: the shape, made of the age, the
 * goal texts and which are done, and the key, which adds the counts. An equal key ends the
 * refresh, an equal shape only rewrites the count labels, and anything else clears the layout and
 * builds the rows again.
 */
#include "pages/ages/charter_list.hpp"
#include "pages/ages/ages_words.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/prestige.hpp"
#include "pages/common/portrait.hpp"
#include "scenes/art.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

using AgesWords::qs;

namespace {

// The picture of a goal, from its row of the age's charter table.
QWidget* goal_icon(const GameState& s, const Defs::CharterRow* row) {
  using Defs::GoalKind;
  // The fallback picture, used for a goal without a table row, for goals of kind Levels and for a
  // building whose sprite is missing.
  QString icon = QStringLiteral("tab_village");
  if (row) {
    switch (row->kind) {
      case GoalKind::Made:
        icon = QString::fromUtf8(row->id.data(), static_cast<qsizetype>(row->id.size()));
        break;
      case GoalKind::Level: {
        const std::string sprite = std::string(Eras::id(s)) + "_" + std::string(row->id);
        const QImage img = Art::tex(sprite);
        if (!img.isNull()) {
          QPixmap pm = QPixmap::fromImage(img);
          // Fits the longer side into 24 units: a 48 by 36 image gets a ratio of 2 and shows as 24
          // by 18. The floor of 1 keeps smaller images at their own size.
          pm.setDevicePixelRatio(std::max(1.0, double(std::max(img.width(), img.height())) / 24.0));
          return picture_view(pm, 24, 24);
        }
        break;
      }
      case GoalKind::Villagers:
        icon = QStringLiteral("tab_work");
        break;
      case GoalKind::Skill:
        icon = QStringLiteral("tab_skills");
        break;
      case GoalKind::Levels:
        break;
    }
  }
  return Icons::rect(icon, 24);
}

}  // namespace

CharterList::CharterList(QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(8);
  // Nothing here reacts to taps, so mouse events go past the list to what lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Stays hidden until a refresh finds goals to show.
  hide();
}

// Empties the layout and both pointer lists together, since rows_ and counts_ point at widgets
// deleted here.
void CharterList::clear() {
  while (QLayoutItem* item = layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  rows_.clear();
  counts_.clear();
}

void CharterList::refresh(const GameState& s) {
  const std::vector<Prestige::CharterGoal> goals = Prestige::charter(s);
  setVisible(!goals.empty());
  // Keyed on the texts shown, so a goal whose amount moves without changing its count text costs nothing;
  // and a count text that moves is written into its row, which stays.
  QString shape = QString::number(s.age);
  std::vector<QString> counts;
  for (const auto& g : goals) {
    shape += QStringLiteral("|%1:%2").arg(qs(g.text), g.have >= g.need ? QStringLiteral("done") : QString());
    counts.push_back(
        QStringLiteral("%1 / %2").arg(qs(Prestige::count_text(g.have)), qs(Prestige::count_text(g.need))));
  }
  QString key = shape;
  for (const QString& c : counts) key += QLatin1Char('|') + c;
  // The new key starts with the age number and is never empty, so after forget() this test cannot
  // match and the rows are rebuilt.
  if (key == key_) return;
  key_ = key;
  if (shape == shape_ && counts_.size() == counts.size()) {
    // Goals that are done hold a null label and are skipped.
    for (size_t i = 0; i < counts.size(); ++i)
      if (counts_[i]) counts_[i]->setText(counts[i]);
    return;
  }
  shape_ = shape;
  clear();
  if (goals.empty()) return;
  ++builds_;
  // The constructor installed a QVBoxLayout, which is what makes this cast valid.
  auto* lay = static_cast<QVBoxLayout*>(layout());
  lay->addWidget(Kit::para(QStringLiteral("Charter for the %1").arg(qs(Prestige::next_goal(s))), 16));
  const auto table = Defs::charter_of(s.age);
  for (size_t i = 0; i < goals.size(); ++i) {
    const auto& g = goals[i];
    const bool done = g.have >= g.need;
    // Goals and table rows are matched by position, so charter and charter_of must keep the same
    // order; a goal past the table's end gets the fallback picture.
    const Defs::CharterRow* row = i < table.size() ? &table[i] : nullptr;
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto* box = new QWidget;
    box->setFixedSize(28, 28);
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(goal_icon(s, row), 0, Qt::AlignCenter);
    h->addWidget(box, 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(Kit::para(qs(g.text), 15, done));
    Label* count = nullptr;
    if (!done) {
      count = Kit::label(counts[i], 13, true);
      col->addWidget(new Steady(count));
    }
    // Pushed even when null, so that counts_[i] stays in step with goal i for the in-place update.
    counts_.push_back(count);
    h->addLayout(col, 1);
    if (done) {
      IconView* tick = Icons::rect(QStringLiteral("check"), 22);
      tick->setAccessibleName(QStringLiteral("Done"));
      h->addWidget(tick, 0, Qt::AlignVCenter);
    }
    lay->addWidget(w);
    rows_.push_back(w);
  }
  lay->addWidget(Kit::divider());
}

}  // namespace tarrowen
