// The Ages page: what a new game shows, the crowns card's advice and buttons,
// the two-tap perk choice, the codex, the achievements and the chronicle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/chronicle.hpp"
#include "core/codex.hpp"
#include "core/eras.hpp"
#include "core/perks.hpp"
#include "core/save_system.hpp"
#include "pages/ages/achievements_card.hpp"
#include "pages/ages/ages_page.hpp"
#include "pages/ages/ages_words.hpp"
#include "pages/ages/charter_list.hpp"
#include "pages/ages/chronicle_card.hpp"
#include "pages/ages/codex_card.hpp"
#include "pages/ages/crowns_card.hpp"
#include "pages/ages/era_card.hpp"
#include "pages/ages/next_age_card.hpp"
#include "pages/ages/perks_card.hpp"
#include "pages/ages_rig.hpp"
#include "ui/kit.hpp"
#include "ui/tap_tracker.hpp"
#include "ui/tappable.hpp"

namespace tarrowen {
namespace {

using test::AgesRig;
using test::button_named;
using test::shows;

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(AgesPage, ANewGameShowsTheStartOfTheJourney) {
  AgesRig rig("ages_new");
  AgesPage page(rig.gm, rig.hud);
  page.refresh(rig.gm.state);
  EXPECT_TRUE(shows(page.era(), q("0 crowns")));
  EXPECT_TRUE(shows(page.era(), q("Production x1.0")));
  EXPECT_TRUE(shows(page.era(), q("0 this run")));
  EXPECT_FALSE(shows(page.era(), q("colon")));
  EXPECT_TRUE(shows(page.perks(), q("Next choice at 5 crowns or at the next age.")));
  EXPECT_TRUE(shows(page.crowns(), q("Your first crown comes at 3.00K Shells earned this run.")));
  EXPECT_TRUE(shows(page.crowns(), q("Build 5 more buildings to reach the Bronze Age")));
  EXPECT_FALSE(page.crowns()->reset_button()->isVisibleTo(&page));
  EXPECT_FALSE(page.crowns()->crowns()->isVisibleTo(&page));
  EXPECT_FALSE(page.crowns()->advance_button()->isVisibleTo(&page));
  EXPECT_FALSE(page.crowns()->charter()->isVisibleTo(&page));
  EXPECT_TRUE(shows(page.achievements(), q("A friendly face")));
  EXPECT_TRUE(shows(page.chronicle(), q("Nothing has happened yet. Every story starts somewhere.")));
  EXPECT_TRUE(shows(page.codex(), q("??? 9 more ages to discover")));
  // "See all achievements" opens the main screen's achievements sheet.
  ASSERT_TRUE(page.achievements()->see_all()->isVisibleTo(&page));
  page.achievements()->see_all()->click();
  EXPECT_EQ(rig.hud.achievements, 1);

  // A theme rebuild makes the keyed lists again.
  const int story = page.chronicle()->builds();
  page.invalidate();
  page.refresh(rig.gm.state);
  EXPECT_EQ(page.chronicle()->builds(), story + 1);
  page.refresh(rig.gm.state);
  EXPECT_EQ(page.chronicle()->builds(), story + 1);

  // With every building of the age the advance is offered even without a crown.
  rig.build_all();
  page.refresh(rig.gm.state);
  EXPECT_TRUE(page.crowns()->advance_button()->isVisibleTo(&page));
  EXPECT_EQ(page.crowns()->advance_button()->text(), q("Advance to the Bronze Age"));
  EXPECT_FALSE(page.crowns()->advance_note()->isVisibleTo(&page));
}

TEST(AgesPage, ResetAdviceAndButtons) {
  AgesRig rig("ages_advice");
  AgesPage page(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  // Medieval Age, 20 crowns held and 3 pending: the ticket of 30 is not in reach.
  s.age = 3;
  s.prestige_currency = s.prestige_claimed = 20;
  rig.run_worth(23);
  ASSERT_EQ(Prestige::pending_gain(s), 3);
  ASSERT_FALSE(Prestige::crowns_in_reach(s));
  page.refresh(s);
  EXPECT_TRUE(page.crowns()->reset_info()->text().contains(q(" Best to wait for +5.")));
  EXPECT_EQ(page.crowns()->reset_button()->text(), q("Reset run (+3 crowns)"));
  rig.run_worth(25);
  page.refresh(s);
  EXPECT_FALSE(page.crowns()->reset_info()->text().contains(q("Best to wait")));

  // Bronze Age with the ticket in reach: the reset would be wasted.
  s.age = 1;
  s.prestige_currency = s.prestige_claimed = 6;
  rig.run_worth(9);
  page.refresh(s);
  EXPECT_EQ(page.crowns()->reset_button()->text(), q("Reset anyway (+3 crowns)"));
  EXPECT_TRUE(page.crowns()->reset_info()->text().startsWith(q("No need to reset")));
}

TEST(AgesPage, FasterFigures) {
  EXPECT_EQ(AgesWords::faster(1.0, 1.006), q("0.6%"));
  EXPECT_EQ(AgesWords::faster(1.0, 1.194), q("19%"));
  EXPECT_EQ(AgesWords::faster(2.0, 2.0), q("0.0%"));
}

TEST(AgesPage, TheLastAgeFoundsAColony) {
  AgesRig rig("ages_last");
  AgesPage page(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  s.age = 9;
  rig.build_all();
  s.prestige_currency = s.prestige_claimed = Prestige::crowns_needed(s);
  while (Perks::pending_tier(s) >= 0) Perks::choose(s, Perks::pending_tier(s), 1);
  page.refresh(s);
  EXPECT_EQ(page.crowns()->advance_button()->text(), q("Found Kepler's Rest"));
  EXPECT_FALSE(page.next_age()->isVisibleTo(&page));
  EXPECT_TRUE(shows(page.perks(), q("the next colony")));
  page.crowns()->advance_button()->click();
  test::wait_ms(1);
  ASSERT_EQ(rig.hud.panels.size(), 1u);
  EXPECT_EQ(rig.hud.panels[0].title, q("Found Kepler's Rest?"));
  EXPECT_DOUBLE_EQ(rig.hud.panels[0].share, 0.8);
  EXPECT_TRUE(shows(rig.hud.panels[0].content.get(), q("You move to Kepler's Rest.")));
  EXPECT_TRUE(shows(rig.hud.panels[0].content.get(), q("plus 5 for the new colony")));
}

TEST(AgesPage, TheFirstResetOfAGameForgetsSkillLevels) {
  AgesRig rig("ages_skill");
  AgesPage page(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  ASSERT_FALSE(s.villagers.empty());
  *s.villagers[0].xp_ptr("combat") = 500.0;
  rig.run_worth(1);
  page.refresh(s);
  page.crowns()->reset_button()->click();
  test::wait_ms(1);
  ASSERT_EQ(rig.hud.panels.size(), 1u);
  QWidget* sheet = rig.hud.panels[0].content.get();
  EXPECT_EQ(rig.hud.panels[0].title, q("Reset this run?"));
  EXPECT_TRUE(shows(sheet, q("Villager skill levels, back to Lv 0")));
  EXPECT_TRUE(shows(sheet, q("Job progress")));
  // The Stone Age asks no crowns for its ticket, so any reset there is one the advance would make too.
  EXPECT_TRUE(shows(sheet, q("Reset anyway (+1)")));
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"click"});

  // Once the advance is possible, the reset sheet offers it instead.
  rig.build_all();
  page.refresh(s);
  page.crowns()->reset_button()->click();
  test::wait_ms(1);
  ASSERT_EQ(rig.hud.panels.size(), 2u);
  QAbstractButton* instead = button_named(rig.hud.panels[1].content.get(), q("Advance instead"));
  ASSERT_NE(instead, nullptr);
  instead->click();
  EXPECT_EQ(s.age, 1);
  EXPECT_EQ(s.prestige_currency, 1);
}

TEST(AgesPage, ResetRunsOnTheLiveStateAfterTheSheetClears) {
  AgesRig rig("ages_reset");
  AgesPage page(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  s.age = 1;
  rig.run_worth(2);
  page.refresh(s);
  page.crowns()->reset_button()->click();
  test::wait_ms(1);
  ASSERT_EQ(rig.hud.panels.size(), 1u);
  QAbstractButton* act = button_named(rig.hud.panels[0].content.get(), q("Reset and claim 2 crowns"));
  ASSERT_NE(act, nullptr);
  // The run earns more while the sheet is open: the sheet keeps its numbers, the reset claims them all.
  rig.run_worth(4);
  page.refresh(s);
  EXPECT_NE(button_named(rig.hud.panels[0].content.get(), q("Reset and claim 2 crowns")), nullptr);
  test::SaveWatch saves(rig.gm.folder());
  ASSERT_TRUE(saves.ok());
  rig.sounds.ids.clear();
  act->click();
  EXPECT_EQ(rig.hud.clears, 1);
  EXPECT_EQ(s.prestige_currency, 4);
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"build"});
  EXPECT_EQ(saves.take(), 1);

  // The same sheet pressed again: the run has nothing left to claim, so nothing happens.
  rig.sounds.ids.clear();
  const GameState before = s;
  act->click();
  EXPECT_EQ(s, before);
  EXPECT_TRUE(rig.sounds.ids.empty());
  EXPECT_EQ(saves.take(), 0);
}

TEST(AgesPage, AdvancingAnnouncesTheNewAgeThenWritesTheChronicleAndSaves) {
  AgesRig rig("ages_advance");
  AgesPage page(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  rig.build_all();
  rig.run_worth(2);
  page.refresh(s);
  page.crowns()->advance_button()->click();
  test::wait_ms(1);
  ASSERT_EQ(rig.hud.panels.size(), 1u);
  EXPECT_EQ(rig.hud.panels[0].title, q("Advance to the Bronze Age?"));
  QAbstractButton* act = button_named(rig.hud.panels[0].content.get(), q("Advance to the Bronze Age"));
  ASSERT_NE(act, nullptr);

  test::SaveWatch saves(rig.gm.folder());
  ASSERT_TRUE(saves.ok());
  rig.gm.take_events();
  const int64_t lines = Chronicle::count(s);
  rig.sounds.ids.clear();
  act->click();

  EXPECT_EQ(s.age, 1);
  // The core tells of the new age once, with the crowns it gave; the page rings and saves once.
  std::vector<GameEvent> told;
  for (GameEvent& e : rig.gm.take_events())
    if (e.kind == GameEvent::Kind::age_advanced || e.kind == GameEvent::Kind::colony_founded)
      told.push_back(std::move(e));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, GameEvent::Kind::age_advanced);
  EXPECT_EQ(told[0].id, "Bronze Age");
  EXPECT_EQ(told[0].amount, 2);
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"era"});
  EXPECT_EQ(saves.take(), 1);
  ASSERT_EQ(Chronicle::count(s), lines + 1);
  const auto entries = Chronicle::entries(s);
  EXPECT_EQ(entries.back().e, "era");
  // The one save holds the chronicle line.
  const auto loaded = SaveSystem::load_game(rig.gm.folder());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(Chronicle::count(*loaded), lines + 1);

