#pragma once
// The game's fixed rules: resources, skills, jobs, classes, buildings, unlock
// rules, the charter of each age and the balance constants. Table order is a
// rule: it is the display order, the iteration order and the tie-break order.
// Player-facing names never come from here but from the age's labels (Eras).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarrowen::Defs {

inline constexpr int RESOURCE_COUNT = 9;
inline constexpr int SKILL_COUNT = 9;
inline constexpr int JOB_COUNT = 9;
inline constexpr int CLASS_COUNT = 5;
inline constexpr int BUILDING_COUNT = 12;
inline constexpr int AGE_COUNT = 10;

/// The nine resources, in table order. Amber is not a resource (GameState::gems).
inline constexpr std::array<std::string_view, RESOURCE_COUNT> RESOURCES = {
    "gold", "wood", "ore", "fish", "herbs", "bars", "potions", "grain", "meals"};

/// The nine skills, in table order; each belongs to exactly one job.
inline constexpr std::array<std::string_view, SKILL_COUNT> SKILLS = {
    "woodcutting", "mining", "fishing", "herblore", "smithing", "alchemy", "combat", "farming", "cooking"};

/// Units of one resource (costs, inputs, outputs).
struct ResAmount {
  std::string_view res;
  double amount;
};

/// An optional supply: paid per action only while `amount` is spare; multiplies the output by `mult`.
struct Supply {
  std::string_view res;
  double amount;
  double mult;
};

/// One job: the skill it trains, what it pays and makes per action, its length and xp.
struct JobRow {
  std::string_view id;
  std::string_view skill;
  std::span<const ResAmount> inputs;
  std::span<const Supply> optional;
  std::span<const ResAmount> outputs;
  double seconds;
  double xp;

  /// A job with inputs is a crafting job; the others gather.
  constexpr bool crafting() const { return !inputs.empty(); }
};

namespace detail {
inline constexpr ResAmount OUT_WOOD[] = {{"wood", 1}};
inline constexpr ResAmount OUT_ORE[] = {{"ore", 1}};
inline constexpr ResAmount OUT_FISH[] = {{"fish", 1}};
inline constexpr ResAmount OUT_HERBS[] = {{"herbs", 1}};
inline constexpr ResAmount IN_SMITH[] = {{"ore", 2}};
inline constexpr ResAmount OUT_BARS[] = {{"bars", 1}};
inline constexpr ResAmount IN_ALCHEMIST[] = {{"herbs", 2}};
inline constexpr ResAmount OUT_POTIONS[] = {{"potions", 1}};
inline constexpr ResAmount OUT_GRAIN[] = {{"grain", 4}};
inline constexpr ResAmount IN_COOK[] = {{"fish", 1}};
inline constexpr Supply OPT_COOK[] = {{"grain", 1, 2.0}};
inline constexpr ResAmount OUT_MEALS[] = {{"meals", 1}};
inline constexpr Supply OPT_FIGHTER[] = {{"potions", 1, 2.0}, {"meals", 1, 2.0}};
inline constexpr ResAmount OUT_GOLD[] = {{"gold", 5}};
}  // namespace detail

/// The nine jobs in table order (the order also gives each job its unlock bit).
// clang-format off
inline constexpr std::array<JobRow, JOB_COUNT> JOBS = {{
    {.id = "woodcutter", .skill = "woodcutting", .inputs = {}, .optional = {}, .outputs = detail::OUT_WOOD, .seconds = 3.0, .xp = 10},
    {.id = "miner", .skill = "mining", .inputs = {}, .optional = {}, .outputs = detail::OUT_ORE, .seconds = 3.0, .xp = 10},
    {.id = "fisher", .skill = "fishing", .inputs = {}, .optional = {}, .outputs = detail::OUT_FISH, .seconds = 3.0, .xp = 10},
    {.id = "herbalist", .skill = "herblore", .inputs = {}, .optional = {}, .outputs = detail::OUT_HERBS, .seconds = 3.0, .xp = 10},
    {.id = "smith", .skill = "smithing", .inputs = detail::IN_SMITH, .optional = {}, .outputs = detail::OUT_BARS, .seconds = 8.0, .xp = 20},
    {.id = "alchemist", .skill = "alchemy", .inputs = detail::IN_ALCHEMIST, .optional = {}, .outputs = detail::OUT_POTIONS, .seconds = 8.0, .xp = 20},
    {.id = "farmer", .skill = "farming", .inputs = {}, .optional = {}, .outputs = detail::OUT_GRAIN, .seconds = 12.0, .xp = 25},
    {.id = "cook", .skill = "cooking", .inputs = detail::IN_COOK, .optional = detail::OPT_COOK, .outputs = detail::OUT_MEALS, .seconds = 5.0, .xp = 15},
    {.id = "fighter", .skill = "combat", .inputs = {}, .optional = detail::OPT_FIGHTER, .outputs = detail::OUT_GOLD, .seconds = 5.0, .xp = 15},
}};
// clang-format on

