#include "shell/guide_coach.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "core/game_state.hpp"
#include "core/guide.hpp"
#include "pages/work/work_page.hpp"
#include "shell/settings_panel.hpp"
#include "shell/toast_card.hpp"
#include "shell_env.hpp"
#include "support/sound_log.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;

int coaches(MainScreen& m) {
  int n = 0;
  for (GuideCoach* c : m.findChildren<GuideCoach*>(QString(), Qt::FindDirectChildrenOnly))
    if (!c->leaving()) ++n;
  return n;
}

std::string why(const GameState& s) { return Js::text(Js::object(s.settings, "guide"), "why", ""); }

TEST(GuideCoach, ANewGameShowsTheFirstOfNineSteps) {
  ScreenRig rig("coach_new");
  GuideCoach* c = GuideCoach::on_screen(*rig.screen);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isHidden());
  // Two spaces after "STEPS" are part of the text.
  EXPECT_EQ(c->findChild<Label*>(QStringLiteral("coach_kicker"))->text(),
            QStringLiteral("FIRST STEPS  1 / 9"));
  EXPECT_EQ(c->step(), QStringLiteral("tap"));
  const GuideCard card = Guide::card(rig.gm.state, "tap");
  EXPECT_EQ(c->findChild<Label*>(QStringLiteral("coach_title"))->text(), QString::fromStdString(card.title));
  EXPECT_EQ(c->findChild<Label*>(QStringLiteral("coach_body"))->text(), QString::fromStdString(card.body));
  EXPECT_EQ(c->findChild<Button*>(QStringLiteral("coach_go"))->text(), QStringLiteral("Show me"));
  EXPECT_EQ(c->findChild<Button*>(QStringLiteral("coach_skip"))->text(), QStringLiteral("Skip"));
  // It sits just above the tab bar.
  auto* box = qobject_cast<QBoxLayout*>(rig.screen->layout());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->indexOf(c) + 1, box->indexOf(rig.screen->tab(0)->parentWidget()));
}

TEST(GuideCoach, SkipAsksFirstAndSkipsOnlyWithinThreeSeconds) {
  struct Case {
    int64_t later_ms;
    bool skipped;
  };
  for (const Case k : {Case{2999, true}, Case{3001, false}}) {
    ScreenRig rig("coach_skip");
    test::SoundLog sounds;
    GuideCoach* c = GuideCoach::on_screen(*rig.screen);
    ASSERT_NE(c, nullptr);
    c->findChild<Button*>(QStringLiteral("coach_skip"))->click();
    EXPECT_EQ(c->findChild<Button*>(QStringLiteral("coach_skip"))->text(), QStringLiteral("Skip tour?"));
    EXPECT_EQ(coaches(*rig.screen), 1);
    rig.fake.mono_ms += k.later_ms;
    c->poll();
    c->findChild<Button*>(QStringLiteral("coach_skip"))->click();
    EXPECT_EQ(sounds.ids, (std::vector<std::string>{"click", "click"}));
    if (k.skipped) {
      EXPECT_EQ(coaches(*rig.screen), 0) << k.later_ms;
      EXPECT_TRUE(c->isHidden());
      EXPECT_EQ(why(rig.gm.state), "skipped");
      EXPECT_EQ(Guide::advance(rig.gm.state, {}), "");
    } else {
      // The window had closed: this tap only asks again.
      EXPECT_EQ(coaches(*rig.screen), 1) << k.later_ms;
      EXPECT_EQ(c->findChild<Button*>(QStringLiteral("coach_skip"))->text(), QStringLiteral("Skip tour?"));
      EXPECT_TRUE(Guide::running(rig.gm.state));
    }
  }
}

TEST(GuideCoach, FitsANarrowPhoneAndSkipIsAFingerSizedTargetAPressAtItsCentreReaches) {
  struct Case {
    int width;
    double scale;
  };
  for (const Case k : {Case{320, 1.3}, Case{390, 1.0}}) {
    ScreenRig rig("coach_tap");
    rig.gm.state.settings["text_scale"] = k.scale;
    rig.rebuild({k.width, 844});
    GuideCoach* c = GuideCoach::on_screen(*rig.screen);
    ASSERT_NE(c, nullptr);
    for (const bool asking : {false, true}) {
      if (asking) c->findChild<Button*>(QStringLiteral("coach_skip"))->click();
      test::wait_ms(1);  // laid out again for "Skip tour?"
      // The card needs no more than a phone of this width gives it beside the screen's margins.
      EXPECT_LE(c->minimumSizeHint().width(), k.width - 40) << k.width;
      QWidget* top = rig.screen->window();
      QWidget* skip = c->findChild<Button*>(QStringLiteral("coach_skip"));
      EXPECT_GE(skip->width(), 44) << k.width << asking;
      EXPECT_GE(skip->height(), 44) << k.width << asking;
      EXPECT_EQ(top->childAt(skip->mapTo(top, skip->rect().center())), skip) << k.width << asking;
    }
  }
  UiTheme::set_display({});
}