  // The page shows at once the perk tier the new age earned.
  EXPECT_TRUE(shows(page.perks(), q("CHOOSE A CROWN PERK")));
}

TEST(AgesPage, AStaleAdvanceSheetChangesNothing) {
  // An advance sheet whose ticket is no longer met by the time of the press.
  AgesRig late("ages_stale_advance");
  AgesPage page2(late.gm, late.hud);
  GameState& t = late.gm.state;
  late.build_all();
  page2.refresh(t);
  page2.crowns()->advance_button()->click();
  test::wait_ms(1);
  ASSERT_EQ(late.hud.panels.size(), 1u);
  QAbstractButton* adv = button_named(late.hud.panels[0].content.get(), q("Advance to the Bronze Age"));
  ASSERT_NE(adv, nullptr);
  t.buildings[0] = 0;
  test::SaveWatch saves(late.gm.folder());
  late.gm.take_events();
  late.sounds.ids = {};
  const GameState before = t;
  adv->click();
  EXPECT_EQ(t, before);
  EXPECT_EQ(late.gm.events().size(), 0u);
  EXPECT_TRUE(late.sounds.ids.empty());
  EXPECT_EQ(saves.take(), 0);
  EXPECT_EQ(late.hud.clears, 1);  // the sheet still closes
}

