/*
 * Checks how Quips finds the lines for an age, draws one and fills in its placeholders, and which
 * ids have a pun. for_era hands out one row of a table, and pick takes a single line from such a
 * row with the caller's Rng. Table rows and generator states are compared directly, so a changed
 * row order or an extra draw shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/chronicle.hpp"
#include "core/game_state.hpp"
#include "core/quips.hpp"
#include "core/rng.hpp"

namespace tarrowen {
namespace {

// The row numbers don't follow the ages: age 2 reads row 6 and age 3 reads row 2. IDLE and AWAY
// share one mapping.
TEST(Quips, ForEraUsesTheChronicleRowOrder) {
  struct Case {
    int age;
    size_t row, idle, away;
  } cases[] = {
      {0, 0, 4, 3},  // stone
      {2, 6, 2, 2},  // classical
      {3, 2, 4, 3},  // medieval
      {8, 5, 3, 2},  // cyber
      {9, 9, 2, 2},  // stellar
  };
  for (const Case& c : cases) {
    GameState s;
    s.age = c.age;
    const Lines idle = Quips::for_era(s, Quips::IDLE);
    const Lines away = Quips::for_era(s, Quips::AWAY);
    EXPECT_EQ(idle.data(), Quips::IDLE[c.row].data()) << c.age;
    EXPECT_EQ(away.data(), Quips::AWAY[c.row].data()) << c.age;
    EXPECT_EQ(idle.size(), c.idle) << c.age;
    EXPECT_EQ(away.size(), c.away) << c.age;
  }
  // A shorter per-age table clamps to its last row.
  GameState late;
  late.age = 9;
  // Age 9 maps to row 9, but three rows end at index 2, so that one is taken; a table without rows
  // gives no lines.
  EXPECT_EQ(Quips::for_era(late, Quips::IDLE.first(3)).data(), Quips::IDLE[2].data());
  EXPECT_TRUE(Quips::for_era(late, Rows{}).empty());
}

TEST(Quips, PickDrawsOneLineAndFillsIt) {
  Rng rng(3);
  Rng copy = rng;
  EXPECT_EQ(Quips::pick(Lines{}, rng, Json{{"v", "Io"}}), "");
  EXPECT_EQ(rng.next_u32(), copy.next_u32());  // nothing was drawn

  // Equal seeds give equal draws, so b replays the single draw made on a and finds the line that
  // pick must have filled.
  Rng a(11), b(11);
  const std::string line = Quips::pick(Quips::STALLED, a, Json{{"need", "Iron ore"}, {"v", "Io"}});
  const std::string_view chosen =
      Quips::STALLED[static_cast<size_t>(b.index(static_cast<int>(Quips::STALLED.size())))];
  EXPECT_EQ(line, Chronicle::fill(chosen, Json{{"need", "Iron ore"}, {"v", "Io"}}));
  EXPECT_EQ(line.rfind("Needs Iron ore. ", 0), 0u);
  EXPECT_NE(line.find("Io"), std::string::npos);

  // An away line without "{v}" shows unchanged whatever the name.
  for (Lines row : Quips::AWAY)
    for (std::string_view l : row)
      if (l.find("{v}") == std::string_view::npos) {
        const std::string_view one[] = {l};
        Rng r(1);
        EXPECT_EQ(Quips::pick(one, r, Json{{"v", "Zed"}}), l);
      }
}

TEST(Quips, PunsExistOnlyForTheirIds) {
  for (const char* job :
       {"woodcutter", "miner", "fisher", "herbalist", "smith", "alchemist", "farmer", "cook", "fighter"})
    EXPECT_FALSE(Quips::pun(Quips::JOB_PUNS, job).empty()) << job;
  for (const char* b : {"sawmill", "forge", "chapel", "tavern", "walls"})
    EXPECT_FALSE(Quips::pun(Quips::BUILDING_PUNS, b).empty()) << b;
  for (const char* b :
       {"dock", "farmstead", "granary", "smithy", "kitchen", "storehouse", "lab", "", "woodcutter"})
    EXPECT_EQ(Quips::pun(Quips::BUILDING_PUNS, b), "") << b;
}

TEST(Quips, MilestonesStopAtAMillion) {
  EXPECT_EQ(Quips::MILESTONES.front(), 100);
  EXPECT_EQ(Quips::MILESTONES.back(), 1'000'000);
  // Four steps of ten lead from 100 to 1,000,000, so the table holds five values.
  for (size_t i = 1; i < Quips::MILESTONES.size(); ++i)
    EXPECT_EQ(Quips::MILESTONES[i], Quips::MILESTONES[i - 1] * 10);
}

}  // namespace
}  // namespace tarrowen
