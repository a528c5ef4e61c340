// The villager sheet: its words and speed factors, the rebuild key that keeps
// xp gains from making widgets, the specialty choice, renaming, moves and
// neighbours, and letting a villager go with Elder's wisdom.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/game_manager.hpp"
#include "core/rules.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/specialties.hpp"
#include "core/xp.hpp"
#include "pages/common/villager_parts.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "pages/work/work_page.hpp"
#include "support/page_probes.hpp"
#include "support/page_rig.hpp"
#include "support/qt_app.hpp"
#include "support/shot_looks.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

// Each test builds its sheet by hand, because the sheet is given a villager's index and the state
// has to be arranged first.
struct Rig : test::PageRig {
  using PageRig::PageRig;
  // Appends a villager and returns a reference into the vector. The next add may reallocate it, so
  // finish with one record before adding another.
  VillagerRecord& add(const char* name, const char* cls, const char* job = "") {
    VillagerRecord v = new_villager(name, cls);
    v.job = job;
    s().villagers.push_back(v);
    // Raises the limit where needed so the newcomer has a place, and never lowers it: with room
    // for 4 and 2 villagers it stays 4.
    s().max_villagers = std::max<int64_t>(s().max_villagers, int64_t(s().villagers.size()));
    return s().villagers.back();
  }
  // The caller owns the sheet. It is built from the state as it stands at this call, so later
  // changes need a refresh or a second sheet.
  std::unique_ptr<VillagerInfo> sheet(int i) {
    auto w = std::make_unique<VillagerInfo>(gm, hud, i);
    w->resize(390, 1400);
    w->show();
    return w;
  }
  // Lets the queued steps (reopenings, prompts) run.
  void settle() {
    QCoreApplication::processEvents();
    // The second turn gives steps queued during the first one their chance to run.
    QCoreApplication::processEvents();
  }
};

// Searches the whole tree below root and gives nullptr when no child has both the name and the
// type. Tests use that nullptr as proof that a part was left out; with QWidget as T the widget's
// class does not matter.
template <class T>
T* named(QWidget* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

TEST(VillagerParts, TheLuckyCountdownAndTheNumberForms) {
  VillagerRecord v = new_villager("Lu", "ranger");
  v.traits = {"lucky"};
  // The countdown is 10 less the last digit of the count: 12,345 leaves 5. A full ten starts over,
  // so 10 jobs read "in 10" and never "in 0". One job takes the singular.
  for (const auto& [actions, text] : {std::pair{0, "0 jobs done, the next double payout in 10"},
                                      std::pair{1, "1 job done, the next double payout in 9"},
                                      std::pair{2, "2 jobs done, the next double payout in 8"},
                                      std::pair{9, "9 jobs done, the next double payout in 1"},
                                      std::pair{10, "10 jobs done, the next double payout in 10"},
                                      std::pair{12345, "12,345 jobs done, the next double payout in 5"}}) {
    v.actions = actions;
    EXPECT_EQ(VillagerParts::done_line(v), QString::fromLatin1(text));
  }
  // Without the trait the same count loses its countdown clause.
  v.traits.clear();
  EXPECT_EQ(VillagerParts::done_line(v), "12,345 jobs done");

  // A factor is rounded to two decimals and loses a trailing zero, but keeps at least one decimal:
  // 1.375 gives 1.38, while 2.0 stays 2.0.
  EXPECT_EQ(VillagerParts::factor(1.5), "1.5");
  EXPECT_EQ(VillagerParts::factor(1.375), "1.38");
  EXPECT_EQ(VillagerParts::factor(0.9), "0.9");
  EXPECT_EQ(VillagerParts::factor(2.0), "2.0");
  EXPECT_EQ(VillagerParts::tenths(2.5), "2.5");
  EXPECT_EQ(VillagerParts::tenths(10.0), "10.0");
}

TEST(VillagerParts, AKnightFighterNamesEveryFactorOfItsSpeed) {
  Rig rig("sheet_speed");
  GameState& s = rig.s();
  VillagerRecord v = new_villager("Kay", "knight");
  v.job = "fighter";
  v.tier = 2;
  v.traits = {};
  *v.xp_ptr("combat") = Simulation::xp_at(8);
  *s.res_ptr("meals") = 0;
  // Level 8 at 2.5% a level gives the 20.0%. With no meals in store, the "Well fed" part is left
  // out altogether.
  EXPECT_EQ(VillagerParts::speed_parts(s, v, "combat", 8),
            (QStringList{"Class x1.5", "Tier x1.2", "Level +20.0%"}));
  // Meals in store, a picked specialty, and nothing at level 0.
  *s.res_ptr("meals") = 5;
  // Picks are kept per skill, so the slot has to be combat's for the fighter's list to name it.
  v.spec[size_t(Defs::skill_index("combat"))] = {"nimble"};
  v.tier = 0;
  // Parts that change nothing drop out: tier 0 and level 0 leave no entry, and the class factor
  // stays first.
  EXPECT_EQ(VillagerParts::speed_parts(s, v, "combat", 0),
            (QStringList{"Class x1.5", "Nimble x1.1", "Well fed +10%"}));
  // The factors are the ones the game multiplies.
  EXPECT_EQ(VillagerParts::tier_line(v), "No tier bonus yet. Master any skill (Lv 60) to rise one tier.");
  // Tier 3 is stated as a percentage over Common. The sentence about rising is added by the risen
  // flag, not by the tier itself.
  v.tier = 3;
  EXPECT_EQ(VillagerParts::tier_line(v), "Works 35% faster than a Common villager.");
  v.risen = true;
  EXPECT_EQ(VillagerParts::tier_line(v),
            "Works 35% faster than a Common villager. Rose one tier by mastering a skill.");
}

TEST(VillagerParts, TheOfferInTheJobsSkillComesFirst) {
  VillagerRecord v = new_villager("Mo", "artisan");
  v.spec[size_t(Defs::skill_index("woodcutting"))] = {""};
  v.spec[size_t(Defs::skill_index("cooking"))] = {""};
  // The job is "cook" and the skill "cooking", so the order has to go through the job's skill.
  // Woodcutting's offer comes second although it was set first.
  v.job = "cook";
  const auto offers = VillagerParts::spec_order(v);
  // Stops the test here if an offer is missing, before the list is indexed.
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].skill, "cooking");
  EXPECT_EQ(offers[1].skill, "woodcutting");
}