TEST(AgesPage, APerkIsChosenByTwoTapsWithinThreeSeconds) {
  AgesRig rig("ages_perks");
  AgesPage page(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  s.prestige_currency = s.prestige_claimed = 5;
  page.refresh(s);
  ASSERT_EQ(page.perks()->buttons().size(), 2u);

  // 3.1 s apart: the second tap arms again.
  rig.fake.mono_ms = 10'000;
  page.perks()->buttons()[0]->click();
  EXPECT_EQ(page.perks()->buttons()[0]->text(), q("Tap again"));
  rig.fake.mono_ms += 3100;
  page.perks()->buttons()[0]->click();
  EXPECT_TRUE(s.perks.empty());
  EXPECT_EQ(page.perks()->buttons()[0]->text(), q("Tap again"));
  // A tap on the other button only arms that one.
  page.perks()->buttons()[1]->click();
  EXPECT_TRUE(s.perks.empty());
  EXPECT_TRUE(rig.sounds.ids.empty());

  // The arming runs out by the game's clock.
  rig.fake.mono_ms += 3001;
  page.refresh(s);
  EXPECT_EQ(page.perks()->buttons()[0]->text(), q("Choose"));
  page.perks()->buttons()[0]->click();
  EXPECT_EQ(page.perks()->buttons()[0]->text(), q("Tap again"));

  // 2.9 s apart: chosen, with the "build" sound.
  rig.fake.mono_ms += 2900;
  page.perks()->buttons()[0]->click();
  ASSERT_EQ(s.perks.size(), 1u);
  EXPECT_EQ(s.perks[0], std::string(Perks::options(0)[0].id));
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"build"});
  // The page shows the choice at once, without waiting for its next refresh.
  EXPECT_TRUE(page.perks()->buttons().empty());
  EXPECT_TRUE(shows(page.perks(), QString::fromUtf8(Perks::options(0)[0].name.data())));
}

