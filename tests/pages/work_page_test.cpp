// The Work page: the crew card's words, the hire button's states, taps by the
// one tap rule with their quips and perfect bonuses, stalled villagers and the
// fetch fix, and the job, hire and balance sheets acting through the core.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <filesystem>

#include "core/game_manager.hpp"
#include "core/json.hpp"
#include "core/quips.hpp"
#include "core/rules.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/unlocks.hpp"
#include "pages/common/portrait.hpp"
#include "pages/work/crew_card.hpp"
#include "pages/work/hire_sheet.hpp"
#include "pages/work/unlock_screen.hpp"
#include "pages/work/work_page.hpp"
#include "scenes/job_scene.hpp"
#include "stage/job_stage.hpp"
#include "support/page_probes.hpp"
#include "support/page_rig.hpp"
#include "support/qt_app.hpp"
#include "ui/icons.hpp"
#include "ui/kit_effects.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

struct Rig : test::PageRig {
  WorkPage page{gm, hud};
  explicit Rig(const char* name = "work") : PageRig(name) {
    page.resize(390, 1800);
    page.show();
  }
  void refresh() { page.refresh(gm.state); }
  Work::WorkCard& card(int i) { return cards()[size_t(i)]; }
  std::deque<Work::WorkCard>& cards() { return test::WorkPageProbe::cards(page); }
  Button* hire() { return test::WorkPageProbe::hire(page); }
  Work::CrewCard* crew() { return test::WorkPageProbe::crew(page); }
  QLabel* crew_line(const char* name) { return crew()->findChild<QLabel*>(QString::fromLatin1(name)); }
  // Every job open, so any job can be given.
  void open_all() { s().lifetime["unlocked"] = Simulation::ALL_JOB_BITS; }
};

void send(QWidget* w, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

int64_t taps(const GameState& s) { return Js::whole(s.lifetime, "taps", 0); }

TEST(WorkPage, ANewGameCountsItsPlacesAndLeadsToTheHouse) {
  Rig rig;
  rig.refresh();
  ASSERT_EQ(rig.cards().size(), 1u);
  EXPECT_EQ(rig.crew_line("crew_count")->text(), "1 of 2 villagers");
  EXPECT_EQ(rig.crew_line("crew_room")->text(),
            "Build a Longhouse on the Village tab for room for one more.");
  EXPECT_EQ(rig.hire()->text(), "Build a Longhouse for more room");
  EXPECT_TRUE(rig.hire()->isEnabled());
  EXPECT_FALSE(rig.crew()->balance_button()->isVisible());  // no goal yet
  // A full village leads to the house's row on the Village page; no sheet opens.
  rig.hire()->click();
  EXPECT_EQ(rig.hud.buildings_shown, std::vector<std::string>{"tavern"});
  EXPECT_TRUE(rig.hud.sheets.empty());
}

TEST(WorkPage, TheHireButtonFollowsTheRoomAndTheGold) {
  Rig rig;
  GameState& s = rig.s();
  s.max_villagers = 2;
  s.buildings[size_t(Defs::building_index("tavern"))] = 1;
  *s.res_ptr("gold") = 0;
  rig.refresh();
  EXPECT_EQ(rig.crew_line("crew_room")->text(), "Room for one more. Hire below.");
  EXPECT_EQ(rig.hire()->text(), "Hire villager (25 Shells)");
  EXPECT_FALSE(rig.hire()->isEnabled());
  *s.res_ptr("gold") = 25;
  rig.refresh();
  EXPECT_TRUE(rig.hire()->isEnabled());
  rig.hire()->click();
  ASSERT_EQ(rig.hud.sheets.size(), 1u);
  EXPECT_EQ(rig.hud.sheets[0].title, "Hire for 25 Shells");

  // Every house of the age built and taken.
  s.villagers.push_back(new_villager("Bea", "mage"));
  s.max_villagers = Simulation::max_slots(s);
  ASSERT_TRUE(Simulation::slots_full(s));
  rig.refresh();
  EXPECT_EQ(rig.hire()->text(), "Every house is full");
  EXPECT_FALSE(rig.hire()->isEnabled());
}

TEST(WorkPage, APressIsATapOnlyWithinTenPixels) {
  Rig rig;
  rig.refresh();
  QWidget* card = rig.card(0).panel;
  const int64_t before = taps(rig.s());
  send(card, QEvent::MouseButtonPress, {20, 20});
  send(card, QEvent::MouseMove, {30, 20});
  send(card, QEvent::MouseButtonRelease, {30, 20});
  EXPECT_EQ(taps(rig.s()), before + 1);
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"tap"});

  const GameState after_tap = rig.s();
  send(card, QEvent::MouseButtonPress, {20, 20});
  send(card, QEvent::MouseMove, {31, 20});
  send(card, QEvent::MouseButtonRelease, {20, 20});
  EXPECT_EQ(rig.s(), after_tap);

  // A resting villager takes no tap: no sound, no count.
  rig.s().villagers[0].job.clear();
  rig.refresh();
  rig.sounds.ids.clear();
  send(card, QEvent::MouseButtonPress, {20, 20});
  send(card, QEvent::MouseButtonRelease, {20, 20});
  EXPECT_TRUE(rig.sounds.ids.empty());
  EXPECT_EQ(rig.card(0).taps.size(), 1u);  // only the first press counted
}

