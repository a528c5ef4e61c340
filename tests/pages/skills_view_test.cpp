// The skills view: the order of its cards (best level first, table order on
// ties), the card's words and badge, the "Try it" rules and its sheet, and the
// per-skill ranking.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QScrollArea>

#include "core/game_manager.hpp"
#include "core/ranks.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/xp.hpp"
#include "pages/work/skills_view.hpp"
#include "pages/work/work_page.hpp"
#include "support/page_probes.hpp"
#include "support/page_rig.hpp"
#include "support/qt_app.hpp"
#include "support/shot_looks.hpp"
#include "ui/kit.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

// Edits villagers' xp and jobs straight in the game state, then reads back what the view makes of
// them. The cards and their order follow an edit only at the next refresh, while the try and
// ranking sheets are asked for straight after an edit, without one. Sheets, toasts and sounds land
// in the rig's recorders, and no sheet opens until set_hud has been called. The last test also
// saves a picture of the view for each look.
struct Rig : test::PageRig {
  SkillsView view{gm};
  explicit Rig(const char* name) : PageRig(name) {
    // Levels all skills at zero, so that the first order a test sees is pure table order and does
    // not depend on what the starting villager brings along.
    for (double& x : s().villagers[0].xp) x = 0.0;
    view.resize(390, 2200);
    view.show();
  }
  // The returned reference points into the villagers vector, so use it before the next add, which
  // may move the records. An empty job means resting.
  VillagerRecord& add(const char* name, const char* cls, const char* job = "") {
    VillagerRecord v = new_villager(name, cls);
    v.job = job;
    s().villagers.push_back(v);
    return s().villagers.back();
  }
  void refresh() {
    view.refresh(s());
    // Runs queued events, so that work left to the event loop is done before a check reads the
    // widgets.
    QCoreApplication::processEvents();
  }
  // The skill ids in the order the box shows them.
  QStringList shown() {
    QStringList out;
    // Reads the layout rather than the card map, since only the layout has the order on screen.
    // Items without a widget are skipped, and the first six characters of each object name are cut
    // off to leave the skill id.
    QLayout* l = test::SkillsViewProbe::column(view)->layout();
    for (int k = 0; k < l->count(); ++k)
      if (QWidget* w = l->itemAt(k)->widget()) out << w->objectName().mid(6);
    return out;
  }
};

TEST(SkillsView, CardsRankByBestLevelWithTableOrderOnTies) {
  Rig rig("skills_order");
  rig.refresh();
  EXPECT_EQ(rig.shown().join(","),
            "woodcutting,mining,fishing,herblore,smithing,alchemy,combat,farming,cooking");
  *rig.s().villagers[0].xp_ptr("cooking") = Simulation::xp_at(3);
  *rig.s().villagers[0].xp_ptr("fishing") = Simulation::xp_at(3);
  *rig.add("Bea", "mage").xp_ptr("alchemy") = Simulation::xp_at(7);
  // Alchemy leads at level 7 although Bea, not the first villager, holds it: the best level in the
  // village counts. Fishing and cooking tie at 3 and keep table order, as do the six skills still
  // at 0.
  rig.refresh();
  EXPECT_EQ(rig.shown().join(","),
            "alchemy,fishing,cooking,woodcutting,mining,herblore,smithing,combat,farming");
  // Cooking overtakes fishing at the next refresh.
  *rig.s().villagers[0].xp_ptr("cooking") = Simulation::xp_at(4);
  rig.refresh();
  EXPECT_EQ(rig.shown().mid(0, 3).join(","), "alchemy,cooking,fishing");
}

