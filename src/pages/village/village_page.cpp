/*
 * Drives the page from three clocks: refresh() pushes the state into the widgets, frame() animates
 * the picture, and every_frame() runs the visitor timer even on other tabs. Widgets are made
 * lazily by rebuild(), so entry points either call it first or check view_ or build_ for null.
 * Taps and card buttons come back as callbacks, which change the state through the core, then save
 * or open something on the Hud. The rates computed in refresh() are cached and shared with the
 * visitor's gift.
 */
#include "pages/village/village_page.hpp"

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/game_state.hpp"
#include "core/simulation/rates.hpp"
#include "core/surprises.hpp"
#include "pages/hud.hpp"
#include "pages/village/building_list.hpp"
#include "pages/village/building_sheet.hpp"
#include "pages/village/goal_card.hpp"
#include "pages/village/requests_card.hpp"
#include "scenes/village_view.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

const QString BUILDINGS_HELP = QStringLiteral(
    "Each building speeds up one job by 10% a level, and every house makes room for one more villager. x1, "
    "x10 and Max set how many levels one tap buys.\n\n"
    "Tap a building in the picture above to find it here.");

}  // namespace

VillagePage::VillagePage(GameManager& gm, Hud& hud, QWidget* parent)
    : Page(gm, hud, parent), timer_(QRandomGenerator::global()->generate64()) {}

VillagePage::~VillagePage() = default;

// Static, so it can be handed to balance_plan() as a plain function in refresh().
std::optional<Work::BalanceGoal> VillagePage::balance_goal(const GameState& s,
                                                           const Simulation::Amounts& rates) {
  const GoalOption g = goal_option(s, rates);
  if (g.empty() || g.unlock) return std::nullopt;
  return Work::BalanceGoal{QString::fromStdString(g.name), g.cost};
}

// The goal and requests cards are made anew each time, while the picture and the building list are
// made once and kept. Zeroing the counter makes the next refresh() a slow one, which sets the new
// Balance button's visibility.
void VillagePage::rebuild() {
  balance_acc_ = 0;
  delete goal_;
  delete daily_;
  goal_ = nullptr;
  daily_ = nullptr;

  if (!view_) {
    view_ = new VillageView();
    view_->set_taps_enabled(true);
    connect(view_, &VillageView::target_tapped, this, [this](const VillageTarget& t) { open_target(t); });
    connect(view_, &VillageView::visitor_tapped, this, [this] { catch_visitor(); });
    body()->insertWidget(0, view_);
  }

  goal_ = new GoalCard();
  goal_->show_building = [this](const std::string& id) { show_building(id); };
  goal_->go_page = [this](int page) { hud().go_page(page); };
  goal_->balance_pressed = [this] { hud().open_balance(); };
  daily_ = new RequestsCard(gm(), &hud());

  if (!build_) {
    build_head_ = Kit::kicker_info(QStringLiteral("Buildings"), QStringLiteral("Buildings"), BUILDINGS_HELP);
    body()->addWidget(build_head_);
    build_ = new BuildingList(gm(), &hud());
    build_->on_bought = [this] { refresh(gm().state); };
    body()->addWidget(build_);
  }
  // Always: picture, goal card, heading, list, requests.
  body()->insertWidget(body()->indexOf(build_head_), goal_);
  // The old card left the layout when it was deleted, so appending puts the new one last again,
  // below the list.
  body()->addWidget(daily_);
  built_for_ = 1;
}

void VillagePage::refresh(const GameState& s) {
  if (built_for_ != 1) rebuild();
  daily_->update_daily(s, std::floor(env().unix_time()));
  view_->set_state(s, Art::scene_inputs(s));
  ++balance_acc_;
  // True on counts 1, 11, 21 and so on: the rates and the balance plan are worked out on one
  // refresh in ten, and the goal card uses the cached rates in between.
  const bool slow = balance_acc_ % 10 == 1;
  if (slow || !rates_ok_) {
    rates_ = Simulation::net_rates(s);
    rates_ok_ = true;
  }
  goal_->update_goal(s, rates_, goal_option(s, rates_));
  if (slow) goal_->balance_button()->setVisible(!Work::balance_plan(s, &VillagePage::balance_goal).empty());
  build_->refresh(s);
}

void VillagePage::frame(double dt) {
  if (view_) view_->advance(dt);
}