TEST(GuideCoach, AStepChangeEndsAPendingSkipAndRings) {
  ScreenRig rig("coach_step");
  test::SoundLog sounds;
  GuideCoach* c = GuideCoach::on_screen(*rig.screen);
  ASSERT_NE(c, nullptr);
  c->findChild<Button*>(QStringLiteral("coach_skip"))->click();
  rig.gm.state.lifetime["taps"] = Guide::TAPS;  // the tap step is done
  c->poll();
  EXPECT_EQ(c->findChild<Label*>(QStringLiteral("coach_kicker"))->text(),
            QStringLiteral("FIRST STEPS  2 / 9"));
  EXPECT_EQ(c->findChild<Button*>(QStringLiteral("coach_skip"))->text(), QStringLiteral("Skip"));
  EXPECT_EQ(sounds.ids, (std::vector<std::string>{"click", "collect"}));
  // A second tap now asks again instead of skipping.
  c->findChild<Button*>(QStringLiteral("coach_skip"))->click();
  EXPECT_EQ(coaches(*rig.screen), 1);
}

TEST(GuideCoach, ShowFirstStepsAgainAddsNoSecondCoach) {
  ScreenRig rig("coach_replay");
  MainScreen& m = *rig.screen;
  rig.gm.state.lifetime["taps"] = Guide::TAPS;
  GuideCoach* c = GuideCoach::on_screen(m);
  ASSERT_NE(c, nullptr);
  c->poll();
  GuideCoach::replay(m);
  EXPECT_EQ(coaches(m), 1);
  EXPECT_EQ(GuideCoach::on_screen(m), c);
  // The restarted tour passes over what is done.
  c->poll();
  EXPECT_EQ(c->step(), QStringLiteral("shells"));

  // Once the tour is over the coach goes; a replay brings one back above the tab bar.
  Guide::finish(rig.gm.state);
  c->poll();
  EXPECT_EQ(coaches(m), 0);
  GuideCoach::replay(m);
  ASSERT_EQ(coaches(m), 1);
  GuideCoach* fresh = GuideCoach::on_screen(m);
  test::wait_ms(1);
  EXPECT_FALSE(fresh->isHidden());
  EXPECT_EQ(fresh->step(), QStringLiteral("shells"));
  auto* box = qobject_cast<QBoxLayout*>(m.layout());
  EXPECT_EQ(box->indexOf(fresh) + 1, box->indexOf(m.tab(0)->parentWidget()));
}

TEST(GuideCoach, TheSettingsRowRestartsTheTourWithOneCoach) {
  ScreenRig rig("coach_settings");
  MainScreen& m = *rig.screen;
  auto press_show_again = [&m] {
    SettingsPanel::open(m, QStringLiteral("play"));
    SettingsRow* again = nullptr;
    for (SettingsRow* r : test::in_overlay<SettingsPanel>(m, "settings_panel")->findChildren<SettingsRow*>())
      if (r->title()->text() == QLatin1String("Show first steps again")) again = r;
    ASSERT_NE(again, nullptr);
    again->click();
    EXPECT_TRUE(m.overlay()->empty());  // the sheet closes
  };
  // While the coach shows: no second coach.
  press_show_again();
  EXPECT_EQ(coaches(m), 1);
  // After a skipped tour: one coach again, at the first step not yet done.
  Guide::skip(rig.gm.state);
  GuideCoach::on_screen(m)->poll();
  ASSERT_EQ(coaches(m), 0);
  press_show_again();
  ASSERT_EQ(coaches(m), 1);
  test::wait_ms(1);
  EXPECT_EQ(GuideCoach::on_screen(m)->findChild<Label*>(QStringLiteral("coach_kicker"))->text(),
            QStringLiteral("FIRST STEPS  1 / 9"));
}

TEST(GuideCoach, AFinishedTourLeavesWithoutShowing) {
  ScreenRig rig("coach_done");
  Guide::finish(rig.gm.state);
  rig.rebuild();
  EXPECT_EQ(coaches(*rig.screen), 0);
}