/// A class's speed factor in one skill.
struct SkillFactor {
  std::string_view skill;
  double factor;
};

/// One villager class: listed factors, and the factor of every skill it does not list.
struct ClassRow {
  std::string_view id;
  std::span<const SkillFactor> factors;
  double default_factor;
};

namespace detail {
inline constexpr SkillFactor KNIGHT[] = {{"combat", 1.5}, {"mining", 1.2}};
inline constexpr SkillFactor RANGER[] = {
    {"woodcutting", 1.3}, {"fishing", 1.3}, {"farming", 1.3}, {"combat", 1.1}};
inline constexpr SkillFactor MAGE[] = {{"alchemy", 1.5}, {"herblore", 1.3}};
inline constexpr SkillFactor ARTISAN[] = {
    {"smithing", 1.5}, {"cooking", 1.5}, {"woodcutting", 1.2}, {"mining", 1.2}};
}  // namespace detail

/// The five classes in table order.
inline constexpr std::array<ClassRow, CLASS_COUNT> CLASSES = {{
    {.id = "knight", .factors = detail::KNIGHT, .default_factor = 1.0},
    {.id = "ranger", .factors = detail::RANGER, .default_factor = 1.0},
    {.id = "mage", .factors = detail::MAGE, .default_factor = 1.0},
    {.id = "artisan", .factors = detail::ARTISAN, .default_factor = 1.0},
    {.id = "bard", .factors = {}, .default_factor = 1.1},
}};

/// The drawing sex of each class's default figure, in CLASSES order.
inline constexpr std::array<std::string_view, CLASS_COUNT> CLASS_SEX = {"m", "f", "f", "m", "f"};

/// The three shapes of a building's effect.
enum class Effect { Speed, House, Cap };

/// One building: first-level cost, effect, first age and table prerequisite.
struct BuildingRow {
  std::string_view id;
  std::span<const ResAmount> cost;
  Effect effect;
  std::string_view skill;                  // Speed: the skill it speeds up
  double speed;                            // Speed: bonus per level
  std::span<const std::string_view> caps;  // Cap: the resources whose cap grows
  double mult;                             // Cap: cap factor per level
  int age;
  std::string_view requires_id;  // "" for none
};

namespace detail {
inline constexpr ResAmount C_SAWMILL[] = {{"gold", 10}, {"wood", 20}};
inline constexpr ResAmount C_FORGE[] = {{"gold", 15}, {"wood", 30}, {"ore", 20}};
inline constexpr ResAmount C_CHAPEL[] = {{"gold", 25}, {"wood", 25}, {"herbs", 10}, {"bars", 5}};
inline constexpr ResAmount C_TAVERN[] = {{"gold", 20}, {"wood", 10}};
inline constexpr ResAmount C_WALLS[] = {{"gold", 20}, {"wood", 30}, {"bars", 6}};
inline constexpr ResAmount C_DOCK[] = {{"gold", 15}, {"wood", 30}};
inline constexpr ResAmount C_FARMSTEAD[] = {{"gold", 15}, {"wood", 25}, {"grain", 10}};
inline constexpr ResAmount C_GRANARY[] = {{"gold", 20}, {"wood", 30}, {"grain", 20}};
inline constexpr ResAmount C_SMITHY[] = {{"gold", 25}, {"wood", 25}, {"ore", 30}};
inline constexpr ResAmount C_KITCHEN[] = {{"gold", 25}, {"wood", 25}, {"fish", 15}, {"grain", 15}};
inline constexpr ResAmount C_STOREHOUSE[] = {{"gold", 25}, {"wood", 40}, {"ore", 15}};
inline constexpr ResAmount C_LAB[] = {{"gold", 30}, {"wood", 25}, {"ore", 20}, {"bars", 8}, {"potions", 6}};
inline constexpr std::string_view CAP_GRANARY[] = {"fish", "grain", "meals"};
inline constexpr std::string_view CAP_STOREHOUSE[] = {"wood", "ore", "herbs", "bars", "potions"};
}  // namespace detail