TEST(SkillsView, ACardShowsItsBestItsRankAndTheWayOn) {
  Rig rig("skills_card");
  rig.refresh();
  // This reference is read again after each later refresh, so the test needs refresh to update the
  // card in place rather than make a new one.
  SkillCard& m = test::SkillsViewProbe::cards(rig.view).at("mining");
  EXPECT_EQ(m.lvl->text(), "Lv 0, nobody has tried it");
  EXPECT_EQ(m.rank->text(), "NOVICE");
  EXPECT_EQ(m.goal->text(), "10 levels to Apprentice");
  EXPECT_DOUBLE_EQ(m.bar->value(), 0.0);
  EXPECT_EQ(m.desc->text(), "Flint knapper makes Flint. Used by Toolmaker.");
  EXPECT_EQ(SkillsView::chain_text(rig.s(), "woodcutting").contains("Used by"), false);

  *rig.s().villagers[0].xp_ptr("mining") = Simulation::xp_at(9) + 1;
  rig.refresh();
  // One xp past the threshold of level 9 is still level 9, so 10 - 9 leaves 1, and the word must
  // be the singular "level".
  EXPECT_EQ(m.goal->text(), "1 level to Apprentice");
  EXPECT_EQ(m.lvl->text(), QStringLiteral("Lv 9, %1").arg(QString::fromStdString(rig.s().villagers[0].name)));
  EXPECT_EQ(m.rank_i, 0);
  *rig.s().villagers[0].xp_ptr("mining") = Simulation::xp_at(10);
  // Exactly the xp of level 10 already counts as level 10, so the rank changes on the threshold
  // itself.
  rig.refresh();
  EXPECT_EQ(m.rank->text(), "APPRENTICE");
  EXPECT_EQ(m.rank_i, 1);
  *rig.s().villagers[0].xp_ptr("mining") = Simulation::xp_at(100);
  rig.refresh();
  EXPECT_EQ(m.goal->text(), "The highest rank there is.");
}

TEST(SkillsView, TryItShowsOnlyForAnUntriedOpenSkillThatSomeoneCanTake) {
  Rig rig("skills_try");
  GameState& s = rig.s();
  s.villagers[0].job = "woodcutter";
  VillagerRecord& b = rig.add("Bea", "mage");  // resting
  *b.xp_ptr("fishing") = 50;
  rig.add("Cy", "bard", "miner");
  // Clears the unlock bits of all jobs; setting them again below is the only change that makes the
  // smithing button appear.
  s.lifetime["unlocked"] = 0;
  rig.refresh();
  // isVisibleTo asks about the button relative to the view, so the answer does not depend on
  // whether the window itself is on screen.
  const auto shows = [&](const char* skill) {
    return test::SkillsViewProbe::cards(rig.view).at(skill).try_btn->isVisibleTo(&rig.view);
  };
  EXPECT_FALSE(shows("smithing"));  // its job is still locked
  s.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;
  rig.refresh();
  EXPECT_TRUE(shows("smithing"));
  EXPECT_FALSE(shows("fishing"));  // someone has tried it
  // Holding the job does not count as having tried the skill. The check is on xp, which the rig
  // set to zero.
  EXPECT_TRUE(shows("woodcutting") == (s.villagers[0].xp_in("woodcutting") <= 0.0));

  // Without the Hud nothing happens; with it, the try sheet: resting first, least xp next.
  rig.view.try_skill("fishing");
  EXPECT_TRUE(rig.hud.sheets.empty());
  rig.view.set_hud(&rig.hud);
  rig.view.try_skill("alchemy");
  ASSERT_EQ(rig.hud.sheets.size(), 1u);
  // This refers into the recorder's list, so its last use must come before the list is cleared
  // below.
  const auto& sh = rig.hud.sheets[0];
  EXPECT_EQ(sh.title, "Try Alchemy");
  EXPECT_EQ(sh.rows[0].header, "Who tries it?");
  // One header row and three villagers.
  ASSERT_EQ(sh.rows.size(), 4u);
  EXPECT_EQ(sh.rows[1].text, "Bea becomes a Shaman");
  EXPECT_EQ(sh.rows[1].sub, "Resting");
  EXPECT_TRUE(sh.rows[1].selected);
  EXPECT_FALSE(sh.rows[2].selected);
  EXPECT_TRUE(sh.rows[2].sub.startsWith("Now: "));
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"click"});
  sh.rows[1].action();
  // The stored job id stays "alchemist" while the label follows the age: Shaman here, Alchemist at
  // age 3.
  EXPECT_EQ(s.villagers[1].job, "alchemist");
  EXPECT_EQ(rig.sounds.ids.back(), "collect");
  EXPECT_EQ(rig.hud.toasts.back().text, "Bea is trying Alchemy");
  // A refused move (the villager has left) changes nothing.
  s.villagers.pop_back();
  const size_t toasts = rig.hud.toasts.size();
  // This row was made while Cy was still in the village, so its action has to check again when it
  // runs.
  sh.rows[3].action();
  EXPECT_EQ(rig.hud.toasts.size(), toasts);
  // A label that starts with a vowel takes "an".
  s.age = 3;
  rig.hud.sheets.clear();
  rig.view.try_skill("alchemy");
  ASSERT_FALSE(rig.hud.sheets.empty());
  EXPECT_EQ(rig.hud.sheets[0].rows[1].text,
            QString::fromStdString(s.villagers[0].name) + QStringLiteral(" becomes an Alchemist"));
}