void VillagePage::every_frame(double dt, bool current) {
  if (!view_) return;
  VisitorTimer::Frame f;
  f.picture = true;
  f.saving = gm().saving_enabled;
  f.shown = current;
  f.overlay = hud().overlay_busy();
  // The view's own optional goes in by reference: step() places a visitor there or empties it, and
  // only a visitor that left uncaught gives a notice.
  if (timer_.step(gm().state, dt, f, view_->surprise()) == VisitorTimer::Event::Left)
    hud().notice(QStringLiteral("surprise"),
                 QString::fromUtf8(Surprises::MISSED.data(), int(Surprises::MISSED.size())),
                 QStringLiteral("village"));
}

void VillagePage::catch_visitor() {
  if (!view_ || !view_->surprise()) return;
  // Copied first, because the reset destroys the visit that holds it. With the slot emptied before
  // the gift is granted, a second tap finds nothing to catch.
  const std::string kind = view_->surprise()->kind;
  view_->surprise().reset();
  GameState& s = gm().state;
  const Simulation::Amounts rates = rates_ok_ ? rates_ : Simulation::net_rates(s);
  const Gift got = Surprises::grant(s, Surprises::reward(s, timer_.rng(), rates));
  Sound::play("collect");
  hud().toast(QString::fromStdString(Surprises::line(s, kind, got)));
  gm().save();
}

void VillagePage::open_target(const VillageTarget& t) {
  // Walker 0 is a valid villager, so only a negative index means that no walker was hit.
  if (t.walker >= 0) {
    Sound::play("click");
    hud().open_villager(t.walker);
  } else if (!t.building.empty()) {
    Sound::play("click");
    open_building(t.building);
  }
}

void VillagePage::open_building(const std::string& id) {
  if (built_for_ != 1) rebuild();
  const GameState& s = gm().state;
  auto* sheet = new BuildingSheet();
  // The callback lives in the sheet and may run later, so it checks that the page still exists. A
  // refused purchase ends there, without sound, refresh or save.
  QPointer<VillagePage> self(this);
  sheet->setup(s, id, [self, id] {
    if (!self || !BuildingSheet::buy(self->gm().state, id)) return;
    Sound::play("build");
    self->refresh(self->gm().state);
    // The sheet that asked is replaced: reopen after this event.
    QTimer::singleShot(0, self, [self, id] {
      if (self) self->open_building(id);
    });
    self->gm().save();
  });
  hud().open_panel(QString::fromStdString(Eras::label(s, "buildings", id)), sheet);
}

QWidget* VillagePage::scroller() const {
  // Climbs from the page to the nearest enclosing scroll area, or gives null when the page stands
  // in none.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* sa = qobject_cast<QScrollArea*>(w)) return sa;
  return nullptr;
}

void VillagePage::show_building(const std::string& id) {
  hud().go_page(Kit::PAGE_VILLAGE);
  if (built_for_ != 1) rebuild();
  build_->refresh(gm().state);
  // One frame later the list is laid out.
  QPointer<VillagePage> self(this);
  QTimer::singleShot(16, this, [self, id] {
    if (self) self->jump_to(id);
  });
}

void VillagePage::jump_to(const std::string& id) {
  const BuildingList::Row* row = build_ ? build_->row(id) : nullptr;
  auto* sa = qobject_cast<QScrollArea*>(scroller());
  if (!row || !sa) return;
  // Pending layout requests are carried out now, since the row's position read below would
  // otherwise be out of date.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QWidget* panel = row->panel;
  const int top = panel->mapTo(this, QPoint(0, 0)).y();
  const int most = std::max(0, height() - sa->viewport()->height());
  // Keeps the target within the scroll range. With a page 1200 high, a viewport of 700 and a row
  // at 900, the range ends at 500, so y is 500 and not 892.
  const int y = std::clamp(top - 8, 0, most);
  // A jump still running would go on moving the same scroll bar against the new one.
  if (jump_tw_) jump_tw_->stop();
  QScrollBar* bar = sa->verticalScrollBar();
  // The row may be gone by the time the tween ends, so the final pop checks for it.
  QPointer<QWidget> target(panel);
  if (UiTheme::display().reduce_motion) {
    bar->setValue(y);
    Kit::pop(panel);
    return;
  }
  jump_tw_ = Tween::number(
      this, bar->value(), y, 0.35, QEasingCurve::OutCubic,
      [bar](double v) { bar->setValue(int(std::lround(v))); },
      [target] {
        if (target) Kit::pop(target);
      });
}

}  // namespace tarrowen