TEST(WorkPage, TwelveQuickTapsPopOneBubble) {
  auto bubbles = [](Rig& r) { return r.hud.fx.findChildren<SpeechBubble*>().size(); };
  {
    Rig rig;
    rig.refresh();
    for (int k = 0; k < 12; ++k) {
      rig.page.tap_card(0);
      rig.fake.mono_ms += 300;
    }
    EXPECT_EQ(bubbles(rig), 1);
    EXPECT_TRUE(rig.card(0).taps.empty());  // the count starts again
  }
  {
    Rig rig;
    rig.refresh();
    for (int k = 0; k < 11; ++k) {
      rig.page.tap_card(0);
      rig.fake.mono_ms += 300;
    }
    rig.fake.mono_ms += 4100;
    rig.page.tap_card(0);
    EXPECT_EQ(bubbles(rig), 0);
  }
}

TEST(WorkPage, APerfectTapAddsItsBonusAfterTheTap) {
  Rig rig;
  test::HandClock hand;
  JobScene* scene = nullptr;
  rig.page.set_scene_maker([&] { return scene = new JobScene(hand.inputs(), 7); });
  GameState& s = rig.s();
  s.villagers[0].job = "cook";
  *s.res_ptr("fish") = 50;
  rig.refresh();
  QCoreApplication::processEvents();  // the new card shows
  ASSERT_NE(scene, nullptr);
  const Defs::JobRow& cook = *Defs::job("cook");
  const double dur = cook.seconds / Simulation::speed(s, s.villagers[0], cook.skill);
  // Two real cycles fed every 0.1 s, as the simulation moves it, then a tap right after a completion.
  for (double t = 0; t < 2 * dur - 0.05; t += 0.1) {
    s.villagers[0].progress = std::fmod(t, dur);
    rig.refresh();
    hand.add(0.1);
    rig.page.frame(0.1);
  }
  s.villagers[0].progress = 0.02;
  rig.refresh();
  hand.add(0.05);
  rig.page.frame(0.05);
  scene->repaint();  // the tap is judged against the marks of a drawn frame
  std::vector<std::pair<std::string, int64_t>> heard;
  Sound::install(
      {[&](std::string_view id) { heard.emplace_back(id, Js::whole(s.lifetime, "perfect_taps", 0)); }, {}});
  const double before = s.villagers[0].progress;
  rig.page.tap_card(0);
  Sound::install({});
  EXPECT_TRUE(scene->clock().last_perfect());
  EXPECT_EQ(Js::whole(s.lifetime, "perfect_taps", 0), 1);
  // The ordinary 0.5 s, then the bonus: half the cycle, at most the full bucket of 1 s.
  EXPECT_NEAR(s.villagers[0].progress - before, 0.5 + std::min(1.0, dur * 0.5), 1e-9);
  // "tap" sounds before the perfect bonus is paid (the scene plays "perfect" itself).
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0], (std::pair<std::string, int64_t>{"tap", 0}));
}

