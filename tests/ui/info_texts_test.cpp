// Help texts state the rules' own numbers; a resource's sheet reads the
// village as it stands.

#include <gtest/gtest.h>

#include "app_env.hpp"
#include "core/codex.hpp"
#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/prestige_law.hpp"
#include "core/ranks.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "ui/info_texts.hpp"
#include "ui/kit.hpp"
#include "ui/resource_info.hpp"

namespace tarrowen {
namespace {

// Compares finished help strings with exact phrases and figures, some typed out and some taken
// from the rules' constants, so a change to a rule or a wording shows up here. The fixed help
// texts are checked first. The other tests build a small village, set the stock or totals that
// matter, and ask for the sheet of one resource. Expected rates come from the simulation per
// second and are multiplied by 60 before they are formatted, because the sheet speaks of minutes.
TEST(InfoTexts, NumbersComeFromTheRules) {
  const QString journey = InfoTexts::journey();
  EXPECT_TRUE(journey.startsWith("[b]10 ages[/b], from the Stone Age to the Stellar Age."));
  EXPECT_TRUE(journey.contains(QString("[b]+%1%[/b]").arg(std::lround(Prestige::COLONY_BONUS * 100))));
  EXPECT_TRUE(journey.contains("[b]+10%[/b]"));
  EXPECT_TRUE(journey.contains("\n\n---\n\n"));

  const QString codex = InfoTexts::codex();
  EXPECT_TRUE(codex.contains(QString("[b]%1 Amber[/b]").arg(Codex::PAGE_GEMS)));
  EXPECT_TRUE(codex.contains("[b]6 Amber[/b] and [b]+1%[/b]"));

  const QString skills = InfoTexts::skills();
  EXPECT_TRUE(skills.startsWith("Every skill level makes that job [b]2.5% faster[/b]."));
  EXPECT_TRUE(
      skills.contains("[b]Ranks by level:[/b] Novice 0, Apprentice 10, Journeyman 25, Expert 40, Master 60, "
                      "Grandmaster 80, Legend 100."));
  EXPECT_TRUE(skills.contains("reaches [b]Master[/b] rises one tier"));

  for (const QString& text : {journey, InfoTexts::perks(), codex, skills}) {
    // Paragraphs are parted by one blank line, so three newlines in a row would mean an empty
    // paragraph or a stray break.
    EXPECT_FALSE(text.contains("\n\n\n"));
    EXPECT_EQ(text.count("[ul]"), text.count("[/ul]"));
  }
}

// A village with the given jobs, in the medieval age (plain words).
GameState village(std::initializer_list<const char*> jobs) {
  GameState s;
  s.age = 3;
  // A new game already holds a villager, who would otherwise be counted beside the ones listed.
  s.villagers.clear();
  int i = 0;
  for (const char* job : jobs) {
    VillagerRecord v = new_villager(std::string("V").append(std::to_string(i++)), "bard");
    v.job = job;
    s.villagers.push_back(v);
  }
  return s;
}

// Splits at blank lines only; single newlines, as between list items, stay inside their paragraph.
QStringList paragraphs(const QString& t) { return t.split("\n\n"); }

TEST(ResourceInfo, NobodyWorkingOnIt) {
  // Every resource has a job in the tables, so the makers are named even while nobody works there.
  GameState s = village({"fighter"});
  // The age picks the words: in the first age herbs are called berries, and the expected job names
  // are that age's too.
  s.age = 0;
  const QStringList p = paragraphs(ResourceInfo::text(s, "herbs"));
  // Stops the test here on a wrong count, since the checks below index into the list.
  ASSERT_EQ(p.size(), 4) << p.join("|").toStdString();
  EXPECT_EQ(p[0], "[b]Made by:[/b] Forager");
  EXPECT_EQ(p[1], "[b]Used for:[/b]\n[ul]\nShaman, 2 per action\nbuildings: Berry grove\n[/ul]");
  EXPECT_EQ(p[2], "---");
  // The store's limit follows "0 of " and is left unchecked, so a change to the caps does not
  // break this test.
  EXPECT_TRUE(p[3].startsWith("Nobody makes berries right now.\n[b]In store:[/b] 0 of "));
  EXPECT_TRUE(p[3].endsWith("\n[b]Made all time:[/b] 0"));
}

TEST(ResourceInfo, FishersAndACook) {
  GameState s = village({"fisher", "fisher", "cook"});
  // With fish in store, the two fishers add to it and the cook draws on it, so the minute line
  // must show both a plus and a minus part.
  s.resources[Defs::resource_index("fish")] = 50;
  const QString t = ResourceInfo::text(s, "fish");
  EXPECT_TRUE(t.startsWith(
      "[b]Made by:[/b] Fisher (2 working)\n\n[b]Used for:[/b]\n[ul]\nCook (1 working), 1 per action"))
      << t.toStdString();
  EXPECT_TRUE(t.contains("[b]Each minute:[/b] +"));
  EXPECT_TRUE(t.contains(", -"));
}

TEST(ResourceInfo, MealsCountTheVillagesEatingAndAskForACook) {
  GameState s = village({"fisher", "woodcutter"});
  s.resources[Defs::resource_index("meals")] = 30;
  // The Well fed wording depends on this state, so the test stops if 30 meals no longer bring it
  // about.
  ASSERT_TRUE(Simulation::well_fed(s));
  const QString t = ResourceInfo::text(s, "meals");
  EXPECT_TRUE(t.contains("every working villager: [b]Well fed[/b], +10% speed while you have Stew"));
  const double per_min = Simulation::meal_use(s) * 60.0;
  // From 10 a minute upward the figure goes through Kit::fmt; below that it keeps one decimal, so
  // 7.5 reads "7.5". The expected text must switch at the same point as the sheet.
  EXPECT_TRUE(t.contains("Nobody makes stew right now. [b]Each minute:[/b] -" +
                         (per_min >= 10 ? Kit::fmt(per_min) : QString::number(per_min, 'f', 1)) + " used"))
      << t.toStdString();
  EXPECT_TRUE(t.endsWith("[b]Running low:[/b] put a Cook to work on the Work tab."));
}

// Half a potion is more than none but less than a whole one, so no use is shown. With 5 in store
// the same fighter has a use rate, which shows that the rate depends on the stock and not only on
// the job.
TEST(ResourceInfo, FighterTakesPotionsOnlyWhileOneIsInStore) {
  GameState s = village({"fighter"});
  s.resources[Defs::resource_index("potions")] = 0.5;
  EXPECT_FALSE(ResourceInfo::text(s, "potions").contains(" used"));
  s.resources[Defs::resource_index("potions")] = 5;
  const QString t = ResourceInfo::text(s, "potions");
  EXPECT_TRUE(t.contains("Man-at-arms (1 working): [b]x2[/b] Gold while you have Potions"));
  EXPECT_TRUE(t.contains(" used")) << t.toStdString();
}

TEST(ResourceInfo, GoldHasNoStoreLine) {
  GameState s = village({"fighter"});
  // Sets the all-time total, not the gold in store. 12345 is 12.345 thousand and reads 12.35K with
  // two decimals.
  s.lifetime["gold"] = 12345;
  const QString gold = ResourceInfo::text(s, "gold");
  EXPECT_FALSE(gold.contains("In store"));
  EXPECT_TRUE(gold.contains("new villagers and the market"));
  EXPECT_TRUE(gold.contains("[b]Made all time:[/b] 12.35K"));
  EXPECT_TRUE(gold.contains("buildings: "));
  EXPECT_TRUE(ResourceInfo::text(s, "wood").contains("In store"));
  // An unknown resource id gives an empty text rather than a sheet with gaps.
  EXPECT_EQ(ResourceInfo::text(s, "unobtainium"), "");
}

TEST(ResourceInfo, SmallRatesReadWithOneDecimal) {
  GameState s = village({"farmer"});
  const QString t = ResourceInfo::text(s, "grain");
  // The net rate can stand for the made rate because the only villager is a farmer, with nobody at
  // work using up the grain.
  const double per_min = Simulation::net_rates(s)[Defs::resource_index("grain")] * 60.0;
  // Without a positive rate the sheet would have no "made" figure to compare, so the test stops
  // here.
  ASSERT_GT(per_min, 0.0);
  const QString shown = per_min >= 10 ? Kit::fmt(per_min) : QString::number(per_min, 'f', 1);
  EXPECT_TRUE(t.contains("[b]Each minute:[/b] +" + shown + " made")) << t.toStdString();
}

}  // namespace
}  // namespace tarrowen