TEST(AgesPage, APerkTapChoosesOnlyInsideTheWindowItOpened) {
  // Tap times in ms after the first; which tap chooses (-1: none). Every tap that does
  // not choose leaves the button armed and saying so.
  const struct {
    std::vector<int64_t> taps;
    int chooses;
  } cases[] = {
      {{0, 2000}, 1},       {{0, 2000, 4000}, 1},  {{0, 3000}, 1},       {{0, 3001}, -1},
      {{0, 3100, 5100}, 2}, {{0, 3100, 6200}, -1}, {{0, 1000, 2000}, 1},
  };
  for (const auto& k : cases) {
    AgesRig rig("ages_perk_times");
    AgesPage page(rig.gm, rig.hud);
    GameState& s = rig.gm.state;
    s.prestige_currency = s.prestige_claimed = 5;
    page.refresh(s);
    const int64_t t0 = 10'000;
    int chose = -1;
    for (size_t i = 0; i < k.taps.size() && chose < 0; ++i) {
      rig.fake.mono_ms = t0 + k.taps[i];
      page.refresh(s);  // the page's own tick just before the tap
      ASSERT_FALSE(page.perks()->buttons().empty());
      page.perks()->buttons()[0]->click();
      if (!s.perks.empty())
        chose = int(i);
      else
        EXPECT_EQ(page.perks()->buttons()[0]->text(), q("Tap again")) << k.taps[i];
    }
    EXPECT_EQ(chose, k.chooses) << k.taps.size() << " taps, last at " << k.taps.back();
  }
}

