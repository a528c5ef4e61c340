#pragma once
// Twenty achievements for milestones of the whole game. Each one earned pays a
// little Amber and adds 1% production for good; five also unlock a trophy that
// the player can switch off and on. The table, the measures, the awarding with
// its chronicle line and one-time back-pay, and the questions the screens ask.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/achievement_ids.hpp"
#include "core/simulation/rates.hpp"

namespace tarrowen {

struct GameState;
struct VillagerRecord;

namespace Achievements {

/// Production added by each earned achievement: the very constant the production
/// multiplier uses, under this module's name.
inline constexpr const double& BONUS_PER = Simulation::ACHIEVEMENT_BONUS;
/// Version of the one-time back-pay; lifetime "rewards_v" below it means unpaid.
inline constexpr int64_t REWARDS_V = 1;
/// Skill level of the Master rank (the master_title trophy's threshold).
inline constexpr int MASTER_LEVEL = 60;

/// One achievement: met when its measured value reaches `need`. `desc` may hold
/// "{g}", the current age's word for gold. `trophy` is "" for none.
struct AchievementRow {
  std::string_view id;
  std::string name;
  std::string desc;
  double need = 0.0;
  int amber = 0;
  std::string_view trophy;

  bool operator==(const AchievementRow&) const = default;
};

/// A trophy: a visible mark on the village, earned by achievement `from`.
struct TrophyRow {
  std::string_view id;
  std::string_view name;
  std::string_view desc;
  std::string_view from;
};

/// The twenty rows in display order, which is also the awarding order and the
/// tie-break of closest. Built from IDS and the age table at start-up: not to be
/// read from another file's static initialiser.
extern const std::array<AchievementRow, IDS.size()> LIST;

/// The five trophies in their order.
inline constexpr std::array<TrophyRow, 5> TROPHIES = {{
    {.id = "banner",
     .name = "Village banner",
     .desc = "A banner flies over your village",
     .from = "full_house"},
    {.id = "builder_flag",
     .name = "Builder's flag",
     .desc = "A builder's flag flies on your village lawn",
     .from = "architect"},
    {.id = "gold_name",
     .name = "Golden name",
     .desc = "Your village's name shines in gold",
     .from = "treasury"},
    {.id = "master_title",
     .name = "Master's title",
     .desc = "Villagers at Master rank are called \"the Master\"",
     .from = "master"},
    {.id = "star_lanterns",
     .name = "Star lanterns",
     .desc = "Lanterns light your village at night",
     .from = "age_9"},
}};

/// The row of an id, or nullptr.
const AchievementRow* find(std::string_view id);
/// The trophy of an id, or nullptr.
const TrophyRow* find_trophy(std::string_view id);

/// The measured value of an achievement; 0 for an id not in the table.
double value(const GameState& s, std::string_view id);
/// The achievement has been earned.
bool is_done(const GameState& s, std::string_view id);
/// Awards every newly met row (stamped with the environment's unix second, its
/// Amber paid), writes their chronicle line(s) and returns them in table order.
/// Runs the one-time back-pay first.
std::vector<AchievementRow> check(GameState& s);
/// Pays, once per game, the Amber of rows earned before rewards existed; 0 once done.
int64_t pay_earlier(GameState& s);
/// The row's description with "{g}" replaced by the current age's word for gold.
std::string describe(const GameState& s, const AchievementRow& a);
/// Achievements earned.
int64_t done_count(const GameState& s);
/// The production factor of the achievements earned: 1 + 0.01 per achievement.
double bonus(const GameState& s);
/// The Amber of all rows together (60).
int amber_total();
/// The reward in words: "2 Amber, +1% production, Village banner".
std::string reward_text(const AchievementRow& a);
/// How far a row is, 0..1.
double progress(const GameState& s, const AchievementRow& a);
/// The row is hidden for now (the colony rows before the last age).
bool is_secret(const GameState& s, const AchievementRow& a);
/// A row's name or description with parts not yet reached shown as "???".
std::string masked(const GameState& s, const AchievementRow& a, std::string_view text);
/// Up to n unearned, visible rows, nearest to completion first, ties in table order.
std::vector<AchievementRow> closest(const GameState& s, int n);
/// The trophy shows: its achievement is earned and the player has not switched it off.
bool trophy_on(const GameState& s, std::string_view id);
/// Switches a trophy in settings "trophies". The caller saves.
void set_trophy(GameState& s, std::string_view id, bool on);
/// The title after a villager's name given the class label: "the Master Knight"
/// with the master_title trophy on and a skill at Master rank, else "the Knight".
std::string villager_title(const GameState& s, const VillagerRecord& v, std::string_view cls);

}  // namespace Achievements
}  // namespace tarrowen
