// The Village page: taps on the picture, the wandering visitors' clock run on
// injected frame times, the goal card's cases, the cards' rebuild and order.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "core/defs.hpp"
#include "core/prestige.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/surprises.hpp"
#include "pages/village/building_list.hpp"
#include "pages/village/goal_card.hpp"
#include "pages/village/requests_card.hpp"
#include "scenes/village_view.hpp"
#include "support/sim_village.hpp"
#include "ui/kit.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"
#include "village_rig.hpp"

namespace tarrowen {
namespace {

using test::VillageRig;

// A point of the picture over building `id` with nothing in front of it.
// A named part of a card (the goal card's kicker, bar, line and button).
template <class T>
T* part(QWidget* card, const char* name) {
  T* w = card->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

std::optional<QPoint> point_on(const VillageView& v, const std::string& id) {
  for (size_t i = 0; i < v.names().size(); ++i) {
    const std::string& name = v.names()[i];  // sprite keys: "<age>_<building>"
    if (name.size() <= id.size() || name.compare(name.size() - id.size(), id.size(), id) != 0) continue;
    const QRectF r = v.rects()[i];
    for (double fy : {0.7, 0.5, 0.85, 0.3})
      for (double fx : {0.5, 0.35, 0.65}) {
        const QPoint p(int(r.left() + fx * r.width()), int(r.top() + fy * r.height()));
        if (v.target_at(p).building == id && v.target_at(p).walker < 0) return p;
      }
  }
  return std::nullopt;
}

struct PictureRig : VillageRig {
  VillageView* view = nullptr;
  explicit PictureRig(const std::string& name) : VillageRig(name) {
    GameState s = testing::empty_village(0);
    testing::add_villager(s, "knight", "fighter");
    s.buildings[size_t(Defs::building_index("sawmill"))] = 2;
    set(s);
    page.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    view = page.view();
    view->grab();  // lays the picture out
  }
};

TEST(VillagePicture, AStrayedPressIsNoTapAndTenPixelsIs) {
  PictureRig rig("picture_taps");
  const auto at = point_on(*rig.view, "sawmill");
  ASSERT_TRUE(at.has_value());

  // Out 11 px and back: nothing opens.
  QTest::mousePress(rig.view, Qt::LeftButton, {}, *at);
  QTest::mouseMove(rig.view, *at + QPoint(11, 0));
  QTest::mouseMove(rig.view, *at);
  QTest::mouseRelease(rig.view, Qt::LeftButton, {}, *at);
  EXPECT_TRUE(rig.hud.panels.empty());
  EXPECT_EQ(rig.view->pressed(), "");

  // Exactly 10 px is still a tap: the building's sheet opens with a click.
  rig.sounds.ids.clear();
  QTest::mousePress(rig.view, Qt::LeftButton, {}, *at);
  QTest::mouseMove(rig.view, *at + QPoint(10, 0));
  QTest::mouseRelease(rig.view, Qt::LeftButton, {}, *at + QPoint(10, 0));
  ASSERT_EQ(rig.hud.panels.size(), 1u);
  EXPECT_EQ(rig.hud.panels[0].title.toStdString(), Eras::label(rig.gm.state, "buildings", "sawmill"));
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"click"});
}

TEST(VillagePicture, AWalkerOpensThatVillagersSheet) {
  PictureRig rig("picture_walker");
  VillageTarget t;
  t.walker = 0;
  rig.page.open_target(t);
  EXPECT_EQ(rig.hud.villagers, std::vector<int>{0});
  EXPECT_TRUE(rig.hud.panels.empty());
  rig.page.open_target(VillageTarget{});
  EXPECT_EQ(rig.hud.villagers.size(), 1u) << "an empty target does nothing";
}

// Runs frames of `step` seconds for `seconds` (`current`: the page is the one
// shown); the time of the first visitor, or -1.
double run_until_visitor(VillageRig& rig, double seconds, bool current = true, double step = 0.5) {
  for (double t = step; t <= seconds + 1e-9; t += step) {
    rig.page.every_frame(step, current);
    if (rig.page.view()->surprise()) return t;
  }
  return -1;
}

TEST(VillageVisitors, TheFirstComesAfterTwoMinutes) {
  PictureRig rig("visitors_first");
  EXPECT_DOUBLE_EQ(run_until_visitor(rig, 300), Surprises::FIRST_AFTER);
}

TEST(VillageVisitors, AnOverlayHoldsThemBackAndTheNextChanceIsTwoMinutesOn) {
  PictureRig rig("visitors_overlay");
  rig.hud.busy = true;
  EXPECT_LT(run_until_visitor(rig, 150), 0);
  rig.hud.busy = false;
  // The wait ran out behind the sheet: a fresh first wait from then on.
  const double came = run_until_visitor(rig, 300);
  EXPECT_GE(came, Surprises::FIRST_AFTER - 30 - 1e-9);
  EXPECT_LE(came, Surprises::FIRST_AFTER + 1e-9);
}

TEST(VillageVisitors, AnotherTabHoldsThemBackToo) {
  PictureRig rig("visitors_tab");
  EXPECT_LT(run_until_visitor(rig, 150, false), 0);
  const double came = run_until_visitor(rig, 300);
  EXPECT_GE(came, Surprises::FIRST_AFTER - 30 - 1e-9);
  EXPECT_LE(came, Surprises::FIRST_AFTER + 1e-9);
}

TEST(VillageVisitors, AStayPausesTheWaitAndAMissedOneFilesItsNews) {
  PictureRig rig("visitors_stay");
  ASSERT_GT(run_until_visitor(rig, 300), 0);
  const double gap = rig.page.visitors().wait();
  EXPECT_GE(gap, Surprises::GAP_MIN);
  EXPECT_LE(gap, Surprises::GAP_MAX);
  const double life = rig.page.view()->surprise()->life;
  // It stays its whole life; the wait stands still meanwhile.
  double stayed = 0;
  while (rig.page.view()->surprise() && stayed < 60) {
    rig.page.every_frame(0.5, false);  // the player went to another tab
    stayed += 0.5;
  }
  EXPECT_NEAR(stayed, life, 0.5);
  EXPECT_DOUBLE_EQ(rig.page.visitors().wait(), gap);
  ASSERT_EQ(rig.hud.notices.size(), 1u);
  EXPECT_EQ(rig.hud.notices[0].kind, "surprise");
  EXPECT_EQ(rig.hud.notices[0].text, "Something passed through the village. Maybe next time!");
  EXPECT_EQ(rig.hud.notices[0].go, "village");
  // The next one comes that gap after the first one left.
  const double next = run_until_visitor(rig, 1300);
  EXPECT_NEAR(next, gap, 0.5);
}

TEST(VillageVisitors, NoneComeWhileSavingIsOffAndACatchPaysAndSaves) {
  PictureRig rig("visitors_catch");
  rig.gm.saving_enabled = false;
  EXPECT_LT(run_until_visitor(rig, 300), 0);
  rig.gm.saving_enabled = true;
  ASSERT_GT(run_until_visitor(rig, 300), 0);

  rig.gm.update(0.5);
  rig.sounds.ids.clear();
  rig.page.catch_visitor();
  EXPECT_FALSE(rig.page.view()->surprise().has_value());
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"collect"});
  ASSERT_EQ(rig.hud.toasts.size(), 1u);
  EXPECT_TRUE(rig.hud.toasts[0].note.has_value()) << "filed as a seen info entry";
  EXPECT_EQ(rig.gm.since_save(), 0.0);
  EXPECT_TRUE(rig.hud.notices.empty());
}

