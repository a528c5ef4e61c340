// The building list and the building sheet: how many levels one tap buys in
// each mode, when the market offers itself, and what a purchase does.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include "core/defs.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/unlocks.hpp"
#include "pages/village/building_list.hpp"
#include "pages/village/building_sheet.hpp"
#include "support/sim_village.hpp"
#include "ui/glow_button.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"
#include "village_rig.hpp"

namespace tarrowen {
namespace {

using test::VillageRig;

constexpr size_t R(std::string_view id) { return size_t(Defs::resource_index(id)); }

// The first age with one villager; `open` opens every job, so every building
// of the age is listed from the start.
GameState stone_village(bool open = true) {
  GameState s = testing::empty_village(0);
  testing::add_villager(s, "knight", "fighter");
  if (open) s.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;
  return s;
}

void give(GameState& s, const Simulation::Amounts& a) {
  for (size_t r = 0; r < a.size(); ++r) s.resources[r] = a[r];
}

TEST(BuildingList, TheModeDecidesTheCountAndTheButton) {
  VillageRig rig("list_modes");
  BuildingList* list = nullptr;

  // x10 with only three levels affordable: the button still says ten and waits.
  GameState s = stone_village();
  give(s, Simulation::bulk_cost("sawmill", 0, 3, s));
  rig.set(s);
  list = rig.page.building_list();
  list->set_mode(10);
  list->refresh(rig.gm.state);
  const BuildingList::Row* row = list->row("sawmill");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Simulation::max_affordable(rig.gm.state, "sawmill"), 3);
  EXPECT_EQ(row->buy->text(), "Build x10");
  EXPECT_FALSE(row->buy->isEnabled());
  EXPECT_TRUE(row->need->isVisibleTo(list));
  EXPECT_TRUE(row->need->text().startsWith("Need ")) << row->need->text().toStdString();
  EXPECT_FALSE(row->market->isVisibleTo(list));

  // Max with seven affordable: seven, and the effect of seven levels.
  s = stone_village();
  give(s, Simulation::bulk_cost("sawmill", 0, 7, s));
  rig.set(s);
  list->set_mode(0);
  list->refresh(rig.gm.state);
  EXPECT_EQ(row->buy->text(), "Build x7");
  EXPECT_TRUE(row->buy->isEnabled());
  EXPECT_EQ(row->effect->text(),
            QString::fromUtf8("Woodcutting speed x1.00\u00A0\u00A0\u2192\u00A0\u00A0x1.70"));

  // Max with nothing affordable: one level's cost and a plain "Build".
  rig.set(stone_village());
  EXPECT_EQ(row->buy->text(), "Build");
  EXPECT_FALSE(row->buy->isEnabled());

