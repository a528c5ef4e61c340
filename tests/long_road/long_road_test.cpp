// The long road: a new game scripted through all ten ages and three colonies.
// At every stop a script sets the run's gold, the buildings and the charter
// totals, makes a reset and then advances; each step is checked as it happens,
// and the whole road (every step and the final saved form) is compared with a
// checked-in dump. Set TARROWEN_UPDATE_GOLDEN=1 to rewrite the dump after an
// intended change of the rules, and review its diff.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/achievements.hpp"
#include "core/chronicle.hpp"
#include "core/codex.hpp"
#include "core/defs.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/perks.hpp"
#include "core/prestige.hpp"
#include "core/xp.hpp"
#include "support/fake_env.hpp"

namespace tarrowen {
namespace {

// A clock that the script moves on by an hour per stop, and fixed draws.
using RoadEnv = testing::FakeEnv;

const std::string GOLDEN = std::string(TARROWEN_SOURCE_DIR) + "/tests/long_road/long_road.golden.json";

// Crowns the script's runs earn above each ticket, so a reset or advance always pays something.
constexpr int64_t EXTRA = 2;

class LongRoad {
 public:
  LongRoad(GameState& s, RoadEnv& clock) : s_(s), clock_(clock) {}

  Json steps = Json::array();

  // One stop: a half run reset for crowns, then a run that meets the whole ticket, then the advance.
  void stop() {
    const std::string goal = Prestige::next_goal(s_);
    const int64_t target = Prestige::crowns_needed(s_) + EXTRA;
    const int64_t half = s_.prestige_claimed + std::max<int64_t>(1, (target - s_.prestige_claimed) / 2);

    run_gold(half);
    const int64_t claimed_before = s_.prestige_claimed;
    const int64_t gained = Prestige::do_prestige(s_);
    EXPECT_EQ(gained, half - claimed_before) << goal;
    EXPECT_FALSE(Prestige::can_prestige(s_));
    record("reset", gained);

    meet_ticket();
    run_gold(target);
    EXPECT_TRUE(Prestige::charter_done(s_)) << goal;
    EXPECT_TRUE(Prestige::missing_buildings(s_).empty()) << goal;
    EXPECT_TRUE(Prestige::crowns_in_reach(s_)) << goal;
    EXPECT_TRUE(Prestige::reset_is_wasted(s_)) << goal;
    ASSERT_TRUE(Prestige::can_advance(s_)) << goal;
    record("ready", Prestige::pending_gain(s_));

    const int64_t pending = Prestige::pending_gain(s_);
    const bool colony = Prestige::is_last_age(s_);
    ASSERT_TRUE(Prestige::advance(s_)) << goal;
    // What the Ages page does after an advance: the chronicle line of the new age or colony.
    Chronicle::add(s_, colony ? "colony" : "era", Json{{"e", goal}});
    EXPECT_EQ(s_.prestige_currency, target) << goal;
    EXPECT_EQ(s_.prestige_claimed, target) << goal;
    EXPECT_EQ(s_.run_max_gold, 0.0);
    EXPECT_FALSE(Prestige::can_advance(s_)) << "the next ticket is not met at once after " << goal;
    record("advance", pending, goal);
  }

 private:
  GameState& s_;
  RoadEnv& clock_;

  // Sets the run's gold to what is worth `crowns` in total, and counts it in lifetime gold.
  void run_gold(int64_t crowns) {
    const double gold = Prestige::gold_for_worth(static_cast<double>(crowns), Prestige::colony_factor(s_));
    lifetime_add("gold", gold - s_.run_max_gold);
    s_.run_max_gold = gold;
  }

  void lifetime_add(std::string_view key, double amount) {
    Js::slot(s_.lifetime, key) = Js::num(s_.lifetime, key) + amount;
  }

  void set_level(int i, int64_t level) {
    int64_t& lv = s_.buildings[static_cast<size_t>(i)];
    if (level > lv) lifetime_add("builds", static_cast<double>(level - lv));
    lv = std::max(lv, level);
  }

  // Buildings, charter goals, a page of the codex, some taps and every perk that waits.
  void meet_ticket() {
    static const char* kNames[] = {"Bryn", "Cora", "Dain", "Elsa", "Finn", "Greta", "Hale"};
    static const char* kClasses[] = {"ranger", "mage", "artisan", "bard"};
    for (size_t i = 0; i < Defs::BUILDINGS.size(); ++i)
      if (Defs::BUILDINGS[i].age <= s_.age) set_level(static_cast<int>(i), 1);
    const Json base = Js::object(s_.lifetime, "age_base");
    for (const Defs::CharterRow& row : Defs::AGE_CHARTER[static_cast<size_t>(std::min(s_.age, 9))]) {
      switch (row.kind) {
        case Defs::GoalKind::Made:
          lifetime_add(row.id,
                       static_cast<double>(row.n) - (Js::num(s_.lifetime, row.id) - Js::num(base, row.id)));
          break;
        case Defs::GoalKind::Villagers:
          while (static_cast<int64_t>(s_.villagers.size()) < row.n) {
            const size_t k = s_.villagers.size() - 1;
            VillagerRecord v = new_villager(kNames[k % 7], kClasses[k % 4]);
            v.job = "woodcutter";
            s_.villagers.push_back(v);
            s_.max_villagers = std::max<int64_t>(s_.max_villagers, static_cast<int64_t>(s_.villagers.size()));
          }
          break;
        case Defs::GoalKind::Skill:
          *s_.villagers[0].xp_ptr("combat") =
              std::max(s_.villagers[0].xp_in("combat"), Simulation::xp_at(static_cast<int>(row.n)));
          break;
        case Defs::GoalKind::Level:
          set_level(Defs::building_index(row.id), row.n);
          break;
        case Defs::GoalKind::Levels:
          for (int i = 0; i < row.count; ++i) set_level(i, row.n);
          break;
      }
    }
    for (std::string_view r : Defs::RESOURCES) Codex::discover(s_, r);
    lifetime_add("taps", 150);
    while (Perks::pending_tier(s_) >= 0) Perks::choose(s_, Perks::pending_tier(s_), 0);
  }