TEST(VillagerSheet, XpGainsRewriteTextsInPlaceAndALevelRebuilds) {
  Rig rig("sheet_xp");
  GameState& s = rig.s();
  VillagerRecord& v = s.villagers[0];
  *v.xp_ptr(Defs::job(v.job)->skill) = Simulation::xp_at(3) + 10;
  auto sheet = rig.sheet(0);
  ASSERT_FALSE(v.job.empty());
  // Counts every widget below the sheet, at any depth, so a row added or dropped anywhere shows
  // up.
  const auto count = [&] { return sheet->findChildren<QWidget*>().size(); };
  const qsizetype before = count();
  const std::string skill(Defs::job(v.job)->skill);
  const QString label0 = test::VillagerInfoProbe::xp(*sheet).at(skill).second->text();
  *s.villagers[0].xp_ptr(skill) += 5;
  s.villagers[0].progress += 0.5;
  sheet->refresh(s);
  // Runs whatever the refresh may have queued, so that an equal count is not merely one taken too
  // early.
  rig.settle();
  // The same number of widgets with a different text means the label was rewritten where it
  // stands.
  EXPECT_EQ(count(), before);
  EXPECT_NE(test::VillagerInfoProbe::xp(*sheet).at(skill).second->text(), label0);
  EXPECT_TRUE(test::VillagerInfoProbe::xp(*sheet).at(skill).second->text().endsWith(" xp to Lv 4"));

  // A level gained rebuilds the changing sections once.
  const QString key = test::VillagerInfoProbe::key(*sheet);
  *s.villagers[0].xp_ptr(skill) = Simulation::xp_at(4);
  sheet->refresh(s);
  // Checked without settling first: the key and the labels have to change inside refresh itself.
  EXPECT_NE(test::VillagerInfoProbe::key(*sheet), key);
  // The label is looked up again, since a pointer kept from before the rebuild could refer to a
  // widget that is gone.
  EXPECT_TRUE(test::VillagerInfoProbe::xp(*sheet).at(skill).second->text().endsWith(" xp to Lv 5"));
}