TEST(WorkPage, AStalledSmithIsSentToFetchItsOre) {
  Rig rig;
  rig.open_all();
  GameState& s = rig.s();
  s.villagers[0].job = "smith";
  *s.res_ptr("ore") = 1;
  rig.refresh();
  Work::WorkCard& c = rig.card(0);
  EXPECT_TRUE(c.fix->isVisibleTo(c.panel));
  EXPECT_EQ(c.fix->text(), "Fetch Flint instead");
  EXPECT_TRUE(c.status->text().startsWith("Needs 2 Flint. ")) << c.status->text().toStdString();
  bool from_table = false;
  for (std::string_view line : Quips::STALLED)
    from_table = from_table ||
                 c.status->text() ==
                     Work::rotating_line(std::span(&line, 1), 0, {{"v", "Aldric"}, {"need", "2 Flint"}}, 0);
  EXPECT_TRUE(from_table);
  EXPECT_EQ(c.status->palette().color(QPalette::WindowText), UiTheme::P.accent_light);
  EXPECT_TRUE(c.icon->clock().stalled());

  s.villagers[0].progress = 3.0;
  c.fix->click();
  EXPECT_EQ(s.villagers[0].job, "miner");
  EXPECT_EQ(s.villagers[0].progress, 0.0);
  EXPECT_FALSE(c.fix->isVisibleTo(c.panel));
  EXPECT_EQ(rig.sounds.ids.back(), "click");

  // A Thrifty smith needs 1.7 ore an action: 1.8 is enough, on its card as in the core.
  s.villagers[0].job = "smith";
  s.villagers[0].spec[size_t(Defs::skill_index("smithing"))] = {"thrifty"};
  *s.res_ptr("ore") = 1.8;
  rig.refresh();
  EXPECT_FALSE(c.fix->isVisibleTo(c.panel));
  EXPECT_FALSE(c.icon->clock().stalled());
  EXPECT_TRUE(c.status->text().contains("every")) << c.status->text().toStdString();

  // Resting: a dim idle line and no fetch button.
  *s.res_ptr("ore") = 0;
  Simulation::assign_job(s, 0, "");
  rig.refresh();
  EXPECT_FALSE(c.fix->isVisibleTo(c.panel));
  EXPECT_EQ(c.job_btn->text(), "Choose a job");
  EXPECT_EQ(c.status->palette().color(QPalette::WindowText), UiTheme::P.text_dim);
}

TEST(WorkPage, TheCardShowsProgressAndTheAutomatonHasNoTier) {
  Rig rig;
  GameState& s = rig.s();
  s.villagers[0].tier = 2;
  rig.refresh();
  Work::WorkCard& c = rig.card(0);
  EXPECT_TRUE(c.tier_chip->isVisibleTo(c.panel));
  EXPECT_EQ(c.tier_l->text(), "Epic");
  EXPECT_EQ(c.marks->count(), 2);
  EXPECT_EQ(c.panel->box().border_width.left(), 3);
  s.villagers[0].automaton = true;
  rig.refresh();
  EXPECT_FALSE(c.tier_chip->isVisibleTo(c.panel));
  EXPECT_FALSE(c.name->palette().isBrushSet(QPalette::Active, QPalette::WindowText));
  EXPECT_EQ(c.panel->box().border_width.left(), 1);

  // Progress and the level line.
  const Defs::JobRow& job = *Defs::job(s.villagers[0].job);
  const double dur = job.seconds / Simulation::speed(s, s.villagers[0], job.skill);
  s.villagers[0].progress = dur / 4;
  rig.refresh();
  EXPECT_NEAR(c.bar->value(), 0.25, 1e-9);
  EXPECT_TRUE(c.lvl->text().startsWith("Lv ")) << c.lvl->text().toStdString();
  // A job change shows no gain although the progress drops.
  Simulation::assign_job(s, 0, "woodcutter");
  rig.refresh();
  EXPECT_TRUE(rig.hud.fx.findChildren<FloatText*>().isEmpty());
}