TEST(VillageGoalCard, ShowsTheGoalOrTheAdvance) {
  VillageRig rig("goal_card");
  // Start of a run: an age goal toward a building, with its bar.
  GameState s = testing::empty_village(0);
  testing::add_villager(s, "knight", "fighter");
  rig.set(s);
  GoalCard* card = rig.page.goal_card();
  EXPECT_TRUE(card->isVisibleTo(&rig.page));
  EXPECT_EQ(part<QLabel>(card, "goal_kicker")->text(), "AGE GOAL");

  // Every missing building locked: the unlock hint, and "Show me" leads to the Work tab.
  {
    GameState locked = s;
    for (const char* b : {"sawmill", "forge", "tavern", "walls"})
      locked.buildings[size_t(Defs::building_index(b))] = 1;
    locked.max_villagers = 2;
    rig.set(locked);
    EXPECT_EQ(part<QLabel>(card, "goal_kicker")->text(), "AGE GOAL");
    EXPECT_EQ(part<QLabel>(card, "goal_sub")->text(),
              "Pick the new job in a villager's job list on the Work tab.");
    EXPECT_EQ(part<QAbstractButton>(card, "goal_act")->text(), "Show me");
    EXPECT_FALSE(part<QWidget>(card, "goal_bar")->isVisibleTo(card));
    part<QAbstractButton>(card, "goal_act")->click();
    EXPECT_EQ(rig.hud.pages, std::vector<int>{Kit::PAGE_WORK});
    rig.hud.pages.clear();
  }

  // Every building of the stone age: ready to advance, "Go to Ages".
  for (const auto& b : Defs::BUILDINGS)
    if (b.age == 0) s.buildings[size_t(Defs::building_index(b.id))] = 1;
  s.max_villagers = 2;
  rig.set(s);
  EXPECT_EQ(part<QLabel>(card, "goal_kicker")->text(), "READY TO ADVANCE");
  EXPECT_EQ(part<QAbstractButton>(card, "goal_act")->text(), "Go to Ages");
  EXPECT_FALSE(part<QWidget>(card, "goal_bar")->isVisibleTo(card));
  part<QAbstractButton>(card, "goal_act")->click();
  EXPECT_EQ(rig.hud.pages, std::vector<int>{Kit::PAGE_AGES});

  // The last age founds a colony.
  s.age = Defs::AGE_COUNT - 1;
  for (auto& l : s.buildings) l = 1;
  s.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;
  s.max_villagers = Simulation::max_slots(s);
  s.prestige_currency = 1'000'000;
  rig.set(s);
  ASSERT_TRUE(Prestige::can_advance(rig.gm.state));
  EXPECT_EQ(part<QLabel>(card, "goal_kicker")->text(), "READY TO FOUND");

  // The cards are made anew on a rebuild and keep their places.
  rig.page.invalidate();
  rig.page.refresh(rig.gm.state);
  auto* body = static_cast<QVBoxLayout*>(rig.page.layout());
  EXPECT_EQ(body->indexOf(rig.page.view()), 0);
  EXPECT_EQ(body->indexOf(rig.page.goal_card()), 1);
  EXPECT_EQ(body->indexOf(rig.page.building_list()), 3);
  EXPECT_EQ(body->indexOf(rig.page.requests_card()), body->count() - 1);
}