TEST(VillagerSheet, TheSkillsHelpAndTheDoneLineReadAsPlainWords) {
  Rig rig("sheet_words");
  rig.s().villagers[0].actions = 1;
  auto sheet = rig.sheet(0);
  // The screen the sheet sits on shows what its "i" buttons hand it.
  struct Host : QWidget, Kit::InfoHost {
    std::vector<std::pair<QString, QString>> shown;
    void open_info(const QString& title, const QString& body) override { shown.emplace_back(title, body); }
  } host;
  // The buttons need the host above them when clicked. Reparenting hides the sheet, but click()
  // works on a hidden button as long as it is enabled.
  sheet->setParent(&host);
  for (QPushButton* b : sheet->findChildren<QPushButton*>())
    if (b->text() == QLatin1String("i")) b->click();
  // The host is declared after the sheet and so is destroyed first, and a QWidget deletes its
  // children. Without this the sheet would be deleted twice, by the host and by its unique_ptr.
  sheet->setParent(nullptr);
  const auto& shown = host.shown;
  // Several buttons may have reported, so the entry is found by its title and not by its position.
  const auto help = std::find_if(shown.begin(), shown.end(),
                                 [](const auto& p) { return p.first == QLatin1String("Skills and ranks"); });
  ASSERT_NE(help, shown.end());
  EXPECT_EQ(help->second,
            QStringLiteral("Every level in a skill makes that job 2.5% faster. Ranks by level: Novice (0), "
                           "Apprentice (10), Journeyman (25), Expert (40), Master (60), Grandmaster (80), "
                           "Legend (100).\n\nThe bar is the way to the next level."));
  bool one_job = false;
  for (QLabel* l : sheet->findChildren<QLabel*>()) one_job |= l->text() == QLatin1String("1 job done");
  EXPECT_TRUE(one_job);
}

TEST(VillagerSheet, TheStallLineCountsTheInputsTheWorkReallyTakes) {
  Rig rig("sheet_stall");
  GameState& s = rig.s();
  s.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;
  s.villagers[0].job = "smith";
  // A plain smith takes 2 ore, so a status line that ignored the specialty would already call 1.8
  // a stall.
  s.villagers[0].spec[size_t(Defs::skill_index("smithing"))] = {"thrifty"};  // 1.7 ore an action
  *s.res_ptr("ore") = 1.8;
  auto sheet = rig.sheet(0);
  // The pointer is kept across the refresh below, so the stall has to be written into this same
  // label.
  auto* status = named<QLabel>(sheet.get(), "status");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->text().contains("every")) << status->text().toStdString();
  *s.res_ptr("ore") = 1.6;
  // 1.6 is under the 1.7 needed, so the line turns from the working text to the waiting one.
  sheet->refresh(s);
  EXPECT_TRUE(status->text().startsWith("Waiting for ")) << status->text().toStdString();
}