TEST(WorkPage, AFinishedActionFloatsTheTablesOutput) {
  Rig rig;
  GameState& s = rig.s();
  Simulation::assign_job(s, 0, "woodcutter");
  const Defs::JobRow& job = *Defs::job("woodcutter");
  rig.refresh();
  QCoreApplication::processEvents();  // the new card shows
  auto floats = [&] { return rig.hud.fx.findChildren<FloatText*>(); };
  auto finish = [&] {
    s.villagers[0].progress = 1.5;
    rig.refresh();
    s.villagers[0].progress = 0.1;  // wrapped round: one action done
    rig.refresh();
  };
  finish();
  ASSERT_EQ(floats().size(), 1);
  EXPECT_EQ(floats()[0]->text(), "+" + Kit::fmt(job.outputs[0].amount));
  // Reduced motion or floaters off: the work goes on without them.
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);
  finish();
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
  UiTheme::set_option(&DisplayOptions::floaters, false);
  finish();
  UiTheme::set_option(&DisplayOptions::floaters, true);
  EXPECT_EQ(floats().size(), 1);
}

TEST(WorkPage, TheHireSheetKeepsItsTravellersUntilARerollWhichSaves) {
  Rig rig("work_hire");
  GameState& s = rig.s();
  s.max_villagers = 4;
  *s.res_ptr("gold") = 10000;
  s.gems = 3;
  rig.refresh();
  auto names = [](const test::RecordingHud::Sheet& sh) {
    std::vector<QString> n;
    for (const OptionRow& r : sh.rows)
      if (!r.is_header() && r.text.contains(" the ")) n.push_back(r.text);
    return n;
  };
  // Asking for the sheet rolls the travellers once; building its rows only reads.
  ASSERT_FALSE(s.lifetime.contains("cand_seed"));
  rig.page.open_hire();
  ASSERT_TRUE(s.lifetime.contains("cand_seed"));
  const GameState rolled = s;
  (void)Work::hire_rows(rig.gm, &rig.page, {});
  EXPECT_EQ(s, rolled);
  rig.page.open_hire();
  EXPECT_EQ(s, rolled);
  ASSERT_EQ(rig.hud.sheets.size(), 2u);
  const auto first = names(rig.hud.sheets[0]);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(names(rig.hud.sheets[1]), first);
  EXPECT_EQ(rig.hud.sheets[0].rows.front().header, "Three travellers want to join: pick one");

  // The free reroll: three others at once, in a sheet of the same title, saved.
  const OptionRow& reroll = rig.hud.sheets[1].rows.back();
  EXPECT_EQ(reroll.sub, "Three others instead. Free once a day");
  reroll.action();
  QCoreApplication::processEvents();
  ASSERT_EQ(rig.hud.sheets.size(), 3u);
  EXPECT_EQ(rig.hud.sheets[2].title, rig.hud.sheets[0].title);
  const auto second = names(rig.hud.sheets[2]);
  EXPECT_NE(second, first);
  {
    GameManager again(rig.folder);
    again.start();
    EXPECT_EQ(Rules::reroll_cost(again.state), Rules::REROLL_GEMS);
  }
  // The second costs 2 Amber; with 1 left it is disabled.
  const OptionRow& paid = rig.hud.sheets[2].rows.back();
  EXPECT_EQ(paid.sub, "Three others instead, for 2 Amber (you have 3)");
  EXPECT_FALSE(paid.disabled);
  paid.action();
  QCoreApplication::processEvents();
  EXPECT_EQ(s.gems, 1);
  ASSERT_EQ(rig.hud.sheets.size(), 4u);
  EXPECT_TRUE(rig.hud.sheets[3].rows.back().disabled);

  // Hiring one: the traveller joins as shown, is revealed, and its card is greeted.
  const OptionRow& pick = rig.hud.sheets[3].rows[1];
  pick.action();
  ASSERT_EQ(s.villagers.size(), 2u);
  EXPECT_TRUE(pick.text.startsWith(QString::fromStdString(s.villagers[1].name) + " the "));
  ASSERT_TRUE(test::wait_until([&] { return rig.hud.cards.size() == 1u; }));
  auto* reveal = qobject_cast<UnlockScreen*>(rig.hud.cards[0].first.data());
  ASSERT_NE(reveal, nullptr);
  static_cast<QAbstractButton*>(reveal->button())->click();
  test::wait_ms(80);
  EXPECT_EQ(rig.cards().size(), 2u);
  EXPECT_EQ(rig.hud.pages.back(), Kit::PAGE_WORK);
}

