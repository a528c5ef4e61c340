/*
 * Words the villager count, the room left and the next unlock from the game state, and shows them
 * on a card. The text functions only read the state and keep nothing, so the card and the hire
 * button can ask for them at any time. The constructor builds empty labels; update_from must run
 * before they say anything, and again whenever the state has changed.
 */
#include "pages/work/crew_card.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/rules.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/unlocks.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::Work {

const QString CREW_INFO = QStringLiteral(
    "Every villager works one job at a time. Tap a card to help them work faster, Job to change what they "
    "make, Details for everything about them.\r\n\r\n"
    "Each house makes room for one more villager. Balance moves villagers so the goal on the Village tab "
    "comes sooner.");

namespace {
QString house(const GameState& s) { return QString::fromStdString(Eras::label(s, "buildings", "tavern")); }
int64_t crew(const GameState& s) { return int64_t(s.villagers.size()); }
}  // namespace

QString count_text(const GameState& s) {
  // Taking the larger number keeps the total from falling below the built places: 3 possible and 5
  // built gives "of 5".
  const int64_t places = std::max(Simulation::max_slots(s), s.max_villagers);
  return QStringLiteral("%1 of %2 villagers").arg(crew(s)).arg(places);
}

QString room_text(const GameState& s) {
  const int64_t n = crew(s);
  // Free built places win over every other hint. With 3 villagers and 5 places this says "Room for
  // 2 more"; past this check the crew fills all that is built.
  if (n < s.max_villagers) {
    const int64_t free = s.max_villagers - n;
    return free > 1 ? QStringLiteral("Room for %1 more. Hire below.").arg(free)
                    : QStringLiteral("Room for one more. Hire below.");
  }
  if (!Simulation::unlocked(s, "tavern"))
    return QString::fromStdString(Simulation::_building_hint(s, "tavern")) +
           QStringLiteral(", for room for one more.");
  if (!Simulation::slots_full(s))
    return QStringLiteral("Build a %1 on the Village tab for room for one more.").arg(house(s));
  const int a = Simulation::next_house_age(s);
  // An age is named only when it lies ahead and inside the table, which also keeps the index below
  // in range. Any other answer means no further house is to come.
  if (a > s.age && a < int(Eras::ERAS.size()))
    return QStringLiteral("Every house is full for now. The next one comes in the %1.")
        .arg(QString::fromStdString(std::string(Eras::ERAS[size_t(a)].name)));
  return QStringLiteral("All houses built.");
}

QString next_text(const GameState& s) {
  const Simulation::UnlockHint h = Simulation::next_unlock(s);
  // The empty string is a signal: update_from hides the line for it.
  if (h.empty()) return {};
  return QStringLiteral("Coming next: %1.").arg(QString::fromStdString(h.hint));
}

HireButton hire_button(const GameState& s) {
  HireButton b;
  // A crew larger than its places counts as full too.
  b.full = crew(s) >= s.max_villagers;
  // Each branch relies on the ones before it having failed, so the offer to build appears only
  // when a house is unlocked and a slot is left. That branch is enabled without a gold check,
  // since it leads to the house and hires nobody. The first two keep the default, disabled.
  if (b.full && Simulation::slots_full(s)) {
    b.text = QStringLiteral("Every house is full");
  } else if (b.full && !Simulation::unlocked(s, "tavern")) {
    b.text = QStringLiteral("No house to build yet: see above");
  } else if (b.full) {
    b.text = QStringLiteral("Build a %1 for more room").arg(house(s));
    b.enabled = true;
  } else {
    const double cost = Simulation::hire_cost(s);
    b.text = QStringLiteral("Hire villager (%1 %2)")
                 .arg(Kit::fmt(cost), QString::fromStdString(Eras::label(s, "resources", "gold")));
    // Exactly enough gold is enough: 50 gold at a cost of 50 enables the button.
    b.enabled = s.res("gold") >= cost;
  }
  return b;
}

CrewCard::CrewCard(QWidget* parent) : Panel(QStringLiteral("Card"), parent) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(6);
  col->addWidget(
      Kit::kicker_info(QStringLiteral("Your villagers"), QStringLiteral("Your villagers"), CREW_INFO));
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  auto* lines = new QVBoxLayout();
  lines->setSpacing(2);
  count_ = Kit::label();
  count_->setObjectName(QStringLiteral("crew_count"));
  room_ = Kit::para(QString(), 15, true);
  room_->setObjectName(QStringLiteral("crew_room"));
  lines->addWidget(count_);
  lines->addWidget(room_);
  row->addLayout(lines, 1);
  balance_ = Kit::button(QStringLiteral("Balance"), QStringLiteral("NavButton"));
  balance_->setObjectName(QStringLiteral("balance"));
  balance_->setToolTip(QStringLiteral("Move villagers so this goal comes sooner"));
  balance_->hide();
  row->addWidget(balance_, 0, Qt::AlignVCenter);
  // Adding the row to the card's layout makes the card the Qt parent of the labels and the button,
  // so the raw member pointers need no delete.
  col->addLayout(row);
  next_ = Kit::para(QString(), 15);
  next_->setObjectName(QStringLiteral("crew_next"));
  next_->set_fixed_colour(UiTheme::P.accent_light);
  col->addWidget(next_);
}

void CrewCard::update_from(const GameState& s) {
  const QString c = count_text(s), r = room_text(s), n = next_text(s);
  // Labels are written only when their text differs, so frequent calls with unchanged numbers
  // cause no needless layout work.
  if (count_->text() != c) count_->setText(c);
  if (room_->text() != r) room_->setText(r);
  if (next_->text() != n) next_->setText(n);
  next_->setVisible(!n.isEmpty());
}

void CrewCard::pop_count() { Kit::pop(count_); }

}  // namespace tarrowen::Work