TEST(VillagerSheet, AScreenReadersTogglePicksASpecialtyAsAFingerDoes) {
  Rig rig("sheet_spec_access");
  GameState& s = rig.s();
  VillagerRecord& v = s.villagers[0];
  const std::string skill(Defs::job(v.job)->skill);
  *v.xp_ptr(skill) = Simulation::xp_at(5);
  // The last two arguments are the levels before and after. Setting xp alone opens no offer;
  // passing from 4 to 5 does.
  Simulation::_open_specialties(s, v, skill, 4, 5);
  auto sheet = rig.sheet(0);
  auto* pick = named<QAbstractButton>(sheet.get(), "spec_nimble");
  // Goes through the accessibility interface instead of click(), the path a screen reader takes.
  QAccessibleActionInterface* act = QAccessible::queryAccessibleInterface(pick)->actionInterface();
  ASSERT_NE(act, nullptr);
  ASSERT_TRUE(act->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  act->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(pick->isChecked());
  EXPECT_EQ(named<QAbstractButton>(sheet.get(), "spec_confirm")->text(), "Choose Nimble for good");
  // One "click" as from a finger, and no "collect", which belongs to confirming the choice.
  EXPECT_EQ(rig.sounds.ids, (std::vector<std::string>{"click"}));
}

TEST(VillagerSheet, ASpecialtyIsChosenOnceAndTheNextOfferWaitsForItsLevel) {
  Rig rig("sheet_spec");
  GameState& s = rig.s();
  VillagerRecord& v = s.villagers[0];
  const std::string skill(Defs::job(v.job)->skill);
  *v.xp_ptr(skill) = Simulation::xp_at(5);
  Simulation::_open_specialties(s, v, skill, 4, 5);
  // Another skill at level 4 offers nothing yet.
  *v.xp_ptr("mining") = Simulation::xp_at(4);
  // Passing from 3 to 4 opens nothing, so the single offer counted next is the job skill's.
  Simulation::_open_specialties(s, v, "mining", 3, 4);
  ASSERT_EQ(Simulation::spec_offers(v).size(), 1u);

  auto sheet = rig.sheet(0);
  ASSERT_EQ(sheet->findChildren<QWidget*>("spec_card").size(), 1);
  auto* confirm = named<QAbstractButton>(sheet.get(), "spec_confirm");
  EXPECT_FALSE(confirm->isEnabled());
  EXPECT_EQ(confirm->text(), "Tap a bonus to pick it");
  named<QAbstractButton>(sheet.get(), "spec_nimble")->click();
  EXPECT_TRUE(confirm->isEnabled());
  EXPECT_EQ(confirm->text(), "Choose Nimble for good");
  // The pick is written to the villager at once, while the reopening of the sheet is queued and
  // needs the settle below.
  confirm->click();
  EXPECT_EQ(Specialties::pick(s.villagers[0], skill, 0), std::optional<std::string>("nimble"));
  EXPECT_EQ(rig.sounds.ids, (std::vector<std::string>{"click", "collect"}));
  rig.settle();
  EXPECT_EQ(rig.hud.villagers, std::vector<int>{0});  // a fresh sheet for the same villager

  // The recording Hud notes the request but builds nothing, so the test makes the new sheet
  // itself.
  auto fresh = rig.sheet(0);
  EXPECT_TRUE(fresh->findChildren<QWidget*>("spec_card").isEmpty());
  // Mining reaches its level: its offer appears, and only then.
  *s.villagers[0].xp_ptr("mining") = Simulation::xp_at(5);
  Simulation::_open_specialties(s, s.villagers[0], "mining", 4, 5);
  ASSERT_EQ(Simulation::spec_offers(s.villagers[0]).size(), 1u);
  // An offer opened while the sheet is up has to appear through refresh, in the same sheet.
  fresh->refresh(s);
  rig.settle();
  EXPECT_EQ(fresh->findChildren<QWidget*>("spec_card").size(), 1);
}

TEST(VillagerSheet, ARenameTakesSixteenCodePointsAndRefusesSeventeen) {
  Rig rig("sheet_rename");
  GameState& s = rig.s();
  const std::string old = s.villagers[0].name;
  auto sheet = rig.sheet(0);
  named<QAbstractButton>(sheet.get(), "rename")->click();
  rig.settle();
  ASSERT_EQ(rig.hud.prompts.size(), 1u);
  EXPECT_EQ(rig.hud.prompts[0].title, QStringLiteral("Rename %1").arg(QString::fromStdString(old)));
  EXPECT_EQ(rig.hud.prompts[0].max_len, 16);

  // This letter takes two bytes in UTF-8, so sixteen of them fill 32 bytes. A limit counted in
  // bytes would refuse the valid name further down.
  const QString seventeen = QString(17, QChar(0x00C4));
  // Calling the callback directly skips the prompt's own length limit, so the refusal has to come
  // from behind it.
  rig.hud.prompts[0].done(seventeen);
  rig.settle();
  EXPECT_EQ(s.villagers[0].name, old);
  EXPECT_TRUE(rig.hud.toasts.empty());
  EXPECT_EQ(rig.hud.villagers, std::vector<int>{0});  // the sheet comes back unchanged
  // Only spaces count as no name, and the old one stays.
  rig.hud.prompts[0].done(QStringLiteral("   "));
  EXPECT_EQ(s.villagers[0].name, old);

  const QString sixteen = QString(16, QChar(0x00C4));
  // The spaces are trimmed before counting: 19 characters typed become the 16 allowed.
  rig.hud.prompts[0].done(QStringLiteral("  ") + sixteen + QStringLiteral(" "));
  rig.settle();
  EXPECT_EQ(QString::fromStdString(s.villagers[0].name), sixteen);
  // A second manager on the same folder sees what is on disk, which proves the rename did not wait
  // for a later save.
  GameManager again(rig.folder);
  again.start();
  EXPECT_EQ(QString::fromStdString(again.state.villagers[0].name), sixteen);  // saved at once
}

TEST(VillagerSheet, OrderAndNeighboursFollowTheVillage) {
  Rig rig("sheet_order");
  GameState& s = rig.s();
  {
    auto alone = rig.sheet(0);
    EXPECT_EQ(named<QWidget>(alone.get(), "move_up"), nullptr);
    EXPECT_EQ(named<QWidget>(alone.get(), "prev"), nullptr);
    EXPECT_EQ(named<QWidget>(alone.get(), "let_go"), nullptr);  // the last villager cannot leave
    EXPECT_FALSE(Rules::can_dismiss(s, 0));
  }
  rig.add("Bea", "mage", "herbalist");
  // Copied as a string, because the move changes which record sits at index 0.
  const std::string first = s.villagers[0].name;
  auto sheet = rig.sheet(0);
  EXPECT_FALSE(named<QAbstractButton>(sheet.get(), "move_up")->isEnabled());
  EXPECT_TRUE(named<QAbstractButton>(sheet.get(), "move_down")->isEnabled());
  // The neighbours wrap round: with two villagers, Bea is both the previous and the next one.
  EXPECT_EQ(named<QAbstractButton>(sheet.get(), "prev")->text(), "‹ Bea");
  EXPECT_EQ(named<QAbstractButton>(sheet.get(), "next")->text(), "Bea ›");
  named<QAbstractButton>(sheet.get(), "move_down")->click();
  EXPECT_EQ(s.villagers[1].name, first);
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"click"});
  rig.settle();
  // The reopening asks for index 1, the villager's new place; index 0 would show Bea.
  EXPECT_EQ(rig.hud.villagers, std::vector<int>{1});  // the sheet follows the villager
}

