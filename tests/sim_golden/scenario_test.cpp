// A scripted player plays a new village for one simulated hour in 0.1 s steps
// and the end state is compared with a checked-in dump, so a change of any
// rule of the simulation shows as a difference here. After a deliberate rule
// change, rerun with TARROWEN_UPDATE_GOLDEN=1 to rewrite the dump and review it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/env.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/numeric.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/taps.hpp"
#include "core/simulation/tick.hpp"
#include "core/simulation/unlocks.hpp"

namespace tarrowen {
namespace {

using namespace Simulation;

constexpr int GOLD = 0, WOOD = 1, ORE = 2, HERBS = 4, BARS = 5;
constexpr int TICKS = 36'000;  // one hour of 0.1 s steps

// Fixed clock and randomness, so nothing the dump holds depends on the run.
class FixedEnv : public Env {
 public:
  double unix_time() override { return 1'767'225'600.0; }
  int64_t monotonic_ms() override { return 0; }
  int64_t tz_offset_seconds() override { return 0; }
  bool system_dark() override { return false; }
  uint64_t random_u64() override { return state_ = state_ * 6364136223846793005ull + 1442695040888963407ull; }

 private:
  uint64_t state_ = 1;
};

// Gives villager i a job unless it already has it (a new job restarts its bar).
void work_as(GameState& s, int i, std::string_view job) {
  if (i < static_cast<int>(s.villagers.size()) && s.villagers[i].job != job) assign_job(s, i, job);
}

// The building the player saves up for next: the first of each, then the cheapest.
std::string_view wish(const GameState& s) {
  if (s.level("sawmill") == 0) return "sawmill";
  if (s.max_villagers < 2) return "tavern";
  std::string_view best = "sawmill";
  double best_total = INF;
  for (const char* id : {"forge", "walls", "sawmill", "chapel"}) {
    if (!can_build(s, id)) continue;
    if (s.level(id) == 0) return id;
    double total = 0;
    for (double a : building_cost(id, s.level(id), s)) total += a;
    if (total < best_total) best_total = total, best = id;
  }
  return best;
}

// The player's choices, made once a second: jobs for what the next goal lacks,
// then the wished-for purchase and the hire.
void play(GameState& s) {
  const std::string_view want = wish(s);
  const Amounts cost = building_cost(want, s.level(want), s);
  // Aldric fights for gold, and cuts wood while he is alone and wood is what is short.
  const bool wood_short = !covers(s.resources[WOOD], cost[WOOD]);
  work_as(s, 0,
          s.villagers.size() < 2 && wood_short && covers(s.resources[GOLD], cost[GOLD]) ? "woodcutter"
                                                                                        : "fighter");
  // The second villager makes the first material the wish lacks (bars from ore).
  if (s.villagers.size() > 1) {
    std::string_view job = "woodcutter";
    for (int r : {WOOD, ORE, HERBS, BARS}) {
      if (covers(s.resources[r], cost[r])) continue;
      if (r == WOOD) job = "woodcutter";
      if (r == ORE) job = "miner";
      if (r == HERBS) job = "herbalist";
      if (r == BARS) job = s.resources[ORE] >= 2 ? "smith" : "miner";
      break;
    }
    if (job_unlocked(s, job)) work_as(s, 1, job);
  }
  buy_building(s, want);
  if (s.villagers.size() < 2 && s.max_villagers >= 2) hire(s, "artisan", "Bryn", {"tinkerer"}, "f", 1);
}

// The end state in a canonical form: what the rules decide, nothing the clock does.
Json dump(const GameState& s) {
  auto round6 = [](double x) { return std::round(x * 1e6) / 1e6; };
  Json d = Json::object();
  Json res = Json::object();
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
    res[std::string(Defs::RESOURCES[r])] = round6(s.resources[r]);
  d["resources"] = res;
  Json made = Json::object();
  for (const auto& r : Defs::RESOURCES) made[std::string(r)] = round6(Js::num(s.lifetime, r));
  d["made"] = made;
  Json levels = Json::object();
  for (int b = 0; b < Defs::BUILDING_COUNT; ++b) levels[std::string(Defs::BUILDINGS[b].id)] = s.buildings[b];
  d["buildings"] = levels;
  d["max_villagers"] = s.max_villagers;
  d["unlocked"] = Js::whole(s.lifetime, "unlocked");
  d["actions"] = Js::whole(s.lifetime, "actions");
  d["taps"] = Js::whole(s.lifetime, "taps");
  d["builds"] = Js::whole(s.lifetime, "builds");
  d["meals_eaten"] = round6(Js::num(s.lifetime, "meals_eaten"));
  d["gems"] = s.gems;
  d["gem_fights"] = s.gem_fights;
  d["run_max_gold"] = round6(s.run_max_gold);
  d["codex"] = s.codex.size();
  d["chronicle"] = Js::whole(s.lifetime, "chron_n");
  Json crew = Json::array();
  for (const auto& v : s.villagers) {
    Json skills = Json::object();
    for (int k = 0; k < Defs::SKILL_COUNT; ++k)
      if (v.xp[k] > 0)
        skills[std::string(Defs::SKILLS[k])] = {{"xp", round6(v.xp[k])}, {"level", level_in(v, k)}};
    crew.push_back({{"name", v.name},
                    {"job", v.job},
                    {"actions", v.actions},
                    {"tier", v.tier},
                    {"progress", round6(v.progress)},
                    {"skills", skills}});
  }
  d["villagers"] = crew;
  return d;
}

TEST(SimScenario, FirstHourMatchesTheGoldenDump) {
  FixedEnv fixed;
  ScopedEnv scoped(fixed);
  GameState s;
  for (int t = 0; t < TICKS; ++t) {
    if (t % 10 == 0) {
      play(s);
      tap(s, 0);
    }
    tick(s, 0.1);
  }

  // The hour gets the village at least as far as its first bars.
  EXPECT_GT(Js::num(s.lifetime, "bars"), 0.0);
  EXPECT_TRUE(job_unlocked(s, "smith"));
  EXPECT_EQ(s.villagers.size(), 2u);

  const Json got = dump(s);
  const std::string path = std::string(TARROWEN_SOURCE_DIR) + "/tests/sim_golden/first_hour.json";
  if (const char* update = std::getenv("TARROWEN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path) << got.dump(2) << "\n";
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << "missing golden dump " << path;
  std::stringstream text;
  text << in.rdbuf();
  const Json want = Js::parse_bounded(text.str());
  ASSERT_FALSE(want.is_discarded()) << "golden dump is not JSON";
  EXPECT_EQ(got, want) << "differences (golden -> now):\n" << Json::diff(want, got).dump(2);
}

}  // namespace
}  // namespace tarrowen
