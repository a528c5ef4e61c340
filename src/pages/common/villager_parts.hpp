#pragma once
// The words and numbers of the villager sheet and the skills view, apart from
// their widgets: number forms, skill names and products, the factors of a
// villager's speed, the tier line, the order of specialty offers, the skills
// a villager has tried and the way to the next level.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "core/defs.hpp"
#include "core/specialties.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

struct GameState;
struct VillagerRecord;

namespace VillagerParts {

/// A multiplier rounded to hundredths, shortest form with at least one decimal ("1.5", "1.38", "0.9").
QString factor(double v);
/// A percentage rounded to tenths, written with one decimal ("2.5", "10.0").
QString tenths(double v);
/// The skill id with a capital first letter, the same in every age ("Woodcutting").
QString skill_name(std::string_view skill);
/// The resource that stands for a skill: the first output of the first job that
/// trains it and makes anything; "gold" when there is none.
std::string product_of(std::string_view skill);

/// One text per factor of `v`'s speed in `skill` at `level`: class, traits, tier and
/// perks (when not 1), the picked specialties, the level, the buildings and the meals.
QStringList speed_parts(const GameState& s, const VillagerRecord& v, std::string_view skill, int level);
/// The line under the tier: the tier's bonus, then how the villager rose or may rise.
QString tier_line(const VillagerRecord& v);
/// The villager's open specialty choices: the one in its job's skill first, then in skill order.
std::vector<Simulation::SpecOffer> spec_order(const VillagerRecord& v);
/// The class's strengths as chips: "Combat x1.5", "All skills x1.1".
std::vector<Kit::ChipItem> class_chips(std::string_view cls);
/// Skill indices with xp above 0, most xp first (ties in table order).
std::vector<int> tried_skills(const VillagerRecord& v);
/// The best level in skill index `k` over every villager.
int village_best(const GameState& s, int k);
/// What the sheet's changing sections show: the job, the levels of its skills, every building level.
QString rebuild_key(const GameState& s, const VillagerRecord& v);
/// "Waiting for 2 Ore." while one action's own inputs are short, else what one action
/// takes and makes "every %.1fs".
QString work_status(const GameState& s, const VillagerRecord& v, const Defs::JobRow& job, double duration);
/// "1,234 jobs done" ("1 job done"), with the Lucky countdown to the next double payout.
QString done_line(const VillagerRecord& v);
/// The body of the sheet's "Skills and ranks" help: the speed per level and every rank with its level.
QString skills_info();

/// Where a total xp stands inside its level.
struct XpStep {
  int level = 0;
  double have = 0.0;      ///< xp gained inside the level
  double need = 0.0;      ///< xp the level takes (at least 1)
  double fraction = 0.0;  ///< have / need, 0..1
};
XpStep xp_step(double xp);

/// The let-go sheet's words on the skills that leave: the best skill, or none learned.
QString skills_part(const VillagerRecord& v);
/// The let-go sheet's words on Elder's wisdom; "" when no legacy would be kept.
QString legacy_part(const GameState& s, const VillagerRecord& v);

}  // namespace VillagerParts
}  // namespace tarrowen