TEST(VillagerSheet, LettingGoUnderEldersWisdomLeavesTheLegacyToOneHire) {
  Rig rig("sheet_letgo");
  GameState& s = rig.s();
  s.age = 1;  // Elder's wisdom holds past the first age
  VillagerRecord& b = rig.add("Bea", "mage", "herbalist");
  *b.xp_ptr("herblore") = 1000.0;
  auto sheet = rig.sheet(1);
  ASSERT_NE(named<QWidget>(sheet.get(), "let_go"), nullptr);
  named<QAbstractButton>(sheet.get(), "let_go")->click();
  ASSERT_EQ(rig.hud.sheets.size(), 1u);
  const auto& sh = rig.hud.sheets[0];
  EXPECT_EQ(sh.title, "Let Bea go?");
  ASSERT_EQ(sh.rows.size(), 2u);
  EXPECT_EQ(sh.rows[0].text, "Keep Bea");
  EXPECT_TRUE(sh.rows[0].selected);
  EXPECT_EQ(
      sh.rows[1].sub,
      QStringLiteral("Their skills leave with them (best: Lv %1 Herblore). Elder's wisdom keeps 10% of them "
                     "for the next villager you hire. Their house stays free for a new villager.")
          .arg(Simulation::level_for_xp(1000.0)));
  // Keeping changes nothing, so the row for letting go can still be run afterwards.
  sh.rows[0].action();
  EXPECT_EQ(s.villagers.size(), 2u);
  sh.rows[1].action();
  ASSERT_EQ(s.villagers.size(), 1u);
  EXPECT_EQ(rig.hud.toasts.back().text, "Bea has left the village. A house is free for someone new.");
  // Running the row again refuses: the last villager stays.
  sh.rows[1].action();
  EXPECT_EQ(s.villagers.size(), 1u);

  *s.res_ptr("gold") = 1e9;
  // Leaves room for both hires, and the gold covers both prices, so neither can fail for another
  // reason.
  s.max_villagers = 4;
  Simulation::HireCandidate c{"Cid", "bard", "m", {}, 0};
  ASSERT_TRUE(Rules::hire_candidate(s, c));
  // 10% of Bea's 1000 herblore xp is 100, and it goes to the first hire whatever their class.
  EXPECT_DOUBLE_EQ(s.villagers.back().xp_in("herblore"), 100.0);
  c.name = "Dee";
  ASSERT_TRUE(Rules::hire_candidate(s, c));
  EXPECT_DOUBLE_EQ(s.villagers.back().xp_in("herblore"), 0.0);  // once
}