TEST(GuideCoach, GotItFinishesTheTour) {
  ScreenRig rig("coach_goal");
  GameState& s = rig.gm.state;
  Js::slot(s.settings, "guide") = Json::object({{"step", 8}, {"done", false}, {"why", "replay"}});
  s.lifetime["taps"] = Guide::TAPS;
  *s.level_ptr("tavern") = 1;  // no longer a brand-new village
  GuideCoach* c = GuideCoach::on_screen(*rig.screen);
  ASSERT_NE(c, nullptr);
  c->poll();
  ASSERT_EQ(c->step(), QStringLiteral("goal"));
  EXPECT_EQ(c->findChild<Button*>(QStringLiteral("coach_go"))->text(), QStringLiteral("Got it"));
  c->findChild<Button*>(QStringLiteral("coach_go"))->click();
  EXPECT_EQ(coaches(*rig.screen), 0);
  EXPECT_EQ(why(s), "finished");
}

TEST(GuideCoach, GotItCountsAFirstTapAtAnyMomentOfItsEntrance) {
  // The last card arrives with a pop and a new button text; a tap through the window at
  // the button's centre finishes the tour at once, from the first frame of that entrance
  // to long after it.
  for (const int after_ms : {0, 20, 60, 120, 400}) {
    ScreenRig rig("coach_goal_tap");
    GameState& s = rig.gm.state;
    s.lifetime["taps"] = Guide::TAPS;
    *s.level_ptr("tavern") = 1;
    MainScreen& m = *rig.screen;
    m.show();
    GuideCoach* c = GuideCoach::on_screen(m);
    ASSERT_NE(c, nullptr);
    Js::slot(s.settings, "guide") = Json::object({{"step", 7}, {"done", false}, {"why", "replay"}});
    c->poll();
    test::wait_ms(50);
    ASSERT_EQ(c->findChild<Button*>(QStringLiteral("coach_go"))->text(), QStringLiteral("Show me"))
        << after_ms;
    // The step before is done: the next update brings the last card.
    Js::slot(s.settings, "guide") = Json::object({{"step", 8}, {"done", false}, {"why", "replay"}});
    c->poll();
    ASSERT_EQ(c->step(), QStringLiteral("goal"));
    QCoreApplication::processEvents();  // laid out for its new text, as the first frame shows it
    if (after_ms > 0) test::wait_ms(after_ms);
    QWidget* top = m.window();
    const QPoint at = c->findChild<Button*>(QStringLiteral("coach_go"))
                          ->mapTo(top, c->findChild<Button*>(QStringLiteral("coach_go"))->rect().center());
    ASSERT_EQ(top->childAt(at), c->findChild<Button*>(QStringLiteral("coach_go"))) << after_ms;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(why(s), "finished") << after_ms;
    test::wait_ms(1);
    EXPECT_EQ(coaches(m), 0) << after_ms;
  }
}

TEST(GuideCoach, AToastStandsAboveTheCoachSoGotItTakesTheFirstTap) {
  // A toast that comes with the last step (the first bars made, say) lies over the coach
  // by its place above the tab bar: it must keep clear of the card, whether it comes
  // before the card changes or after, so the first tap on "Got it" reaches it.
  for (const bool toast_first : {false, true}) {
    ScreenRig rig("coach_goal_toast");
    GameState& s = rig.gm.state;
    s.lifetime["taps"] = Guide::TAPS;
    *s.level_ptr("tavern") = 1;
    MainScreen& m = *rig.screen;
    m.show();
    GuideCoach* c = GuideCoach::on_screen(m);
    ASSERT_NE(c, nullptr);
    const auto last_step = [&] {
      Js::slot(s.settings, "guide") = Json::object({{"step", 8}, {"done", false}, {"why", "replay"}});
      c->poll();
    };
    const QString words = QStringLiteral("A new product: the village made its first bars. Tap to close.");
    if (toast_first) {
      m.toast(words);
      last_step();
    } else {
      last_step();
      m.toast(words);
    }
    for (int i = 0; i < 10; ++i) {  // the toast's entrance, frame by frame
      test::wait_ms(30);
      m.frame(0.03);
    }
    ASSERT_NE(m.live_toast(), nullptr);
    EXPECT_LT(m.live_toast()->geometry().bottom(), c->mapTo(&m, QPoint(0, 0)).y()) << toast_first;
    QWidget* top = m.window();
    const QPoint at = c->findChild<Button*>(QStringLiteral("coach_go"))
                          ->mapTo(top, c->findChild<Button*>(QStringLiteral("coach_go"))->rect().center());
    ASSERT_EQ(top->childAt(at), c->findChild<Button*>(QStringLiteral("coach_go"))) << toast_first;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(why(s), "finished") << toast_first;
    EXPECT_NE(m.live_toast(), nullptr) << toast_first;  // the tap was not the toast's
  }
}