TEST(SkillsView, TheWorkPageSwitchShowsItAndRefreshesItOnlyWhileShown) {
  test::PageRig rig("skills_switch");
  WorkPage page(rig.gm, rig.hud);
  page.resize(390, 1800);
  page.show();
  page.refresh(rig.s());
  auto* view = page.findChild<SkillsView*>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isVisible());
  // The column is made by the view's first refresh, so a null here proves that the page passed
  // none on.
  EXPECT_EQ(test::SkillsViewProbe::column(*view), nullptr);  // not refreshed while hidden
  auto* to_skills = page.findChild<QAbstractButton*>(QStringLiteral("skills"));
  ASSERT_NE(to_skills, nullptr);
  to_skills->click();
  EXPECT_TRUE(page.showing_skills());
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"click"});
  page.refresh(rig.s());
  EXPECT_TRUE(view->isVisible());
  ASSERT_NE(test::SkillsViewProbe::column(*view), nullptr);
  EXPECT_EQ(test::SkillsViewProbe::cards(*view).size(), size_t(Defs::SKILL_COUNT));
  // Back to the list: the view stands still.
  page.findChild<QAbstractButton*>(QStringLiteral("villagers"))->click();
  *rig.s().villagers[0].xp_ptr("mining") = Simulation::xp_at(30);
  page.refresh(rig.s());
  EXPECT_FALSE(view->isVisible());
  // Mining now stands at level 30 in the state, so the old text shows that the page's refresh
  // skipped the hidden view.
  EXPECT_EQ(test::SkillsViewProbe::cards(*view).at("mining").lvl->text(), "Lv 0, nobody has tried it");
  page.show_skills(false);
}

TEST(SkillsView, TheSkillsRankingListsEveryoneBestFirst) {
  Rig rig("skills_rank");
  GameState& s = rig.s();
  s.villagers[0].job = "miner";
  *s.villagers[0].xp_ptr("mining") = Simulation::xp_at(9) + 1;
  rig.add("Bea", "mage");
  *rig.add("Cy", "bard").xp_ptr("mining") = Simulation::xp_at(12);
  rig.view.set_hud(&rig.hud);
  // No refresh has run on this view: the ranking is made from the game state, not from the cards.
  rig.view.open_skill("mining");
  ASSERT_EQ(rig.hud.sheets.size(), 1u);
  const auto& sh = rig.hud.sheets[0];
  EXPECT_EQ(sh.title, "Mining");
  EXPECT_EQ(sh.rows[0].header, "Best first");
  ASSERT_EQ(sh.rows.size(), 4u);
  EXPECT_TRUE(sh.rows[1].text.startsWith("Cy the "));
  EXPECT_EQ(sh.rows[1].value, "Lv 12");
  // Journeyman starts at level 25, so 25 - 12 leaves 13.
  EXPECT_EQ(sh.rows[1].sub, "Apprentice, 13 to Journeyman");
  EXPECT_EQ(sh.rows[2].sub, "Novice, 1 to Apprentice");
  // The selected row marks who works at the skill now, not who is best.
  EXPECT_TRUE(sh.rows[2].selected);
  EXPECT_EQ(sh.rows[2].flavor, "Working at it now");
  EXPECT_EQ(sh.rows[3].sub, "Not tried yet");
  EXPECT_FALSE(sh.rows[3].bar.has_value());
  sh.rows[1].action();
  test::wait_until([&] { return !rig.hud.villagers.empty(); });
  // The number is Cy's place in the villagers vector, not the row in the sheet. It is waited for
  // because the action need not open the villager at once.
  EXPECT_EQ(rig.hud.villagers, std::vector<int>{2});

  test::for_each_look("skills", [&](const test::Look& look) {
    SkillsView v(rig.gm);
    QScrollArea area;
    area.setWidgetResizable(true);
    area.setWidget(&v);
    area.resize(look.width, 844);
    v.refresh(s);
    area.show();
    test::wait_ms(60);
    EXPECT_TRUE(area.grab().save(look.file));
    // The scroll area owns the widget it is given and would delete it, but this view lives on the
    // stack, so it must be taken back first.
    area.takeWidget();
  });
}

}  // namespace
}  // namespace tarrowen