TEST(VillagerSheet, TheAutomatonAndARestingVillager) {
  Rig rig("sheet_kinds");
  GameState& s = rig.s();
  VillagerRecord& m = rig.add("Cog", "artisan");
  m.automaton = true;
  s.villagers[0].job.clear();
  // With no xp in any skill, the sheet shows its "No skills yet" text and lists all nine skills as
  // untried.
  s.villagers[0].xp = {};
  auto rest = rig.sheet(0);
  // Without a job there is no action to time, so the bar and the speed chips are not built at all.
  EXPECT_EQ(named<QWidget>(rest.get(), "work_bar"), nullptr);
  EXPECT_EQ(named<QWidget>(rest.get(), "speed_chips"), nullptr);
  QStringList texts;
  for (QLabel* l : rest->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains("Resting"));
  EXPECT_TRUE(texts.contains("Not working"));
  EXPECT_TRUE(texts.contains("No skills yet. Every job teaches one."));
  EXPECT_TRUE(texts.contains(
      "Not tried yet: Woodcutting, Mining, Fishing, Herblore, Smithing, Alchemy, Combat, Farming, Cooking."));

  auto bot = rig.sheet(1);
  // Two villagers are present, so the button is missing because this one is an automaton, not
  // because it is the last.
  EXPECT_EQ(named<QWidget>(bot.get(), "let_go"), nullptr);
  EXPECT_EQ(named<QWidget>(bot.get(), "tier_name"), nullptr);
  EXPECT_EQ(named<QWidget>(bot.get(), "portrait_frame"), nullptr);
}

TEST(VillagerSheet, APictureOfAWholeSheet) {
  Rig rig("sheet_picture");
  GameState& s = rig.s();
  VillagerRecord& b = rig.add("Bartholomew", "mage", "herbalist");
  b.traits = {"lucky", "brave"};
  b.tier = 2;
  b.actions = 1234;
  *b.xp_ptr("herblore") = Simulation::xp_at(12) + 40;
  *b.xp_ptr("fishing") = Simulation::xp_at(5);
  // The offer is opened by hand although the xp already stands at level 12, so the picture
  // includes a specialty card.
  Simulation::_open_specialties(s, b, "herblore", 4, 5);
  b.spec[size_t(Defs::skill_index("fishing"))] = {"nimble"};
  // This add may move the records, so everything set through b comes before it.
  VillagerRecord& m = rig.add("Cog", "artisan");
  m.automaton = true;
  m.job.clear();
  // Builds a new sheet for each look. It returns void, which the ASSERT inside requires.
  const auto shoot = [&](int i, const test::Look& look) {
    auto shot = rig.sheet(i);
    shot->setAutoFillBackground(true);
    QPalette pal = shot->palette();
    // The colour is read at each call, so a picture takes the panel colour in force for its look.
    pal.setColor(QPalette::Window, UiTheme::P.panel);
    shot->setPalette(pal);
    const int w = look.width - 32;  // the bottom sheet's body inside its margins
    // The layout gives the height its content needs at this width, so the picture holds the whole
    // sheet without scrolling.
    shot->resize(w, shot->layout()->totalHeightForWidth(w));
    test::wait_ms(30);
    // Measured by its layout, the sheet has room for its last row.
    const QWidget* last = shot->layout()->itemAt(shot->layout()->count() - 1)->widget();
    // The layout's last item could be a spacer or a nested layout, for which widget() is nullptr.
    ASSERT_NE(last, nullptr);
    // A wrapping widget is measured at its actual width, since its size hint may assume another
    // one.
    EXPECT_GE(last->height(),
              last->hasHeightForWidth() ? last->heightForWidth(last->width()) : last->sizeHint().height());
    EXPECT_TRUE(shot->grab().save(look.file));
  };
  // Index 1 is Bartholomew and index 2 the automaton; index 0 is the villager the game starts
  // with.
  test::for_each_look("sheet", [&](const test::Look& look) { shoot(1, look); });
  test::for_each_look("sheet_automaton", [&](const test::Look& look) { shoot(2, look); });
}

}  // namespace
}  // namespace tarrowen