  // The house in x10 with two free places buys two.
  s = testing::empty_village(1);
  testing::add_villager(s, "knight", "fighter");
  s.lifetime["unlocked"] = Simulation::ALL_JOB_BITS;  // the house's food can be made
  ASSERT_EQ(Simulation::max_slots(s) - s.max_villagers, 2);
  give(s, Simulation::bulk_cost("tavern", 0, 2, s));
  rig.set(s);
  list->set_mode(10);
  list->refresh(rig.gm.state);
  const BuildingList::Row* house = list->row("tavern");
  EXPECT_EQ(house->buy->text(), "Build x2");
  EXPECT_EQ(house->effect->text(), "Villager slots: 1, this build makes it 3");
  house->buy->click();
  EXPECT_EQ(rig.gm.state.level("tavern"), 2);
  EXPECT_EQ(rig.gm.state.max_villagers, 3);
  // The last place is open: the row goes silently and the houses line names the next age.
  EXPECT_FALSE(house->panel->isVisibleTo(list));
  EXPECT_TRUE(list->houses_line()->isVisibleTo(list));
  EXPECT_TRUE(list->houses_line()->text().contains("The next one comes in the "));
}

TEST(BuildingList, AModeChangeShowsItsCostsAtOnce) {
  // A tap on a mode shows that mode's count and costs on every card before the
  // next tick: no card keeps the costs of the mode before.
  VillageRig rig("list_mode_tap");
  GameState s = stone_village();
  give(s, Simulation::bulk_cost("sawmill", 0, 7, s));
  rig.set(s);
  rig.page.show();
  BuildingList* list = rig.page.building_list();
  const BuildingList::Row* row = list->row("sawmill");
  ASSERT_NE(row, nullptr);
  const auto button = [&](const char* text) {
    for (QAbstractButton* b : list->findChildren<QAbstractButton*>())
      if (b->text() == QString::fromLatin1(text)) return b;
    return static_cast<QAbstractButton*>(nullptr);
  };
  const auto shown = [&] {
    std::vector<QString> out;
    for (const BuildingList::Chip& c : row->chips) out.push_back(c.label->text());
    return out;
  };
  const auto expected = [&](int64_t n) {
    std::vector<QString> out;
    for (double a : Simulation::bulk_cost("sawmill", 0, n, rig.gm.state))
      if (a > 0) out.push_back(Kit::fmt(a));
    return out;
  };
  ASSERT_EQ(list->mode(), 1);
  EXPECT_EQ(shown(), expected(1));
  const struct {
    const char* tap;
    int64_t n;
    const char* label;
  } steps[] = {{"Max", 7, "Build x7"}, {"x10", 10, "Build x10"}, {"x1", 1, "Build"}, {"Max", 7, "Build x7"}};
  for (const auto& st : steps) {
    QAbstractButton* b = button(st.tap);
    ASSERT_NE(b, nullptr) << st.tap;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    EXPECT_EQ(shown(), expected(st.n)) << st.tap;
    EXPECT_EQ(row->buy->text(), st.label) << st.tap;
  }
}

TEST(BuildingList, TheMarketMakesUpMaterialsOnlyWhenTheGoldCoversThem) {
  VillageRig rig("list_market");
  GameState s = stone_village(false);
  Simulation::Amounts cost = Simulation::bulk_cost("sawmill", 0, 1, s);
  give(s, cost);
  s.resources[R("wood")] -= 5;
  s.resources[R("gold")] += Simulation::market_gold(s, cost);
  rig.set(s);
  BuildingList* list = rig.page.building_list();
  const BuildingList::Row* row = list->row("sawmill");
  const QString wood = QString::fromStdString(Eras::label(s, "resources", "wood"));
  EXPECT_FALSE(row->buy->isEnabled());
  EXPECT_TRUE(row->market->isVisibleTo(list));
  EXPECT_FALSE(row->need->isVisibleTo(list));
  EXPECT_TRUE(row->market->text().startsWith("Buy missing 5 " + wood + " for "))
      << row->market->text().toStdString();
  EXPECT_FALSE(row->market->text().contains("more "));

  // Short of gold as well: only the need line, every shortfall with "more ".
  s.resources[R("gold")] = 0;
  rig.set(s);
  EXPECT_FALSE(row->market->isVisibleTo(list));
  EXPECT_TRUE(row->need->isVisibleTo(list));
  EXPECT_TRUE(row->need->text().contains("5 more " + wood));

  // The market purchase: one level, the gold paid, "build", refreshed at once.
  s.resources[R("gold")] = cost[R("gold")] + Simulation::market_gold(s, cost);
  rig.set(s);
  rig.sounds.ids.clear();
  row->market->click();
  EXPECT_EQ(rig.gm.state.level("sawmill"), 1);
  // The first building opens the miner's job, and with it the forge: it comes in with its chime.
  EXPECT_EQ(rig.sounds.ids, (std::vector<std::string>{"build", "collect"}));
  EXPECT_TRUE(rig.page.building_list()->row("forge")->panel->isVisibleTo(list));
  EXPECT_TRUE(row->name->text().endsWith("Lv 1")) << "the list shows the purchase at once";
  EXPECT_FALSE(rig.hud.flights.empty()) << "the materials fly into the picture";
}

TEST(BuildingList, ABuyingTapPlaysBuildAndARefusalNothing) {
  VillageRig rig("list_buy");
  GameState s = stone_village();
  give(s, Simulation::bulk_cost("sawmill", 0, 1, s));
  rig.set(s);
  const BuildingList::Row* row = rig.page.building_list()->row("sawmill");
  EXPECT_TRUE(row->buy->isEnabled());
  EXPECT_GT(row->buy->glow(), -1.0);
  rig.sounds.ids.clear();
  row->buy->click();
  EXPECT_EQ(rig.gm.state.level("sawmill"), 1);
  ASSERT_FALSE(rig.sounds.ids.empty());
  EXPECT_EQ(rig.sounds.ids[0], "build");
  EXPECT_TRUE(row->name->text().endsWith("Lv 1"));
  EXPECT_FALSE(row->buy->isEnabled()) << "the stocks are spent";

  // A refusal (the disabled button's action run anyway) changes and plays nothing.
  const GameState before = rig.gm.state;
  rig.sounds.ids.clear();
  rig.page.building_list()->buy("sawmill");
  EXPECT_EQ(rig.gm.state, before);
  EXPECT_TRUE(rig.sounds.ids.empty());
}

TEST(BuildingList, NumbersIgnoreTheLocaleAndTheirGlyphsShip) {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  test::app();
  const QLocale was;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  GameState s = stone_village();
  s.buildings[size_t(Defs::building_index("sawmill"))] = 1;
  const QString t = BuildingList::effect_text(s, "sawmill", 1, 1);
  QLocale::setDefault(was);
  EXPECT_EQ(t, QString::fromUtf8("Woodcutting speed x1.10\u00A0\u00A0\u2192\u00A0\u00A0x1.20"));
  EXPECT_FALSE(t.contains(','));
  UiTheme::build(Eras::ERAS[0].palette);
  for (const char* file : {UiTheme::BODY_FILE, UiTheme::HEADING_FILE}) {
    SCOPED_TRACE(file);
    const QFont f = UiTheme::_font(QString::fromLatin1(file), 600);
    for (int px : {13, 14, 15, 18}) {
      QFont sized = f;
      sized.setPixelSize(px);
      QFontMetrics m(sized);
      EXPECT_TRUE(m.inFontUcs4(0x2192)) << "the arrow at " << px;
      EXPECT_TRUE(m.inFontUcs4(0x00A0)) << "the no-break space at " << px;
    }
  }
}

TEST(BuildingSheet, BuysExactlyOneLevelAndReopensWithTheNextCost) {
  VillageRig rig("sheet_buy");
  GameState s = stone_village();
  give(s, Simulation::bulk_cost("sawmill", 0, 5, s));
  rig.set(s);
  rig.page.building_list()->set_mode(10);  // whatever the list's mode, the sheet buys one
  rig.page.open_building("sawmill");
  ASSERT_EQ(rig.hud.panels.size(), 1u);
  const QString title = rig.hud.panels[0].title;
  EXPECT_EQ(title.toStdString(), Eras::label(s, "buildings", "sawmill"));
  auto* sheet = qobject_cast<BuildingSheet*>(rig.hud.panels[0].content.get());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->findChild<QLabel*>("building_level")->text(), "For sale");
  EXPECT_EQ(sheet->findChild<QAbstractButton*>("buy")->text(), "Build");