TEST(AgesPage, APerksButtonSaysTapAgainExactlyWhileATapWouldChoose) {
  // By the real clock: the label turns back to "Choose" when the window closes, never
  // before (a tap would still choose) and not long after (a tap would only arm again).
  struct RealMono : testing::FakeEnv {
    QElapsedTimer t;
    RealMono() { t.start(); }
    int64_t monotonic_ms() override { return 10'000 + t.elapsed(); }
  } real;
  AgesRig rig("ages_perk_clock");
  ScopedEnv scoped(real);
  AgesPage page(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  s.prestige_currency = s.prestige_claimed = 5;
  page.refresh(s);
  ASSERT_EQ(page.perks()->buttons().size(), 2u);
  // Two armings 0.4 s apart, each watched to its end.
  ChooseButton* a = page.perks()->buttons()[0];
  ChooseButton* b = page.perks()->buttons()[1];
  a->click();
  const int64_t armed_a = real.monotonic_ms();
  test::wait_ms(400);
  b->click();
  const int64_t armed_b = real.monotonic_ms();
  int64_t back_a = -1, back_b = -1;
  while (real.monotonic_ms() - armed_b < ChooseButton::ARM_MS + 400) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    const int64_t now = real.monotonic_ms();
    if (back_a < 0 && a->text() == q("Choose")) back_a = now - armed_a;
    if (back_b < 0 && b->text() == q("Choose")) back_b = now - armed_b;
  }
  EXPECT_TRUE(s.perks.empty());
  for (const int64_t back : {back_a, back_b}) {
    EXPECT_GT(back, ChooseButton::ARM_MS);
    EXPECT_LE(back, ChooseButton::ARM_MS + 100);
  }
}

TEST(AgesPage, TheEraChipsTakeNewFiguresInPlace) {
  AgesRig rig("era_chips");
  EraCard card;
  GameState& s = rig.gm.state;
  card.refresh(s);
  const QList<Panel*> before = card.chips()->findChildren<Panel*>();
  ASSERT_EQ(before.size(), 3);
  const QPointer<Panel> gold = before[2];
  // The run's gold grows: the same chips, the new figure.
  s.run_max_gold += 12345;
  card.refresh(s);
  EXPECT_FALSE(gold.isNull());
  EXPECT_EQ(card.chips()->findChildren<Panel*>(), before);
  EXPECT_TRUE(shows(&card, QStringLiteral("%1 this run").arg(Kit::fmt(s.run_max_gold))));
  // A colony adds a chip, and a theme rebuild makes them all again.
  s.colonies = 1;
  card.refresh(s);
  EXPECT_EQ(card.chips()->findChildren<Panel*>().size(), 4);
  EXPECT_TRUE(shows(&card, q("1 colony")));
  const QPointer<Panel> colony = card.chips()->findChildren<Panel*>().back();
  card.forget();
  card.refresh(s);
  EXPECT_TRUE(colony.isNull());
}

// Counts the layouts run in a widget and everything inside it, once the queued events are through.
class LayoutProbe : public QObject {
 public:
  explicit LayoutProbe(QWidget* root) : root_(root) { qApp->installEventFilter(this); }
  ~LayoutProbe() override { qApp->removeEventFilter(this); }
  LayoutProbe(const LayoutProbe&) = delete;
  LayoutProbe& operator=(const LayoutProbe&) = delete;
  int take() {
    // A layout run asks its parent's for one in turn, a round of events later.
    for (int round = 0; round < 6; ++round) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents();
    }
    return std::exchange(count_, 0);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->layout() && (w == root_ || root_->isAncestorOf(w))) ++count_;
    }
    return false;
  }

 private:
  QWidget* root_;
  int count_ = 0;
};

// A card shown at a phone's width, its first layouts done.
template <class Card>
void show_settled(Card& card, LayoutProbe& probe) {
  card.resize(360, card.heightForWidth(360) > 0 ? card.heightForWidth(360) : card.sizeHint().height());
  card.show();
  probe.take();
}

TEST(AgesPage, TheCodexRelaysOutOnlyForANewSize) {
  AgesRig rig("codex_steady");
  GameState& s = rig.gm.state;
  s.age = 2;
  CodexCard card;
  LayoutProbe probe(&card);
  card.refresh(s);
  show_settled(card, probe);
  const QRect sub = card.sub()->geometry();
  card.refresh(s);
  EXPECT_EQ(probe.take(), 0);
  // A discovery moves figures of the same width: the texts change, nothing is laid out.
  s.codex[Codex::key(Eras::ERAS[1].id, Defs::RESOURCES[0])] = true;
  card.refresh(s);
  EXPECT_EQ(probe.take(), 0);
  EXPECT_TRUE(card.rows()[1].label->text().endsWith(q("1/9")));
  EXPECT_TRUE(card.sub()->text().startsWith(q("1 / 90 found")));
  EXPECT_EQ(card.sub()->geometry(), sub);
  // A new age shows a row: the card is laid out again.
  s.age = 3;
  card.refresh(s);
  EXPECT_GT(probe.take(), 0);
  EXPECT_TRUE(card.rows()[3].row->isVisibleTo(&card));
}