/// The twelve buildings in table order; the tavern is the house.
// clang-format off
inline constexpr std::array<BuildingRow, BUILDING_COUNT> BUILDINGS = {{
    {.id = "sawmill", .cost = detail::C_SAWMILL, .effect = Effect::Speed, .skill = "woodcutting", .speed = 0.1, .caps = {}, .mult = 0, .age = 0, .requires_id = ""},
    {.id = "forge", .cost = detail::C_FORGE, .effect = Effect::Speed, .skill = "mining", .speed = 0.1, .caps = {}, .mult = 0, .age = 0, .requires_id = ""},
    {.id = "chapel", .cost = detail::C_CHAPEL, .effect = Effect::Speed, .skill = "herblore", .speed = 0.1, .caps = {}, .mult = 0, .age = 0, .requires_id = "sawmill"},
    {.id = "tavern", .cost = detail::C_TAVERN, .effect = Effect::House, .skill = "", .speed = 0, .caps = {}, .mult = 0, .age = 0, .requires_id = ""},
    {.id = "walls", .cost = detail::C_WALLS, .effect = Effect::Speed, .skill = "combat", .speed = 0.1, .caps = {}, .mult = 0, .age = 0, .requires_id = "forge"},
    {.id = "dock", .cost = detail::C_DOCK, .effect = Effect::Speed, .skill = "fishing", .speed = 0.1, .caps = {}, .mult = 0, .age = 1, .requires_id = "sawmill"},
    {.id = "farmstead", .cost = detail::C_FARMSTEAD, .effect = Effect::Speed, .skill = "farming", .speed = 0.1, .caps = {}, .mult = 0, .age = 1, .requires_id = "sawmill"},
    {.id = "granary", .cost = detail::C_GRANARY, .effect = Effect::Cap, .skill = "", .speed = 0, .caps = detail::CAP_GRANARY, .mult = 0.5, .age = 1, .requires_id = "farmstead"},
    {.id = "smithy", .cost = detail::C_SMITHY, .effect = Effect::Speed, .skill = "smithing", .speed = 0.1, .caps = {}, .mult = 0, .age = 2, .requires_id = "forge"},
    {.id = "kitchen", .cost = detail::C_KITCHEN, .effect = Effect::Speed, .skill = "cooking", .speed = 0.1, .caps = {}, .mult = 0, .age = 2, .requires_id = "farmstead"},
    {.id = "storehouse", .cost = detail::C_STOREHOUSE, .effect = Effect::Cap, .skill = "", .speed = 0, .caps = detail::CAP_STOREHOUSE, .mult = 0.5, .age = 2, .requires_id = "sawmill"},
    {.id = "lab", .cost = detail::C_LAB, .effect = Effect::Speed, .skill = "alchemy", .speed = 0.1, .caps = {}, .mult = 0, .age = 3, .requires_id = "chapel"},
}};
// clang-format on

/// The staged unlock rules are in force.
inline constexpr bool PROGRESSIVE_UNLOCKS = true;

/// A prerequisite that replaces the table's own under the staged rules.
struct Requirement {
  std::string_view building;
  std::string_view requires_id;
};
inline constexpr std::array<Requirement, 3> PROGRESSIVE_REQUIRES = {{
    {"forge", "sawmill"},
    {"chapel", "forge"},
    {"farmstead", "dock"},
}};

/// The kinds of charter goal.
enum class GoalKind { Made, Villagers, Skill, Level, Levels };