  rig.gm.update(0.5);
  ASSERT_GT(rig.gm.since_save(), 0.0);
  rig.sounds.ids.clear();
  sheet->findChild<QAbstractButton*>("buy")->click();
  EXPECT_EQ(rig.gm.state.level("sawmill"), 1);
  ASSERT_FALSE(rig.sounds.ids.empty());
  EXPECT_EQ(rig.sounds.ids[0], "build");
  EXPECT_EQ(rig.gm.since_save(), 0.0) << "saved at once";
  rig.gm.update(0.25);
  ASSERT_TRUE(test::wait_until([&] { return rig.hud.panels.size() == 2; }));
  EXPECT_DOUBLE_EQ(rig.gm.since_save(), 0.25) << "the reopened sheet saves nothing more";
  EXPECT_EQ(rig.hud.panels[1].title, title);
  auto* next = qobject_cast<BuildingSheet*>(rig.hud.panels[1].content.get());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->findChild<QLabel*>("building_level")->text(), "Level 1");
  EXPECT_EQ(next->findChild<QAbstractButton*>("buy")->text(), "Upgrade");
  // Its chips ask for the next level's cost.
  QStringList shown;
  for (const Label* l : next->findChildren<Label*>()) shown << l->text();
  const Simulation::Amounts second = Simulation::bulk_cost("sawmill", 1, 1, rig.gm.state);
  for (size_t r = 0; r < second.size(); ++r) {
    if (second[r] > 0) {
      EXPECT_TRUE(shown.contains(Kit::fmt(second[r]))) << Defs::RESOURCES[r];
    }
  }
  EXPECT_TRUE(rig.page.building_list()->row("sawmill")->name->text().endsWith("Lv 1"));
}

TEST(BuildingSheet, SaysWhyItCannotBuy) {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameState s = stone_village();
  const std::string pre = Eras::label(s, "buildings", Simulation::requires_of("chapel"));
  EXPECT_EQ(BuildingSheet::why_not(s, "chapel").toStdString(), "Build the " + pre + " first.");
  s.buildings[size_t(Defs::building_index("sawmill"))] = 1;
  EXPECT_EQ(BuildingSheet::why_not(s, "dock"), "Not open yet in this age.");
  EXPECT_TRUE(BuildingSheet::why_not(s, "sawmill").startsWith("Need "));
  EXPECT_TRUE(BuildingSheet::why_not(s, "sawmill").contains("more "));
  s.max_villagers = Simulation::max_slots(s);
  s.buildings[size_t(Defs::building_index("tavern"))] = 1;
  EXPECT_EQ(BuildingSheet::why_not(s, "tavern").toStdString(),
            "Every " + Eras::label(s, "buildings", "tavern") + " of this age is built.");
  // Short of materials the sheet never buys, even with gold for the market.
  s.resources[R("gold")] = 1e6;
  const GameState before = s;
  EXPECT_FALSE(BuildingSheet::buy(s, "sawmill"));
  EXPECT_EQ(s, before);
}

}  // namespace
}  // namespace tarrowen