TEST(AgesPage, TheCrownsCardRelaysOutOnlyForANewSize) {
  AgesRig rig("crowns_steady");
  GameState& s = rig.gm.state;
  // Medieval Age, 20 crowns held and 3 pending, far from the ticket.
  s.age = 3;
  s.prestige_currency = s.prestige_claimed = 20;
  rig.run_worth(23);
  CrownsCard card(rig.gm, rig.hud);
  LayoutProbe probe(&card);
  card.refresh(s);
  show_settled(card, probe);
  ASSERT_FALSE(card.charter()->rows().empty());
  const QPointer<QWidget> row = card.charter()->rows().front();
  card.refresh(s);
  EXPECT_EQ(probe.take(), 0);
  EXPECT_EQ(card.reset_button()->text(), q("Reset run (+3 crowns)"));
  // One more crown pending: the figures change in place; only the reset button, which grows
  // taller for a text that wraps, lays its card out again.
  rig.run_worth(24);
  card.refresh(s);
  EXPECT_LE(probe.take(), 1);
  EXPECT_EQ(card.reset_button()->text(), q("Reset run (+4 crowns)"));
  EXPECT_TRUE(card.reset_info()->text().startsWith(q("Reset now: +4 crowns")));
  EXPECT_FALSE(row.isNull());
  // Nothing pending: the button goes and the card is laid out again.
  rig.run_worth(20);
  card.refresh(s);
  EXPECT_GT(probe.take(), 0);
  EXPECT_FALSE(card.reset_button()->isVisibleTo(&card));
}

TEST(AgesPage, CharterCountsMoveInTheirRows) {
  AgesRig rig("charter_steady");
  GameState& s = rig.gm.state;
  // Bronze Age: make 50 fish, 10 made so far.
  s.age = 1;
  s.lifetime["fish"] = 10.0;
  CharterList list;
  LayoutProbe probe(&list);
  list.refresh(s);
  show_settled(list, probe);
  ASSERT_EQ(list.rows().size(), 3u);
  ASSERT_TRUE(list.counts()[0]);
  EXPECT_EQ(list.counts()[0]->text(), q("10 / 50"));
  const std::vector<QWidget*> rows = list.rows();
  const QString villagers = list.counts()[1]->text();
  const int builds = list.builds();
  list.refresh(s);
  EXPECT_EQ(probe.take(), 0);
  // Ten more fish: the same rows, only the fish count rewritten, nothing laid out.
  s.lifetime["fish"] = 20.0;
  list.refresh(s);
  EXPECT_EQ(probe.take(), 0);
  EXPECT_EQ(list.builds(), builds);
  EXPECT_EQ(list.rows(), rows);
  EXPECT_EQ(list.counts()[0]->text(), q("20 / 50"));
  EXPECT_EQ(list.counts()[1]->text(), villagers);
  // The goal met: its row shows a tick instead, so the rows are made again.
  s.lifetime["fish"] = 50.0;
  list.refresh(s);
  EXPECT_EQ(list.builds(), builds + 1);
  EXPECT_EQ(list.counts()[0], nullptr);
  // A theme rebuild makes them again too.
  list.forget();
  list.refresh(s);
  EXPECT_EQ(list.builds(), builds + 2);
}

TEST(AgesPage, AchievementProgressMovesInItsRow) {
  AgesRig rig("ach_steady");
  GameState& s = rig.gm.state;
  s.lifetime["gold"] = 400000.0;
  AchievementsCard card;
  LayoutProbe probe(&card);
  card.refresh(s);
  show_settled(card, probe);
  ASSERT_FALSE(card.shown_rows().empty());
  size_t at = card.shown_rows().size();
  for (size_t i = 0; i < card.shown_rows().size(); ++i)
    if (card.shown_rows()[i].name->text() == q("Full coffers")) at = i;
  ASSERT_LT(at, card.shown_rows().size()) << card.key().toStdString();
  const QPointer<Label> figure = card.shown_rows()[at].figure;
  const QPointer<Label> desc = card.shown_rows()[at].desc;
  const QString desc_text = desc->text();
  card.refresh(s);
  EXPECT_EQ(probe.take(), 0);
  // More gold: the same row takes its new figure and bar, nothing else moves.
  s.lifetime["gold"] = 500000.0;
  card.refresh(s);
  EXPECT_EQ(probe.take(), 0);
  ASSERT_FALSE(figure.isNull());
  EXPECT_EQ(figure->text(), q("500.0K / 1.00M"));
  EXPECT_EQ(desc->text(), desc_text);
  // Another achievement in view rebuilds the rows.
  card.forget();
  card.refresh(s);
  EXPECT_TRUE(figure.isNull());
}

