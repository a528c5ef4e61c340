/*
 * Fills a widget with one building's picture, level, effect, price chips and buy button, and
 * supplies the two static checks behind that button. setup() takes a snapshot of the state and
 * lets why_not() decide both the reason text and whether the button is enabled; a click just runs
 * the caller's callback. buy() makes the same two tests as why_not(), can_build and then stocks
 * against a one-step bulk_cost, so the two must change together or an enabled button could lead to
 * a refused purchase.
 */
#include "pages/village/building_sheet.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/quips.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/text/quip_lines.hpp"
#include "pages/village/building_list.hpp"
#include "pages/village/sprite_pic.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }
}  // namespace

BuildingSheet::BuildingSheet(QWidget* parent) : QWidget(parent) {}

bool BuildingSheet::buy(GameState& s, std::string_view id) {
  if (!Simulation::can_build(s, id)) return false;
  const Simulation::Amounts cost = Simulation::bulk_cost(id, s.level(id), 1, s);
  if (!Simulation::has_all(s.resources, cost)) return false;
  return Simulation::buy_many(s, id, 1) == 1;
}

// Reasons go from specific to general: a prerequisite at level 0 is named first, then a building
// that already has levels is reported as complete for this age, and the rest get the general line.
// Price is looked at last, once the building is known to be open.
QString BuildingSheet::why_not(const GameState& s, std::string_view id) {
  if (!Simulation::can_build(s, id)) {
    const std::string_view pre = Simulation::requires_of(id);
    if (!pre.empty() && s.level(pre) == 0)
      return QStringLiteral("Build the %1 first.").arg(qs(Eras::label(s, "buildings", pre)));
    if (s.level(id) > 0)
      return QStringLiteral("Every %1 of this age is built.").arg(qs(Eras::label(s, "buildings", id)));
    return QStringLiteral("Not open yet in this age.");
  }
  const Simulation::Amounts cost = Simulation::bulk_cost(id, s.level(id), 1, s);
  if (!Simulation::has_all(s.resources, cost))
    return QStringLiteral("Need ") + BuildingList::shortfall(s, cost);
  return {};
}

// Call once per instance: Qt will not install a second layout on a widget that already has one.
// The state is not kept, so the level and prices shown do not follow later changes.
void BuildingSheet::setup(const GameState& s, std::string_view building, std::function<void()> on_buy) {
  id_ = std::string(building);
  const int64_t lvl = s.level(id_);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);

  auto* top = new QHBoxLayout();
  top->setSpacing(12);
  auto* pic = new SpritePic(88, 88);
  pic->set(std::string(Eras::id(s)) + "_" + id_, lvl >= 1 ? 1.0 : 0.5);
  top->addWidget(pic, 0, Qt::AlignCenter);
  auto* info = new QVBoxLayout();
  info->setSpacing(4);
  level_ = Kit::label(lvl > 0 ? QStringLiteral("Level %1").arg(lvl) : QStringLiteral("For sale"), 18);
  level_->setObjectName(QStringLiteral("building_level"));
  info->addWidget(level_);
  const QString effect = BuildingList::effect_text(s, id_, lvl, 1);
  if (!effect.isEmpty()) info->addWidget(Kit::para(effect, 15, true));
  top->addLayout(info, 1);
  col->addLayout(top);

  const std::string_view pun = Quips::pun(Quips::BUILDING_PUNS, id_);
  if (!pun.empty()) {
    Label* l = Kit::para(qs(pun), 14);
    l->set_fixed_colour(UiTheme::readable(UiTheme::P.accent_light, UiTheme::P.panel));
    col->addWidget(l);
  }
  col->addWidget(Kit::divider());

  auto* foot = new QHBoxLayout();
  foot->setSpacing(10);
  const bool can = Simulation::can_build(s, id_);
  // The chip row is added even when it stays empty, because its stretch keeps the button at the
  // right edge.
  FlowRow* chips = Kit::chips({}, 14);
  foot->addWidget(chips, 1);
  if (can) {
    const Simulation::Amounts cost = Simulation::bulk_cost(id_, lvl, 1, s);
    const QColor warn = UiTheme::P.warn;
    for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
      if (cost[size_t(r)] <= 0) continue;
      Panel* c = Kit::chip(Kit::fmt(cost[size_t(r)]), qs(Defs::RESOURCES[size_t(r)]), 14);
      // Each resource is judged alone: with a cost of 30 and a stock of 20 that chip turns to the
      // warning colour, while affordable ones keep theirs.
      if (s.resources[size_t(r)] < cost[size_t(r)])
        for (Label* l : c->findChildren<Label*>()) l->set_fixed_colour(warn);
      chips->flow()->addWidget(c);
    }
  }
  buy_button_ = Kit::button(lvl > 0 ? QStringLiteral("Upgrade") : QStringLiteral("Build"),
                            QStringLiteral("SpendButton"));
  buy_button_->setObjectName(QStringLiteral("buy"));
  buy_button_->setMinimumWidth(120);
  buy_button_->set_one_line(true);
  foot->addWidget(buy_button_, 0, Qt::AlignVCenter);
  col->addLayout(foot);

  const QString why = why_not(s, id_);
  reason_ = Kit::para(why, 14, true);
  reason_->setObjectName(QStringLiteral("reason"));
  reason_->setVisible(!why.isEmpty());
  buy_button_->setEnabled(why.isEmpty());
  col->addWidget(reason_);
  // The callback is moved into the connection, and the test is needed because calling an empty
  // std::function throws.
  connect(buy_button_, &QAbstractButton::clicked, this, [on_buy = std::move(on_buy)] {
    if (on_buy) on_buy();
  });
}

}  // namespace tarrowen
