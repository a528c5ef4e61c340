// Today's requests: progress, claims, the when-line, the festival, and records
// loaded incomplete.

#include <gtest/gtest.h>

#include "core/daily.hpp"
#include "core/json.hpp"
#include "pages/village/requests_card.hpp"
#include "support/page_probes.hpp"
#include "support/sim_village.hpp"
#include "ui/thin_bar.hpp"
#include "village_rig.hpp"

namespace tarrowen {
namespace {

using test::VillageRig;

// A stone-age game whose day is rolled, with every request done past its target.
GameState rolled(double now, bool done) {
  GameState s = testing::empty_village(0);
  testing::add_villager(s, "knight", "fighter");
  // This call takes no game, so what it resets lies outside `s`. It comes before the roll so that
  // nothing left by an earlier test can shift the day.
  Daily::forget_offset();
  Daily::ensure(s, now);
  // The counters go up only after the roll. The daily record holds a base for its requests, and a
  // base taken from counters already raised would leave no progress to show.
  if (done) {
    s.lifetime["taps"] = 1000;
    s.lifetime["builds"] = 1000;
    for (const char* r : {"wood", "ore", "fish", "herbs", "grain"}) s.lifetime[r] = 1e6;
  }
  return s;
}

TEST(RequestsCard, ProgressStopsAtTheTargetAndTheThirdClaimSaysAllDone) {
  VillageRig rig("daily_claims");
  rig.set(rolled(rig.fake.now, true));
  RequestsCard* card = rig.page.requests_card();
  // The target is read from the rolled record, so the check holds whatever number the roll gave.
  // One arg() fills both %1 marks: a target of 20 expects "(20/20)", however far the counter has
  // run past it.
  const int64_t taps = Js::whole(rig.gm.state.daily["tasks"][2], "n", 0);
  EXPECT_TRUE(
      test::RequestsCardProbe::row(*card, int(2)).label->text().endsWith(QStringLiteral("(%1/%1)").arg(taps)))
      << test::RequestsCardProbe::row(*card, int(2)).label->text().toStdString();
  EXPECT_EQ(test::RequestsCardProbe::row(*card, int(0)).btn->text(), "Claim +1");
  EXPECT_TRUE(test::RequestsCardProbe::when(*card)->text().startsWith("New requests in "));

  const int64_t gems = rig.gm.state.gems;
  // The log is emptied on each pass, so the comparison proves one sound per claim. Text and state
  // are read straight after the click with no tick between, so the claim itself has to update its
  // row.
  for (int i = 0; i < 3; ++i) {
    rig.sounds.ids.clear();
    test::RequestsCardProbe::row(*card, i).btn->click();
    EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"collect"});
    EXPECT_EQ(test::RequestsCardProbe::row(*card, i).btn->text(), "Done");
    EXPECT_FALSE(test::RequestsCardProbe::row(*card, i).btn->isEnabled());
  }
  EXPECT_EQ(rig.gm.state.gems, gems + 3);
  // At once, without waiting for the minute to turn.
  EXPECT_TRUE(test::RequestsCardProbe::when(*card)->text().startsWith("All done. New requests in "))
      << test::RequestsCardProbe::when(*card)->text().toStdString();
  // An ASSERT, because the next lines index the list and must not run on an empty one.
  ASSERT_EQ(rig.hud.flights.size(), 3u);
  EXPECT_EQ(rig.hud.flights[0].icon, "gems");
  EXPECT_EQ(rig.hud.flights[0].count, 1);

  // A claim refused (already claimed) plays and pays nothing.
  rig.sounds.ids.clear();
  // Called directly: Qt ignores click() on a disabled button, so a click would never reach the
  // refusal inside claim().
  card->claim(0);
  EXPECT_TRUE(rig.sounds.ids.empty());
  EXPECT_EQ(rig.gm.state.gems, gems + 3);
}

TEST(RequestsCard, TheFestivalClaimsOnceAndThenSaysSo) {
  VillageRig rig("daily_festival");
  GameState s = rolled(rig.fake.now, false);
  rig.set(s);
  RequestsCard* card = rig.page.requests_card();
  // An unmet goal shows the bare reward on a disabled button; "Claim " is put in front once the
  // goal is reached.
  EXPECT_EQ(test::RequestsCardProbe::festival_button(*card)->text(), "+5");
  EXPECT_FALSE(test::RequestsCardProbe::festival_button(*card)->isEnabled());
  EXPECT_FALSE(test::RequestsCardProbe::row(*card, int(0)).btn->isEnabled());
  EXPECT_EQ(test::RequestsCardProbe::row(*card, int(0)).btn->text(), "+1");

  // The resource's name comes from the record, so the right counter is raised whichever one the
  // festival asks for.
  s.lifetime[Js::text(s.daily["festival"], "res")] = 1e9;
  rig.set(s);
  EXPECT_EQ(test::RequestsCardProbe::festival_button(*card)->text(), "Claim +5");
  rig.sounds.ids.clear();
  test::RequestsCardProbe::festival_button(*card)->click();
  EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{"era"});
  EXPECT_EQ(test::RequestsCardProbe::festival_line(*card)->text(),
            "Festival done. The next one comes with tomorrow's requests.");
  // isVisibleTo(card) tells whether the widget would show if the card did, so the check doesn't
  // depend on the card being on screen.
  EXPECT_FALSE(test::RequestsCardProbe::festival_button(*card)->isVisibleTo(card));
  EXPECT_FALSE(test::RequestsCardProbe::bunting(*card)->isVisibleTo(card));
}

TEST(RequestsCard, AnIncompleteRecordIsNeverReadPastItsList) {
  VillageRig rig("daily_incomplete");
  GameState s = rolled(rig.fake.now, true);
  // A festival alone: no request row shows, the festival does.
  Json festival = s.daily["festival"];
  // The new record keeps the day and the festival but has no "tasks", "claimed" or "base" at all.
  s.daily = Json::object({{"day", s.daily["day"]}, {"festival", festival}});
  rig.set(s);
  RequestsCard* card = rig.page.requests_card();
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(test::RequestsCardProbe::row_box(*card, i)->isVisibleTo(card)) << i;
  EXPECT_TRUE(test::RequestsCardProbe::festival_button(*card)->isVisibleTo(card));
  EXPECT_TRUE(test::RequestsCardProbe::festival_line(*card)->text().contains("/"));
  const GameState before = rig.gm.state;
  // Index 1 has no request behind it. Comparing the whole state catches a stray payment as well as
  // an entry added to the daily record.
  card->claim(1);
  EXPECT_EQ(rig.gm.state, before);

  // One request of three: that row alone.
  s.daily["tasks"] = Json::array({Json::object({{"kind", "tap"}, {"n", 20}})});
  // "claimed" matches "tasks" by position, while "base" is keyed by the request's kind.
  s.daily["claimed"] = Json::array({false});
  s.daily["base"] = Json::object({{"tap", 0}});
  rig.set(s);
  EXPECT_TRUE(test::RequestsCardProbe::row_box(*card, 0)->isVisibleTo(card));
  EXPECT_FALSE(test::RequestsCardProbe::row_box(*card, 1)->isVisibleTo(card));
  EXPECT_FALSE(test::RequestsCardProbe::row_box(*card, 2)->isVisibleTo(card));
  // The counter still holds 1000 taps from rolled(); less the base of 0 that is 1000, shown as 20
  // because progress stops at the target.
  EXPECT_EQ(test::RequestsCardProbe::row(*card, int(0)).label->text(),
            "Tap your villagers 20 times  (20/20)");
}

}  // namespace
}  // namespace tarrowen