TEST(AgesPage, CodexRowsFollowTheAgesReached) {
  AgesRig rig("ages_codex");
  CodexCard card;
  GameState& s = rig.gm.state;
  card.refresh(s);
  EXPECT_EQ(card.more()->text(), q("??? 9 more ages to discover"));
  EXPECT_FALSE(card.rows()[1].row->isVisibleTo(&card));
  s.age = 8;
  card.refresh(s);
  EXPECT_EQ(card.more()->text(), q("??? 1 more age to discover"));
  s.age = 9;
  card.refresh(s);
  EXPECT_FALSE(card.more()->isVisibleTo(&card));
  EXPECT_TRUE(card.rows()[9].row->isVisibleTo(&card));
  EXPECT_FALSE(card.sub()->text().contains(q("(+")));
  EXPECT_TRUE(card.how()->text().contains(q(": 6 Amber")));
  // The count of complete pages takes its noun's plural only when it is not one.
  EXPECT_TRUE(card.sub()->text().endsWith(q(", 0 pages complete")));
  for (const int pages : {1, 2}) {
    for (std::string_view r : Defs::RESOURCES)
      s.codex[Codex::key(Eras::ERAS[size_t(pages - 1)].id, r)] = true;
    card.refresh(s);
    EXPECT_TRUE(card.sub()->text().endsWith(pages == 1 ? q(", 1 page complete (+1%)")
                                                       : q(", 2 pages complete (+2%)")))
        << card.sub()->text().toStdString();
  }
}

TEST(AgesPage, CharterRowsRebuildOnlyWhenTheirTextsChange) {
  AgesRig rig("ages_charter");
  CharterList list;
  GameState& s = rig.gm.state;
  list.refresh(s);
  EXPECT_TRUE(list.isHidden());
  s.age = 1;
  list.refresh(s);
  test::wait_ms(1);  // rows added to a shown list show once events run
  EXPECT_FALSE(list.isHidden());
  ASSERT_EQ(list.rows().size(), 3u);
  EXPECT_TRUE(shows(&list, q("0 / 50")));
  const int builds = list.builds();
  list.refresh(s);
  EXPECT_EQ(list.builds(), builds);
}

void write_lines(GameState& s, int n, const std::string& prefix) {
  for (int i = 0; i < n; ++i) {
    Json e = Chronicle::make_entry(s, "milestone", prefix + std::to_string(i));
    Chronicle::append(s, e);
  }
}

