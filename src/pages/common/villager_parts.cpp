/*
 * Puts one villager's skills, tier, work and progress into short texts, chips and sorted lists.
 * Each function works from its arguments and the game's tables and changes neither the game state
 * nor the villager, so they can be called in any order. Levels are derived from stored xp through
 * Simulation::level_for_xp, and the wording for a job's needs and products comes from the Work
 * helpers. rebuild_key condenses part of the same data into a string that can be compared between
 * calls.
 */
#include "pages/common/villager_parts.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/perks.hpp"
#include "core/ranks.hpp"
#include "core/rules.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "core/traits.hpp"
#include "core/xp.hpp"
#include "pages/common/tiers.hpp"

namespace tarrowen::VillagerParts {

namespace {
QString q(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }
// Factors within this of 1 are rounding noise.
constexpr double NOISE = 1e-6;
}  // namespace

QString factor(double v) {
  // Two decimals with at most one trailing zero dropped: 1.25 stays, 1.20 becomes 1.2 and 1.00
  // becomes 1.0.
  QString t = QString::number(std::round(v * 100.0) / 100.0, 'f', 2);
  if (t.endsWith(QLatin1Char('0'))) t.chop(1);
  return t;
}

QString tenths(double v) { return QString::number(std::round(v * 10.0) / 10.0, 'f', 1); }

QString skill_name(std::string_view skill) {
  QString n = q(skill);
  if (!n.isEmpty()) n[0] = n[0].toUpper();
  return n;
}

// The first job in table order decides. A skill without a producing job, or an unknown one, falls
// back to gold.
std::string product_of(std::string_view skill) {
  for (const Defs::JobRow& j : Defs::JOBS)
    if (j.skill == skill && !j.outputs.empty()) return std::string(j.outputs[0].res);
  return "gold";
}

QStringList speed_parts(const GameState& s, const VillagerRecord& v, std::string_view skill, int level) {
  QStringList out;
  const std::pair<const char*, double> factors[] = {{"Class", Defs::class_factor(v.cls, skill)},
                                                    {"Traits", Traits::speed_mult(v, skill)},
                                                    {"Tier", Traits::tier_mult(v)},
                                                    {"Perks", Perks::skill_mult(s, skill)}};
  // A factor of 1 has no effect on speed and is left out; a tier factor of 1.2 reads "Tier x1.2".
  for (const auto& [name, f] : factors)
    if (std::abs(f - 1.0) > NOISE) out << QStringLiteral("%1 x%2").arg(QLatin1String(name), factor(f));
  for (int m = 0; m < int(Specialties::LEVELS.size()); ++m) {
    const auto pick = Specialties::pick(v, skill, m);
    if (pick && !pick->empty()) out << QString::fromStdString(Specialties::chip(s, *pick, skill));
  }
  if (level > 0) out << QStringLiteral("Level +%1%").arg(tenths(Simulation::LEVEL_SPEED * level * 100.0));
  // Building bonuses add up rather than multiply: three at 0.05 and one at 0.10 give 0.25, shown
  // as +25%. The counts in s.buildings follow the order of Defs::BUILDINGS.
  double build = 0.0;
  for (size_t b = 0; b < Defs::BUILDINGS.size(); ++b) {
    const Defs::BuildingRow& row = Defs::BUILDINGS[b];
    if (row.effect == Defs::Effect::Speed && row.skill == skill) build += row.speed * double(s.buildings[b]);
  }
  // Rounding comes before the test, so a bonus under half a percent is dropped instead of shown as
  // +0%.
  const long build_pc = std::lround(build * 100.0);
  if (build_pc > 0) out << QStringLiteral("Buildings +%1%").arg(build_pc);
  if (Simulation::well_fed(s))
    out << QStringLiteral("Well fed +%1%").arg(std::lround(Defs::WELL_FED_SPEED * 100.0));
  return out;
}

QString tier_line(const VillagerRecord& v) {
  // The percentage is rounded, not cut: 1.2 - 1.0 lands just under 0.2 in binary, and cutting
  // would show 19%.
  const int t = Traits::tier(v);
  QString line = t > 0 ? QStringLiteral("Works %1% faster than a Common villager.")
                             .arg(std::lround((Traits::TIER_SPEED[size_t(t)] - 1.0) * 100.0))
                       : QStringLiteral("No tier bonus yet.");
  // A villager who has risen gets this sentence at any tier. A Legendary one who never rose gets
  // neither, having no tier left to gain.
  if (v.risen)
    line += QStringLiteral(" Rose one tier by mastering a skill.");
  else if (t < Traits::LEGENDARY)
    line += QStringLiteral(" Master any skill (Lv %1) to rise one tier.").arg(Simulation::RISE_LEVEL);
  return line;
}

std::vector<Simulation::SpecOffer> spec_order(const VillagerRecord& v) {
  std::vector<Simulation::SpecOffer> offers = Simulation::spec_offers(v);
  const Defs::JobRow* job = v.job.empty() ? nullptr : Defs::job(v.job);
  const auto rank = [job](const Simulation::SpecOffer& o) {
    // Offers for the current job's skill come first, the rest in skill table order. Without a job
    // all share the first value, and the stable sort keeps offers of one skill in their given
    // order.
    return std::pair{job && o.skill == job->skill ? 0 : 1, Defs::skill_index(o.skill)};
  };
  std::stable_sort(
      offers.begin(), offers.end(),
      [&](const Simulation::SpecOffer& a, const Simulation::SpecOffer& b) { return rank(a) < rank(b); });
  return offers;
}

std::vector<Kit::ChipItem> class_chips(std::string_view cls) {
  std::vector<Kit::ChipItem> items;
  const int ci = Defs::class_index(cls);
  // An unknown class gives no chips at all.
  if (ci < 0) return items;
  const Defs::ClassRow& row = Defs::CLASSES[size_t(ci)];
  for (const auto& f : row.factors)
    items.emplace_back(QStringLiteral("%1 x%2").arg(skill_name(f.skill), factor(f.factor)));
  // The class's general factor goes last, and only when it differs from 1.
  if (row.default_factor != 1.0)
    items.emplace_back(QStringLiteral("All skills x%1").arg(factor(row.default_factor)));
  return items;
}

std::vector<int> tried_skills(const VillagerRecord& v) {
  std::vector<int> out;
  for (int k = 0; k < Defs::SKILL_COUNT; ++k)
    if (v.xp[size_t(k)] > 0.0) out.push_back(k);
  // Highest xp first; equal xp keeps the skill table's order.
  std::stable_sort(out.begin(), out.end(), [&v](int a, int b) { return v.xp[size_t(a)] > v.xp[size_t(b)]; });
  return out;
}

// Takes k as an index into the skills without checking it. A village without villagers gives 0.
int village_best(const GameState& s, int k) {
  int best = 0;
  for (const VillagerRecord& o : s.villagers)
    best = std::max(best, Simulation::level_for_xp(o.xp[size_t(k)]));
  return best;
}

// Holds levels rather than xp, so it stays the same while xp grows within a level. Skill 2 at
// level 5 with building counts 1 and 0 adds "|2:5#1,0," to the job id. Tier, perks and specialties
// are not part of it.
QString rebuild_key(const GameState& s, const VillagerRecord& v) {
  QString key = QString::fromStdString(v.job);
  for (int k = 0; k < Defs::SKILL_COUNT; ++k)
    if (v.xp[size_t(k)] > 0.0)
      key += QStringLiteral("|%1:%2").arg(k).arg(Simulation::level_for_xp(v.xp[size_t(k)]));
  key += QLatin1Char('#');
  for (const int64_t lvl : s.buildings) key += QString::number(lvl) + QLatin1Char(',');
  return key;
}

QString work_status(const GameState& s, const VillagerRecord& v, const Defs::JobRow& job, double duration) {
  // Missing inputs take precedence: the job's output and pace appear only when the stock covers
  // every input.
  const QString missing = Work::missing_text(s, Work::need_of(Simulation::inputs_of(v, job)));
  if (!missing.isEmpty()) return QStringLiteral("Waiting for %1.").arg(missing);
  return Work::io_text(s, job, QStringLiteral("every %1s").arg(Work::one_decimal(duration)));
}

QString done_line(const VillagerRecord& v) {
  QString line = QStringLiteral("%1 %2 done")
                     .arg(QString::fromStdString(Simulation::grouped(v.actions)),
                          v.actions == 1 ? QStringLiteral("job") : QStringLiteral("jobs"));
  const int lucky = Traits::lucky_every(v);
  // With a payout every 10 jobs, 23 done leaves 7. At 20 done it says 10, not 0, as the count
  // starts over.
  if (lucky > 0) line += QStringLiteral(", the next double payout in %1").arg(lucky - int(v.actions % lucky));
  return line;
}

QString skills_info() {
  // Rank titles and the speed per level are read from the tables, so this text follows changes to
  // them.
  QStringList ranks;
  for (const auto& [lvl, title] : Ranks::RANKS) ranks << QStringLiteral("%1 (%2)").arg(q(title)).arg(lvl);
  return QStringLiteral(
             "Every level in a skill makes that job %1% faster. Ranks by level: %2.\n\n"
             "The bar is the way to the next level.")
      .arg(tenths(Simulation::LEVEL_SPEED * 100.0), ranks.join(QStringLiteral(", ")));
}

XpStep xp_step(double xp) {
  XpStep st;
  st.level = Simulation::level_for_xp(xp);
  const double at = Simulation::xp_at(st.level);
  // If a level starts at 100 xp and the next at 250, then 160 xp gives have 60, need 150 and
  // fraction 0.4.
  st.have = std::max(0.0, xp - at);
  // The floor of 1 keeps the division below valid even if two levels start at the same xp.
  st.need = std::max(1.0, Simulation::xp_at(st.level + 1) - at);
  st.fraction = std::clamp(st.have / st.need, 0.0, 1.0);
  return st;
}

QString skills_part(const VillagerRecord& v) {
  int best = -1;
  // The strict comparison lets the earlier skill in the table win a tie.
  for (int k = 0; k < Defs::SKILL_COUNT; ++k)
    if (v.xp[size_t(k)] > 0.0 && (best < 0 || v.xp[size_t(k)] > v.xp[size_t(best)])) best = k;
  if (best < 0) return QStringLiteral("No skills learned yet.");
  return QStringLiteral("Their skills leave with them (best: Lv %1 %2).")
      .arg(Simulation::level_for_xp(v.xp[size_t(best)]))
      .arg(skill_name(Defs::SKILLS[size_t(best)]));
}

QString legacy_part(const GameState& s, const VillagerRecord& v) {
  if (Rules::legacy_of(s, v).empty()) return {};
  // Begins with a space because it continues a sentence such as the one from skills_part, whose
  // skills "them" refers to.
  return QStringLiteral(" Elder's wisdom keeps %1% of them for the next villager you hire.")
      .arg(std::lround(Rules::Mechanics::WISDOM_KEEP * 100.0));
}

}  // namespace tarrowen::VillagerParts