TEST(GuideCoach, ShowMeWithoutVillagerCardsOnlyShowsTheWorkPage) {
  ScreenRig rig("coach_show");
  MainScreen& m = *rig.screen;
  GuideCoach* c = GuideCoach::on_screen(m);
  ASSERT_NE(c, nullptr);
  rig.gm.state.villagers.clear();
  c->findChild<Button*>(QStringLiteral("coach_go"))->click();
  test::wait_ms(5);
  EXPECT_EQ(m.current_page(), Kit::PAGE_WORK);
  EXPECT_EQ(m.scroller(Kit::PAGE_WORK)->verticalScrollBar()->value(), 0);
}

TEST(GuideCoach, ShowMeOnABuildingStepShowsItsRowOnTheVillagePage) {
  ScreenRig rig("coach_build");
  MainScreen& m = *rig.screen;
  GameState& s = rig.gm.state;
  s.lifetime["taps"] = Guide::TAPS;
  *s.res_ptr("gold") = 1000.0;
  s.villagers.front().job = "woodcutter";
  GuideCoach* c = GuideCoach::on_screen(m);
  ASSERT_NE(c, nullptr);
  m.go_page(Kit::PAGE_WORK);
  c->poll();
  ASSERT_EQ(c->step(), QStringLiteral("longhouse"));
  c->findChild<Button*>(QStringLiteral("coach_go"))->click();
  EXPECT_EQ(m.current_page(), Kit::PAGE_VILLAGE);
  QScrollBar* bar = m.scroller(Kit::PAGE_VILLAGE)->verticalScrollBar();
  EXPECT_TRUE(test::wait_until([&] { return bar->value() > 0; }));
}

TEST(GuideCoach, AnOpenVillagerSheetCompletesTheInspectStepWhileItIsOpen) {
  ScreenRig rig("coach_inspect");
  MainScreen& m = *rig.screen;
  GameState& s = rig.gm.state;
  s.lifetime["taps"] = Guide::TAPS;
  *s.level_ptr("tavern") = 1;
  s.villagers.push_back(new_villager("Edda", "ranger"));
  GuideCoach* c = GuideCoach::on_screen(m);
  ASSERT_NE(c, nullptr);
  c->poll();
  ASSERT_EQ(c->step(), QStringLiteral("inspect"));
  c->poll();
  EXPECT_EQ(c->step(), QStringLiteral("inspect"));  // nothing opened yet
  m.open_villager(1);
  ASSERT_FALSE(m.overlay()->empty());
  c->poll();
  EXPECT_TRUE(Js::flag(s.settings, "seen_villager_info", false));
  EXPECT_NE(c->step(), QStringLiteral("inspect"));
  EXPECT_FALSE(m.overlay()->empty());  // the sheet stays open
}

TEST(GuideCoach, ShowMeScrollsItsTargetToTwelvePixelsBelowThePageTop) {
  struct Case {
    const char* step;
    std::function<void(GameState&)> reach;
    std::function<QWidget*(WorkPage&)> target;
  };
  const std::vector<Case> cases = {
      {"job", [](GameState& s) { *s.res_ptr("gold") = 1000.0; },
       [](WorkPage& w) -> QWidget* { return w.job_button(0); }},
      {"hire", [](GameState& s) { *s.level_ptr("tavern") = 1; },
       [](WorkPage& w) -> QWidget* { return w.hire_button(); }},
  };
  for (const Case& k : cases) {
    ScreenRig rig(std::string("coach_point_") + k.step);
    MainScreen& m = *rig.screen;
    m.resize(390, 560);  // a short screen: the target starts below the fold
    GameState& s = rig.gm.state;
    s.lifetime["taps"] = Guide::TAPS;
    k.reach(s);
    GuideCoach* c = GuideCoach::on_screen(m);
    ASSERT_NE(c, nullptr);
    c->poll();
    ASSERT_EQ(c->step(), QString::fromLatin1(k.step));
    c->findChild<Button*>(QStringLiteral("coach_go"))->click();
    auto* work = qobject_cast<WorkPage*>(m.page(Kit::PAGE_WORK));
    ASSERT_NE(work, nullptr);
    QWidget* target = k.target(*work);
    ASSERT_NE(target, nullptr);
    QScrollArea* sa = m.scroller(Kit::PAGE_WORK);
    QScrollBar* bar = sa->verticalScrollBar();
    ASSERT_TRUE(test::wait_until([&] { return bar->value() > 0; })) << k.step;
    EXPECT_EQ(m.current_page(), Kit::PAGE_WORK);
    const int top = target->mapToGlobal(QPoint(0, 0)).y() - sa->mapToGlobal(QPoint(0, 0)).y();
    if (bar->value() < bar->maximum()) {
      EXPECT_EQ(top, 12) << k.step;
    } else {
      EXPECT_GE(top, 12) << k.step;  // the end of the page stops the scroll short
    }
  }
}

}  // namespace
}  // namespace tarrowen