  void record(const char* action, int64_t crowns, const std::string& goal = "") {
    const auto earned = Achievements::check(s_);
    Json ids = Json::array();
    for (const auto& a : earned) ids.push_back(a.id);
    Json charter = Json::array();
    for (const auto& g : Prestige::charter(s_)) charter.push_back(Json::array({g.text, g.have, g.need}));
    Json step = {{"action", action},
                 {"crowns", crowns},
                 {"age", std::string(Eras::current(s_).name)},
                 {"colonies", s_.colonies},
                 {"held", s_.prestige_currency},
                 {"claimed", s_.prestige_claimed},
                 {"ticket", Prestige::crowns_needed(s_)},
                 {"next_goal", Prestige::next_goal(s_)},
                 {"crowns_text", Prestige::crowns_text(s_)},
                 {"charter", charter},
                 {"missing", Prestige::missing_buildings(s_)},
                 {"amber", s_.gems},
                 {"earned", ids},
                 {"achievements", Achievements::done_count(s_)},
                 {"multiplier", Prestige::multiplier(s_)}};
    if (!goal.empty()) step["reached"] = goal;
    steps.push_back(step);
    clock_.now += 3600;
  }
};

// The saved form with the chronicle's flavour texts left out (only kind and age
// are rules); everything else exactly as saved.
Json final_dump(const GameState& s) {
  Json d = s.to_dict();
  Json kinds = Json::array();
  for (const Json& e : s.chronicle) kinds.push_back(Js::text(e, "e") + "@" + Js::text(e, "era"));
  d["chronicle"] = kinds;
  return d;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LongRoad, FromTheStoneAgeToTheThirdColony) {
  RoadEnv road_env{1'750'000'000.0, 0.0};
  ScopedEnv scoped(road_env);
  GameState s;
  LongRoad road(s, road_env);

  struct Expect {
    const char* reached;   // the age or colony the stop ends in
    int64_t ticket_after;  // the next ticket
    size_t charter_lines;  // goals of the new age
  };
  const Expect stops[] = {
      {"Bronze Age", 6, 3},        {"Classical Age", 15, 3},   {"Medieval Age", 30, 3},
      {"Renaissance", 60, 3},      {"Industrial Age", 500, 3}, {"Modern Age", 2200, 3},
      {"Digital Age", 6000, 3},    {"Cyber Age", 25000, 3},    {"Stellar Age", 35000, 0},
      {"Kepler's Rest", 45500, 0}, {"Vega Hearth", 59200, 0},  {"Tau Landing", 76900, 0},
  };
  for (const Expect& e : stops) {
    road.stop();
    if (::testing::Test::HasFatalFailure()) return;
    const Json& last = road.steps.back();
    EXPECT_EQ(last["reached"], e.reached);
    EXPECT_EQ(last["ticket"], e.ticket_after) << e.reached;
    EXPECT_EQ(last["charter"].size(), e.charter_lines) << e.reached;
  }

  // The road's end: the last age, three colonies, one automaton, the ages' achievements.
  EXPECT_EQ(s.age, 9);
  EXPECT_EQ(s.colonies, 3);
  EXPECT_EQ(Prestige::next_goal(s), "Lyra Fields");
  EXPECT_EQ(std::count_if(s.villagers.begin(), s.villagers.end(), [](const auto& v) { return v.automaton; }),
            1);
  for (const char* id : {"first_hire", "full_house", "builder", "architect", "busy_hands", "full_coffers",
                         "treasury", "master", "first_page", "know_it_all", "crowned", "age_1", "age_3",
                         "age_5", "age_7", "age_9", "founder"})
    EXPECT_TRUE(Achievements::is_done(s, id)) << id;
  for (const char* id : {"legend", "monument", "star_network"})
    EXPECT_FALSE(Achievements::is_done(s, id)) << id;
  EXPECT_TRUE(Achievements::trophy_on(s, "star_lanterns"));

  const Json dump = {{"steps", road.steps}, {"final", final_dump(s)}};
  const std::string text = dump.dump(1) + "\n";
  if (const char* update = std::getenv("TARROWEN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(GOLDEN, std::ios::binary) << text;
    GTEST_SKIP() << "rewrote " << GOLDEN;
  }
  const std::string want = read_file(GOLDEN);
  if (text != want) {
    const std::string actual = std::string(TARROWEN_BINARY_DIR) + "/long_road.actual.json";
    std::ofstream(actual, std::ios::binary) << text;
    // Name the first line that differs, for a quick look; the files hold the rest.
    std::istringstream a(text), b(want);
    std::string la, lb;
    int line = 1;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
    FAIL() << "the road differs from " << GOLDEN << " at line " << line << ":\n  golden: " << lb
           << "\n  actual: " << la << "\nwhole dump: " << actual;
  }
}

}  // namespace
}  // namespace tarrowen