TEST(VillageGoalCard, ANotReadyGoalShowsItsTailAndWorstResource) {
  VillageRig rig("goal_tail");
  GameState s = testing::empty_village(0);
  testing::add_villager(s, "knight", "fighter");
  rig.set(s);
  const GoalOption g = goal_option(rig.gm.state, rig.page.rates());
  ASSERT_FALSE(g.unlock);
  GoalCard* card = rig.page.goal_card();
  EXPECT_EQ(part<QLabel>(card, "goal_title")->toolTip().toStdString(), upper_first(g.name));
  EXPECT_TRUE(part<QWidget>(card, "goal_bar")->isVisibleTo(card));
  EXPECT_FALSE(part<QAbstractButton>(card, "goal_act")->isVisibleTo(card));
  const std::string tail = upper_first(goal_tail(rig.gm.state, rig.page.rates(), g));
  EXPECT_EQ(part<QLabel>(card, "goal_sub")->text().left(int(tail.size())).toStdString(), tail);
}

TEST(VillagePage, ShowBuildingScrollsItsRowEightPixelsBelowTheTop) {
  VillageRig rig("show_building");
  const bool reduce = UiTheme::display().reduce_motion;
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);  // the jump lands at once
  GameState s = testing::empty_village(0);
  testing::add_villager(s, "knight", "fighter");
  s.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;
  QScrollArea sa;
  sa.setWidgetResizable(true);
  sa.resize(390, 600);
  sa.setWidget(&rig.page);
  sa.show();
  rig.set(s);
  QScrollBar* bar = sa.verticalScrollBar();

  rig.page.show_building("forge");
  EXPECT_EQ(rig.hud.pages, std::vector<int>{Kit::PAGE_VILLAGE});
  QWidget* row = rig.page.building_list()->row("forge")->panel;
  ASSERT_TRUE(test::wait_until([&] { return bar->value() > 0; }));
  EXPECT_EQ(row->mapTo(sa.viewport(), QPoint(0, 0)).y(), 8);

  // The last row cannot come up that far: the offset stops at the page's end.
  std::string last;
  for (const auto& b : Defs::BUILDINGS)
    if (rig.page.building_list()->row(b.id)->panel->isVisibleTo(&rig.page)) last = b.id;
  sa.resize(390, 900);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  ASSERT_GT(bar->maximum(), 0);
  rig.page.show_building(last);
  ASSERT_TRUE(test::wait_until([&] { return bar->value() == bar->maximum(); }));
  EXPECT_GT(rig.page.building_list()->row(last)->panel->mapTo(sa.viewport(), QPoint(0, 0)).y(), 8);
  sa.takeWidget();
  UiTheme::set_option(&DisplayOptions::reduce_motion, reduce);
}

}  // namespace
}  // namespace tarrowen