TEST(AgesPage, TheChronicleShowsTheNewestTwelve) {
  AgesRig rig("ages_story");
  ChronicleCard card(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  write_lines(s, 60, "Line ");
  card.refresh(s);
  ASSERT_EQ(card.lines().size(), 12u);
  EXPECT_TRUE(shows(card.lines().front().row, q("Line 59")));
  EXPECT_TRUE(shows(card.lines().back().row, q("Line 48")));
  EXPECT_FALSE(shows(&card, q("Line 47")));
}

// A chronicle line that names the first villager.
void append_hire(GameState& s) {
  Json hire = Chronicle::make_entry(s, "hire", "Someone arrived.");
  Json who;
  to_json(who, Chronicle::who(s.villagers[0]));
  hire["who"] = who;
  Chronicle::append(s, hire);
}

TEST(AgesPage, ANewChronicleLineMovesTheOthersDownInPlace) {
  AgesRig rig("story_steady");
  GameState& s = rig.gm.state;
  // "Line 10" to "Line 29".
  const auto line = [&](int i) {
    Json e = Chronicle::make_entry(s, "milestone", "Line " + std::to_string(i));
    Chronicle::append(s, e);
  };
  for (int i = 10; i < 30; ++i) line(i);
  ChronicleCard card(rig.gm, rig.hud);
  LayoutProbe probe(&card);
  card.refresh(s);
  show_settled(card, probe);
  ASSERT_EQ(card.lines().size(), 12u);
  const int builds = card.builds();
  const QPointer<QWidget> first = card.lines().front().row;
  card.refresh(s);
  EXPECT_EQ(probe.take(), 0);
  // One more line of the same kind: the same rows, each text one row down.
  line(30);
  card.refresh(s);
  EXPECT_EQ(card.builds(), builds);
  EXPECT_EQ(card.lines().front().row, first.data());
  EXPECT_EQ(card.lines().front().text->text(), q("Line 30"));
  EXPECT_EQ(card.lines()[1].text->text(), q("Line 29"));
  EXPECT_EQ(card.lines().back().text->text(), q("Line 19"));
  // A line that names a villager is a row of another kind: the rows are made again.
  ASSERT_FALSE(s.villagers.empty());
  append_hire(s);
  card.refresh(s);
  EXPECT_EQ(card.builds(), builds + 1);
  EXPECT_TRUE(first.isNull() || !first->isVisible());
}

TEST(AgesPage, AnImportWithAsManyChronicleLinesRefreshesTheCard) {
  AgesRig rig("ages_import");
  ChronicleCard card(rig.gm, rig.hud);
  write_lines(rig.gm.state, 3, "Old ");
  card.refresh(rig.gm.state);
  EXPECT_TRUE(shows(&card, q("Old 2")));
  GameState other;
  write_lines(other, 3, "New ");
  ASSERT_EQ(Chronicle::count(other), Chronicle::count(rig.gm.state));
  rig.gm.state = other;
  card.refresh(rig.gm.state);
  EXPECT_TRUE(shows(&card, q("New 2")));
  EXPECT_FALSE(shows(&card, q("Old 2")));
  // Unchanged, it is not rebuilt.
  const int builds = card.builds();
  card.refresh(rig.gm.state);
  EXPECT_EQ(card.builds(), builds);
}

void press_release(QWidget* w, QPointF from, QPointF to) {
  const QPointF g0 = w->mapToGlobal(from), g1 = w->mapToGlobal(to);
  QMouseEvent press(QEvent::MouseButtonPress, from, g0, Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(w, &press);
  QMouseEvent move(QEvent::MouseMove, to, g1, Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(w, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, g1, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &release);
}

TEST(AgesPage, AChronicleLineOpensTheVillagerItNames) {
  AgesRig rig("ages_who");
  ChronicleCard card(rig.gm, rig.hud);
  GameState& s = rig.gm.state;
  ASSERT_FALSE(s.villagers.empty());
  append_hire(s);
  Json built = Chronicle::make_entry(s, "building", "A hut went up.");
  built["id"] = "sawmill";
  Chronicle::append(s, built);
  card.refresh(s);
  card.resize(360, 400);
  card.show();
  ASSERT_EQ(card.lines().size(), 2u);
  QWidget* hire_row = card.lines()[1].row;
  EXPECT_EQ(qobject_cast<Tappable*>(card.lines()[0].row), nullptr);  // the building's line takes no taps
  ASSERT_NE(qobject_cast<Tappable*>(hire_row), nullptr);
  // A press that strays past the tap rule opens nothing.
  press_release(hire_row, {10, 10}, {10 + TapTracker::SLOP + 2, 10});
  test::wait_ms(1);
  EXPECT_TRUE(rig.hud.villagers.empty());
  press_release(hire_row, {10, 10}, {14, 12});
  test::wait_ms(1);
  EXPECT_EQ(rig.hud.villagers, std::vector<int>{0});
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"click"});
  // A villager who now bears another name is not found.
  s.villagers[0].name = "Someone else";
  press_release(hire_row, {10, 10}, {10, 10});
  test::wait_ms(1);
  EXPECT_EQ(rig.hud.villagers.size(), 1u);
}

TEST(AgesPage, TheSealOfALine) {
  AgesRig rig("ages_seal");
  const GameState& s = rig.gm.state;
  ChronicleEntry e;
  e.e = "achievement";
  EXPECT_FALSE(chronicle_seal(s, e).isNull());
  e.e = "era";  // no picture of its own: the shrine of its age
  EXPECT_FALSE(chronicle_seal(s, e).isNull());
}

}  // namespace
}  // namespace tarrowen