/// One charter goal: make `n` of `id`, have `n` villagers, a skill at level `n`,
/// building `id` at level `n`, or `count` buildings at level `n` or more.
struct CharterRow {
  GoalKind kind;
  std::string_view id;
  int64_t n;
  int count;
};

namespace detail {
inline constexpr CharterRow CH1[] = {
    {GoalKind::Made, "fish", 50, 0}, {GoalKind::Villagers, "", 3, 0}, {GoalKind::Skill, "", 15, 0}};
inline constexpr CharterRow CH2[] = {
    {GoalKind::Level, "dock", 3, 0}, {GoalKind::Made, "grain", 150, 0}, {GoalKind::Skill, "", 20, 0}};
inline constexpr CharterRow CH3[] = {
    {GoalKind::Level, "lab", 1, 0}, {GoalKind::Made, "bars", 100'000, 0}, {GoalKind::Villagers, "", 5, 0}};
inline constexpr CharterRow CH4[] = {
    {GoalKind::Levels, "", 25, 6}, {GoalKind::Skill, "", 30, 0}, {GoalKind::Made, "potions", 300'000, 0}};
inline constexpr CharterRow CH5[] = {{GoalKind::Levels, "", 50, 8},
                                     {GoalKind::Made, "grain", 100'000'000, 0},
                                     {GoalKind::Villagers, "", 7, 0}};
inline constexpr CharterRow CH6[] = {
    {GoalKind::Levels, "", 75, 9}, {GoalKind::Made, "meals", 1'000'000'000, 0}, {GoalKind::Skill, "", 50, 0}};
inline constexpr CharterRow CH7[] = {
    {GoalKind::Levels, "", 85, 10}, {GoalKind::Skill, "", 55, 0}, {GoalKind::Made, "fish", 8'000'000'000, 0}};
inline constexpr CharterRow CH8[] = {{GoalKind::Levels, "", 100, 10},
                                     {GoalKind::Skill, "", 75, 0},
                                     {GoalKind::Made, "meals", 200'000'000'000, 0}};
}  // namespace detail

/// The goals that must be met to advance from each age (index clamped to 9).
inline constexpr std::array<std::span<const CharterRow>, AGE_COUNT> AGE_CHARTER = {
    std::span<const CharterRow>{},
    detail::CH1,
    detail::CH2,
    detail::CH3,
    detail::CH4,
    detail::CH5,
    detail::CH6,
    detail::CH7,
    detail::CH8,
    std::span<const CharterRow>{}};

/// What opens a job: its age, some building bought, some resource made, a building standing.
struct JobUnlock {
  std::string_view job;
  int age;
  bool built;
  std::string_view made;      // "" for none
  std::string_view building;  // "" for none
};

/// Job unlock conditions, in the order the next unlock is looked for.
// clang-format off
inline constexpr std::array<JobUnlock, JOB_COUNT> JOB_UNLOCKS = {{
    {.job = "fighter", .age = 0, .built = false, .made = "", .building = ""},
    {.job = "woodcutter", .age = 0, .built = false, .made = "", .building = ""},
    {.job = "miner", .age = 0, .built = true, .made = "", .building = ""},
    {.job = "smith", .age = 0, .built = false, .made = "ore", .building = ""},
    {.job = "herbalist", .age = 0, .built = false, .made = "bars", .building = ""},
    {.job = "fisher", .age = 1, .built = false, .made = "", .building = ""},
    {.job = "alchemist", .age = 1, .built = false, .made = "", .building = "chapel"},
    {.job = "farmer", .age = 1, .built = false, .made = "fish", .building = ""},
    {.job = "cook", .age = 1, .built = false, .made = "grain", .building = ""},
}};
// clang-format on

// Balance constants.
inline constexpr double COST_GROWTH = 1.15;
inline constexpr int HOUSE_AGES = 7;
inline constexpr double HOUSE_FOOD = 10.0;
inline constexpr double HOUSE_FOOD_GROWTH = 3.0;
inline constexpr double BASE_CAP = 400.0;
inline constexpr double CAP_COSTS = 25.0;
inline constexpr double WELL_FED_SPEED = 0.1;
inline constexpr double MEAL_RATE = 1.0 / 120.0;
inline constexpr double MEAL_RESERVE_SECONDS = 120.0;
inline constexpr int64_t GEM_FIGHTS = 3000;
inline constexpr int GEM_FIGHT_DAILY_CAP = 3;
inline constexpr int GEM_ERA = 5;
inline constexpr int GEM_MILESTONE = 1;
inline constexpr double TAP_SECONDS = 0.5;
inline constexpr double HIRE_BASE = 50.0;
inline constexpr double HIRE_GROWTH = 3.2;

// Lookups by id: the table position, or -1 when the table has no such id.
template <typename Table, typename Key>
constexpr int find_index(const Table& table, std::string_view id, Key key) {
  for (int i = 0; i < static_cast<int>(table.size()); ++i)
    if (key(table[i]) == id) return i;
  return -1;
}
constexpr int resource_index(std::string_view id) {
  return find_index(RESOURCES, id, [](std::string_view s) { return s; });
}
constexpr int skill_index(std::string_view id) {
  return find_index(SKILLS, id, [](std::string_view s) { return s; });
}
constexpr int job_index(std::string_view id) {
  return find_index(JOBS, id, [](const JobRow& r) { return r.id; });
}
constexpr int class_index(std::string_view id) {
  return find_index(CLASSES, id, [](const ClassRow& r) { return r.id; });
}
constexpr int building_index(std::string_view id) {
  return find_index(BUILDINGS, id, [](const BuildingRow& r) { return r.id; });
}

/// The job row of an id, or nullptr.
constexpr const JobRow* job(std::string_view id) {
  int i = job_index(id);
  return i < 0 ? nullptr : &JOBS[i];
}
/// The building row of an id, or nullptr.
constexpr const BuildingRow* building(std::string_view id) {
  int i = building_index(id);
  return i < 0 ? nullptr : &BUILDINGS[i];
}
/// The job that trains a skill ("" for none).
constexpr std::string_view job_of_skill(std::string_view skill) {
  for (const auto& j : JOBS)
    if (j.skill == skill) return j.id;
  return "";
}
/// A crafted material: some job with inputs makes it (bars, potions, meals); the rest are raw.
constexpr bool crafted(std::string_view res) {
  for (const auto& j : JOBS)
    if (j.crafting())
      for (const auto& o : j.outputs)
        if (o.res == res) return true;
  return false;
}
/// A class's speed factor in a skill: its listed factor, else its default (1.0 for an unknown class).
constexpr double class_factor(std::string_view cls, std::string_view skill) {
  int c = class_index(cls);
  if (c < 0) return 1.0;
  for (const auto& f : CLASSES[c].factors)
    if (f.skill == skill) return f.factor;
  return CLASSES[c].default_factor;
}
/// The drawing sex of a class ("f" for an unknown class, like the bard).
constexpr std::string_view class_sex(std::string_view cls) {
  int c = class_index(cls);
  return c < 0 ? CLASS_SEX[4] : CLASS_SEX[c];
}
/// The prerequisite of a building under the rules in force ("" for none).
constexpr std::string_view requires_of(std::string_view building_id) {
  if (PROGRESSIVE_UNLOCKS)
    for (const auto& r : PROGRESSIVE_REQUIRES)
      if (r.building == building_id) return r.requires_id;
  const BuildingRow* b = building(building_id);
  return b ? b->requires_id : "";
}
/// The charter of an age index (clamped to the table).
constexpr std::span<const CharterRow> charter_of(int age) {
  return AGE_CHARTER[age < 0 ? 0 : (age >= AGE_COUNT ? AGE_COUNT - 1 : age)];
}

static_assert(JOBS.size() == 9 && BUILDINGS.size() == 12 && CLASSES.size() == 5);
static_assert(job_index("woodcutter") == 0 && job_index("fighter") == 8);
static_assert(resource_index("meals") == 8 && skill_index("cooking") == 8);
static_assert(crafted("bars") && crafted("potions") && crafted("meals") && !crafted("grain") &&
              !crafted("gold"));

}  // namespace tarrowen::Defs