TEST(WorkPage, ElderWisdomShowsOnEveryTravellerAndGoesToTheOneHired) {
  Rig rig;
  GameState& s = rig.s();
  s.max_villagers = 3;
  *s.res_ptr("gold") = 10000;
  s.lifetime["legacy_xp"] = Json{{"farming", 120.0}, {"mining", 30.0}};
  rig.refresh();
  rig.page.open_hire();
  ASSERT_EQ(rig.hud.sheets.size(), 1u);
  std::vector<const OptionRow*> travellers;
  for (const OptionRow& r : rig.hud.sheets[0].rows)
    if (!r.is_header() && r.text.contains(" the ")) travellers.push_back(&r);
  ASSERT_EQ(travellers.size(), 3u);
  for (const OptionRow* r : travellers)
    EXPECT_EQ(r->flavor, "Starts with Farming, Mining from Elder's wisdom") << r->text.toStdString();
  travellers[2]->action();
  ASSERT_EQ(s.villagers.size(), 2u);
  EXPECT_DOUBLE_EQ(s.villagers[1].xp[size_t(Defs::skill_index("farming"))], 120.0);
  EXPECT_DOUBLE_EQ(s.villagers[1].xp[size_t(Defs::skill_index("mining"))], 30.0);
  // The wisdom is spent: the next travellers bring none.
  rig.page.open_hire();
  for (const OptionRow& r : rig.hud.sheets.back().rows)
    EXPECT_TRUE(r.flavor.isEmpty()) << r.text.toStdString();
}

TEST(WorkPage, BalanceAppliesItsMovesInPlanOrderOrKeepsEveryone) {
  Rig rig;
  rig.open_all();
  GameState& s = rig.s();
  rig.refresh();
  EXPECT_TRUE(rig.page.balance_plan(s).empty());  // no goal source: no Balance
  rig.page.set_goal_source([](const GameState&, const Simulation::Amounts&) {
    Work::BalanceGoal g;
    g.name = "longhouse";
    g.cost[size_t(Defs::resource_index("wood"))] = 200;
    return std::optional<Work::BalanceGoal>(g);
  });
  const auto plan = rig.page.balance_plan(s);
  ASSERT_FALSE(plan.empty());
  rig.page.invalidate();
  rig.refresh();
  EXPECT_FALSE(rig.crew()->balance_button()->isHidden());

  rig.crew()->balance_button()->click();
  ASSERT_EQ(rig.hud.sheets.size(), 1u);
  const auto& rows = rig.hud.sheets[0].rows;
  EXPECT_EQ(rig.hud.sheets[0].title, "Balance the village");
  EXPECT_EQ(rows[0].header, "For longhouse");
  EXPECT_EQ(rows[1].text,
            plan.size() == 1 ? QString("Apply this move") : QString("Apply all %1 moves").arg(plan.size()));
  EXPECT_TRUE(rows[1].sub.startsWith("Longhouse ")) << rows[1].sub.toStdString();
  EXPECT_EQ(rows[2].text, "Keep everyone where they are");

  const GameState before = s;
  rows[2].action();
  EXPECT_EQ(s, before);

  GameState want = s;
  for (const auto& m : plan) Simulation::assign_job(want, m.i, m.job);
  rows[1].action();
  EXPECT_EQ(s, want);
  EXPECT_EQ(s.villagers[0].job, "woodcutter");
}

