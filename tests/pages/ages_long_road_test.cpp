// The long road played through the Ages page: from a Stone-Age village with
// every building, each ticket is met and the page's own advance button and
// confirmation sheet take the village through all ten ages and on to its
// first colony. A twin game advanced by the core alone, the way the core's
// long-road script does, must end in the same place.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <fstream>

#include "core/chronicle.hpp"
#include "core/defs.hpp"
#include "core/perks.hpp"
#include "core/xp.hpp"
#include "pages/ages/ages_page.hpp"
#include "pages/ages/crowns_card.hpp"
#include "pages/ages_rig.hpp"

namespace tarrowen {
namespace {

// Crowns each run earns above the ticket, so every advance also claims some.
constexpr int64_t EXTRA = 2;

void lifetime_add(GameState& s, std::string_view key, double amount) {
  Js::slot(s.lifetime, key) = Js::num(s.lifetime, key) + amount;
}

// Buildings, charter goals and the perks that wait, then a run worth the ticket and EXTRA.
void meet_ticket(GameState& s) {
  for (size_t i = 0; i < Defs::BUILDINGS.size(); ++i)
    if (Defs::BUILDINGS[i].age <= s.age) s.buildings[i] = std::max<int64_t>(s.buildings[i], 1);
  const Json base = Js::object(s.lifetime, "age_base");
  for (const Defs::CharterRow& row : Defs::charter_of(s.age)) {
    switch (row.kind) {
      case Defs::GoalKind::Made:
        lifetime_add(s, row.id, double(row.n) - (Js::num(s.lifetime, row.id) - Js::num(base, row.id)));
        break;
      case Defs::GoalKind::Villagers:
        while (static_cast<int64_t>(s.villagers.size()) < row.n) {
          VillagerRecord v = new_villager("Cora" + std::to_string(s.villagers.size()), "mage");
          v.job = "woodcutter";
          s.villagers.push_back(v);
          s.max_villagers = std::max<int64_t>(s.max_villagers, static_cast<int64_t>(s.villagers.size()));
        }
        break;
      case Defs::GoalKind::Skill:
        *s.villagers[0].xp_ptr("combat") =
            std::max(s.villagers[0].xp_in("combat"), Simulation::xp_at(static_cast<int>(row.n)));
        break;
      case Defs::GoalKind::Level:
        s.buildings[static_cast<size_t>(Defs::building_index(row.id))] =
            std::max<int64_t>(s.buildings[static_cast<size_t>(Defs::building_index(row.id))], row.n);
        break;
      case Defs::GoalKind::Levels:
        for (int i = 0; i < row.count; ++i)
          s.buildings[static_cast<size_t>(i)] = std::max<int64_t>(s.buildings[static_cast<size_t>(i)], row.n);
        break;
    }
  }
  while (Perks::pending_tier(s) >= 0) Perks::choose(s, Perks::pending_tier(s), 0);
  const double gold =
      Prestige::gold_for_worth(double(Prestige::crowns_needed(s) + EXTRA), Prestige::colony_factor(s));
  lifetime_add(s, "gold", gold - s.run_max_gold);
  s.run_max_gold = gold;
}

// The core's own step: advance, then the chronicle line of the new age or colony.
void core_advance(GameState& s) {
  const std::string goal = Prestige::next_goal(s);
  const bool colony = Prestige::is_last_age(s);
  ASSERT_TRUE(Prestige::advance(s)) << goal;
  Chronicle::add(s, colony ? "colony" : "era", Json{{"e", goal}});
}

std::vector<std::string> kinds(const GameState& s) {
  std::vector<std::string> out;
  for (const Json& e : s.chronicle) out.push_back(Js::text(e, "e") + "@" + Js::text(e, "era"));
  return out;
}

// The advance steps of the core's long road, as its checked-in dump records them.
Json golden_advances() {
  std::ifstream in(std::string(TARROWEN_SOURCE_DIR) + "/tests/long_road/long_road.golden.json");
  const Json road = Json::parse(in, nullptr, false);
  Json out = Json::array();
  if (road.is_object() && road.contains("steps"))
    for (const Json& step : road["steps"])
      if (Js::text(step, "action") == "advance") out.push_back(step);
  return out;
}

TEST(AgesLongRoad, TheWholeRoadThroughThePageButtons) {
  const Json golden = golden_advances();
  ASSERT_GE(golden.size(), 10u);
  test::AgesRig rig("ages_long_road");
  GameState& s = rig.gm.state;
  for (size_t i = 0; i < Defs::BUILDINGS.size(); ++i)
    if (Defs::BUILDINGS[i].age == 0) s.buildings[i] = 1;
  GameState twin = s;
  AgesPage page(rig.gm, rig.hud);
  std::vector<std::string> heard;

  const char* reached[] = {"Bronze Age", "Classical Age", "Medieval Age", "Renaissance", "Industrial Age",
                           "Modern Age", "Digital Age",   "Cyber Age",    "Stellar Age", "Kepler's Rest"};
  size_t stop = 0;
  for (const char* goal : reached) {
    meet_ticket(s);
    meet_ticket(twin);
    page.refresh(s);
    QAbstractButton* adv = page.crowns()->advance_button();
    ASSERT_TRUE(adv->isVisibleTo(&page))
        << goal << ": " << page.crowns()->advance_note()->text().toStdString();
    const size_t panels = rig.hud.panels.size();
    adv->click();
    test::wait_ms(1);
    ASSERT_EQ(rig.hud.panels.size(), panels + 1) << goal;
    QWidget* sheet = rig.hud.panels.back().content.get();
    QAbstractButton* act = test::button_named(sheet, adv->text());
    ASSERT_NE(act, nullptr) << goal;
    act->click();
    for (const GameEvent& e : rig.gm.take_events())
      if (e.kind == GameEvent::Kind::age_advanced || e.kind == GameEvent::Kind::colony_founded)
        heard.push_back(e.id);

    core_advance(twin);
    ASSERT_EQ(heard.back(), goal);
    EXPECT_EQ(s.age, twin.age) << goal;
    EXPECT_EQ(s.colonies, twin.colonies) << goal;
    EXPECT_EQ(s.prestige_currency, twin.prestige_currency) << goal;
    EXPECT_EQ(s.prestige_claimed, twin.prestige_claimed) << goal;
    EXPECT_EQ(kinds(s), kinds(twin)) << goal;
    // Each advance ends where the core's long road ends the same stop.
    const Json& g = golden[stop++];
    EXPECT_EQ(Js::text(g, "reached"), goal);
    EXPECT_EQ(Js::whole(g, "held"), s.prestige_currency) << goal;
    EXPECT_EQ(Js::whole(g, "colonies"), s.colonies) << goal;
    EXPECT_EQ(Js::text(g, "age"), std::string(Eras::current(s).name)) << goal;
  }
  EXPECT_EQ(heard.size(), 10u);
  EXPECT_EQ(s.age, 9);
  EXPECT_EQ(s.colonies, 1);
  EXPECT_EQ(rig.hud.clears, 10);
  // Every age's line and the colony's, in order.
  const auto entries = Chronicle::entries(s);
  ASSERT_GE(entries.size(), 10u);
  EXPECT_EQ(entries.back().e, "colony");
  EXPECT_EQ(entries[entries.size() - 2].e, "era");
}

}  // namespace
}  // namespace tarrowen