TEST(WorkPage, TheJobSheetAndANameTypedWithMarkup) {
  Rig rig;
  rig.open_all();
  rig.refresh();
  rig.page.open_jobs(rig.s(), 5);  // no such villager
  EXPECT_TRUE(rig.hud.sheets.empty());
  rig.card(0).job_btn->click();
  ASSERT_EQ(rig.hud.sheets.size(), 1u);
  const auto& sheet = rig.hud.sheets[0];
  EXPECT_EQ(sheet.title, "Job for Aldric");
  EXPECT_TRUE(sheet.rows[0].is_header());
  // A knight's bonus shows on the fighter (1.5) and the miner (1.2) only.
  for (const OptionRow& r : sheet.rows) {
    if (r.is_header() || r.tags.empty()) continue;
    EXPECT_TRUE(r.tags[0].text == "Class bonus x1.5" || r.tags[0].text == "Class bonus x1.2")
        << r.text.toStdString();
  }
  const OptionRow& rename = sheet.rows.back();
  EXPECT_EQ(rename.text, "Rename Aldric");
  rename.action();
  QCoreApplication::processEvents();
  ASSERT_EQ(rig.hud.prompts.size(), 1u);
  EXPECT_EQ(rig.hud.prompts[0].max_len, 16);
  rig.hud.prompts[0].done("  <b>Ann</b> ");
  EXPECT_EQ(rig.s().villagers[0].name, "<b>Ann</b>");
  rig.refresh();
  auto* name = rig.card(0).name;
  EXPECT_EQ(name->textFormat(), Qt::PlainText);
  EXPECT_TRUE(name->toolTip().startsWith("<b>Ann</b> the ")) << name->toolTip().toStdString();
  // A name the core refuses changes nothing.
  rig.hud.prompts[0].done("   ");
  EXPECT_EQ(rig.s().villagers[0].name, "<b>Ann</b>");
}

TEST(WorkPage, AMoveRebuildsTheCardsInTheNewOrder) {
  Rig rig;
  GameState& s = rig.s();
  s.villagers.push_back(new_villager("Bea", "mage"));
  s.max_villagers = 2;
  rig.refresh();
  const auto* first = rig.card(0).panel;
  ASSERT_TRUE(Rules::move(s, 0, 1));
  rig.refresh();
  EXPECT_NE(rig.card(0).panel, first);
  EXPECT_TRUE(rig.card(0).name->toolTip().startsWith("Bea ")) << rig.card(0).name->toolTip().toStdString();
}

// The page in its scrolling view, as on the phone. A status line that grows (working, then stalled,
// then each rotating line in turn) is laid out before anything else runs: the scene stays above the
// name row, the card is as tall as its content and the whole line shows.
TEST(WorkPage, ACardThatGrowsIsLaidOutBeforeTheNextPaint) {
  Rig rig;
  rig.open_all();
  GameState& s = rig.s();
  s.villagers[0].job = "smith";
  *s.res_ptr("ore") = 50;
  QScrollArea view;
  view.setWidgetResizable(true);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setWidget(&rig.page);
  view.resize(320, 600);
  view.show();
  rig.refresh();
  for (int k = 0; k < 6; ++k) QCoreApplication::processEvents();
  Work::WorkCard& c = rig.card(0);
  const int one_line = c.status->height();

  *s.res_ptr("ore") = 0;
  for (int period = 0; period < 4; ++period) {
    SCOPED_TRACE(period);
    rig.fake.mono_ms = period * 8000;
    rig.refresh();  // no turn of the event loop after it
    EXPECT_TRUE(c.status->text().startsWith("Needs ")) << c.status->text().toStdString();
    EXPECT_GT(c.status->height(), one_line);
    EXPECT_GE(c.status->height(), c.status->heightForWidth(c.status->width()));
    EXPECT_LE(c.icon->geometry().bottom(), c.name->geometry().top());
    EXPECT_EQ(c.panel->height(), c.panel->heightForWidth(c.panel->width()));
    EXPECT_GE(rig.page.height(), c.panel->mapTo(&rig.page, QPoint(0, c.panel->height())).y());
  }
  view.takeWidget();
}

// "Details" keeps its one word whole and the job button gives way, without breaking a word: a job
// whose longest word does not fit beside "Details" puts it on a line of its own.
TEST(WorkPage, TheJobAndDetailsButtonsNeverBreakAWord) {
  Rig rig;
  rig.page.resize(320, 1800);
  rig.refresh();
  for (int k = 0; k < 4; ++k) QCoreApplication::processEvents();
  Work::WorkCard& c = rig.card(0);
  // The shortest word that does not fit beside "Details" (but fits the card alone).
  const int beside = c.bar->width() - c.details->sizeHint().width() - 8;
  QString word = QStringLiteral("Job: W");
  for (c.job_btn->setText(word); c.job_btn->least_unbroken_width() <= beside; c.job_btn->setText(word))
    word += QLatin1Char('w');
  ASSERT_LT(c.job_btn->least_unbroken_width(), c.bar->width());
  struct Case {
    QString job;
    bool below;
  } cases[] = {{"Job: Farmer", false}, {"Job: Fire keeper of the long winter nights", false}, {word, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.job.toStdString());
    c.job_btn->setText(k.job);
    for (int n = 0; n < 4; ++n) QCoreApplication::processEvents();
    const QRect job = c.job_btn->geometry(), details = c.details->geometry();
    EXPECT_EQ(details.width(), c.details->sizeHint().width());
    EXPECT_GE(job.width(), c.job_btn->least_unbroken_width());
    EXPECT_GE(job.height(), c.job_btn->heightForWidth(job.width()));
    EXPECT_EQ(details.top() > job.bottom(), k.below);
    EXPECT_FALSE(job.intersects(details));
    EXPECT_EQ(details.right(), c.bar->geometry().right());  // at the card's right edge
    EXPECT_EQ(c.panel->height(), c.panel->heightForWidth(c.panel->width()));
  }
}

TEST(WorkTexts, RotatingLinesAndJobTexts) {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  EXPECT_EQ(Work::rotating_line({}, 0, {}, 0), "");
  const std::string_view lines[] = {"a {v}", "b {v}", "c {v}"};
  EXPECT_EQ(Work::rotating_line(lines, 0, {{"v", "X"}}, 0), "a X");
  EXPECT_EQ(Work::rotating_line(lines, 1, {{"v", "X"}}, 0), "b X");  // neighbours differ
  EXPECT_EQ(Work::rotating_line(lines, 0, {{"v", "X"}}, 8000), "b X");
  GameState s;
  EXPECT_EQ(Work::io_text(s, *Defs::job("cook"), "every 5.0s"),
            QString("1\u00A0Fish to +1 Roasts every 5.0s (x2 with Wild grain)"));
  EXPECT_EQ(Work::producer("ore"), "miner");
  EXPECT_EQ(Work::producer(""), "");
  *s.res_ptr("ore") = 1;
  EXPECT_EQ(Work::missing_text(s, {{"ore", 2}, {"fish", 0}}), "2 Flint");
}

}  // namespace
}  // namespace tarrowen

namespace tarrowen {
namespace {

TEST(WorkPortrait, AFigureAGearOrTheVillage) {
  GameState s;
  VillagerRecord v = s.villagers[0];
  const QPixmap knight = portrait(s, v, 52, 2.0);
  ASSERT_FALSE(knight.isNull());
  EXPECT_EQ(knight.height(), 104);  // logical height at the device ratio
  EXPECT_EQ(knight.toImage(), portrait(s, v, 52, 2.0).toImage());
  v.automaton = true;
  EXPECT_EQ(portrait(s, v, 48, 2.0).toImage(), Icons::tex("gear", 48).toImage());
  v.automaton = false;
  v.cls = "juggler";  // no strip row for a class the game does not have
  EXPECT_EQ(portrait(s, v, 48, 2.0).toImage(), Icons::tex("tab_village", 48).toImage());
}

TEST(WorkPage, AJobChosenFromTheVillagerSheetLeadsBack) {
  Rig rig;
  rig.open_all();
  rig.refresh();
  int backs = 0;
  rig.page.open_jobs(rig.s(), 0, [&] { ++backs; });
  ASSERT_EQ(rig.hud.sheets.size(), 1u);
  const auto& rows = rig.hud.sheets[0].rows;
  EXPECT_TRUE(bool(rig.hud.sheets[0].back));
  for (const OptionRow& r : rows)
    if (r.text == "Gatherer") r.action();
  EXPECT_EQ(rig.s().villagers[0].job, "woodcutter");
  EXPECT_EQ(backs, 0);  // only once the sheet has closed
  QCoreApplication::processEvents();
  EXPECT_EQ(backs, 1);
  rows.back().action();  // the rename leads to the prompt, not back
  QCoreApplication::processEvents();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(rig.hud.prompts.size(), 1u);
}

}  // namespace
}  // namespace tarrowen
