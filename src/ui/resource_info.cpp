/*
 * Builds one resource's sheet as marked-up paragraphs from the job and building tables and the
 * current game state. The upper half lists makers and uses by table, whether or not a villager is
 * working them; the lower half, after the divider, adds up what the villagers change right now.
 * The first maker found above is kept for the closing hint, which appears only when use outruns
 * making.
 */
#include <QStringList>
#include <charconv>
#include <cmath>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "core/simulation/unlocks.hpp"
#include "ui/info_texts.hpp"
#include "ui/kit.hpp"
#include "ui/resource_info.hpp"

namespace tarrowen::ResourceInfo {
namespace {

QString q(const std::string& v) { return QString::fromStdString(v); }

// A per-minute amount: fmt from 10 up (and for exactly 0), one decimal below.
QString per_minute(double x) {
  // The choice is made before rounding, so 9.96 still takes the decimal branch and reads "10.0",
  // while 0.04 reads "0.0".
  if (x >= 10.0 || x == 0.0) return Kit::fmt(x);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 1);
  return QString::fromLatin1(buf, res.ptr - buf);
}

template <typename Span>
bool lists(const Span& amounts, std::string_view r) {
  for (const auto& a : amounts)
    if (a.res == r) return true;
  return false;
}

}  // namespace

QString text(const GameState& s, std::string_view r) {
  // An unknown id must stop here, because the index is later used unchecked on the rates and the
  // stores.
  const int ri = Defs::resource_index(r);
  if (ri < 0) return {};
  const QString name = q(Eras::label(s, "resources", r));

  // Who holds each job, and each job's word with its head count.
  auto who = [&](const Defs::JobRow& job) {
    int working = 0;
    for (const auto& v : s.villagers)
      if (v.job == job.id) ++working;
    QString w = q(Eras::label(s, "jobs", job.id));
    if (working > 0) w += QStringLiteral(" (%1 working)").arg(working);
    return w;
  };

  QStringList paragraphs;
  QStringList makers;
  const Defs::JobRow* first_maker = nullptr;
  for (const auto& job : Defs::JOBS)
    if (lists(job.outputs, r)) {
      makers << who(job);
      if (!first_maker) first_maker = &job;
    }
  // "nobody yet" means no job in the table outputs this resource; a job without workers is still
  // listed, just without a head count.
  paragraphs << QStringLiteral("[b]Made by:[/b] ") +
                    (makers.isEmpty() ? QStringLiteral("nobody yet") : makers.join(", "));

  QStringList uses;
  for (const auto& job : Defs::JOBS)
    for (const auto& in : job.inputs)
      if (in.res == r) uses << QStringLiteral("%1, %2 per action").arg(who(job)).arg(std::lround(in.amount));
  // A boost is described by the job's first output, hence the check that it has one.
  for (const auto& job : Defs::JOBS)
    for (const auto& sup : job.optional)
      if (sup.res == r && !job.outputs.empty())
        uses << QStringLiteral("%1: [b]x%2[/b] %3 while you have %4")
                    .arg(who(job), Kit::fmt(sup.mult), q(Eras::label(s, "resources", job.outputs[0].res)),
                         name);
  if (r == "meals")
    uses << QStringLiteral("every working villager: [b]Well fed[/b], +%1% speed while you have %2")
                .arg(std::lround(Defs::WELL_FED_SPEED * 100.0))
                .arg(name);
  QStringList buildings;
  for (const auto& b : Defs::BUILDINGS) {
    if (!Simulation::available(s, b.id)) continue;
    // The cost is taken at the building's present level, so the list can change as buildings grow.
    if (Simulation::amount_of(Simulation::building_cost(b.id, s.level(b.id), s), r) > 0.0)
      buildings << q(Eras::label(s, "buildings", b.id));
  }
  if (!buildings.isEmpty()) uses << QStringLiteral("buildings: ") + buildings.join(", ");
  if (r == "gold") uses << QStringLiteral("new villagers and the market");
  if (!uses.isEmpty()) paragraphs << QStringLiteral("[b]Used for:[/b]\n[ul]\n") + uses.join("\n") + "\n[/ul]";

  paragraphs << QString::fromLatin1(InfoTexts::DIVIDER);

  // Each villager's own share of the change, at the multiplier of the moment.
  double made = 0.0, used = 0.0;
  const double prod = Simulation::prod_mult(s);
  for (const auto& v : s.villagers) {
    if (v.job.empty()) continue;
    // Fresh amounts for each villager keep the sign personal: one who makes 0.5 and uses 0.2 adds
    // 0.3 to made and nothing to used.
    Simulation::Amounts one{};
    Simulation::_add_job_rates(one, s, v, v.job, prod, 1.0);
    if (one[size_t(ri)] > 0.0)
      made += one[size_t(ri)];
    else
      used -= one[size_t(ri)];
  }
  // Well-fed eating belongs to no single job, so it joins the use after the loop.
  if (r == "meals" && Simulation::well_fed(s)) used += Simulation::meal_use(s);

  QString rate;
  if (made <= 0.0) {
    rate = QStringLiteral("Nobody makes %1 right now.").arg(name.toLower());
    if (used > 0.0) rate += QStringLiteral(" [b]Each minute:[/b] -%1 used").arg(per_minute(used * 60.0));
  } else {
    // Rates are scaled by 60 for display: 0.05 made shows as "+3.0 made".
    rate = QStringLiteral("[b]Each minute:[/b] +%1 made").arg(per_minute(made * 60.0));
    if (used > 0.0) rate += QStringLiteral(", -%1 used").arg(per_minute(used * 60.0));
  }
  const double cap = Simulation::cap(s, r);
  // A resource without a finite cap gets no store line.
  if (std::isfinite(cap))
    rate +=
        QStringLiteral("\n[b]In store:[/b] %1 of %2").arg(Kit::fmt(s.resources[size_t(ri)]), Kit::fmt(cap));
  rate += QStringLiteral("\n[b]Made all time:[/b] %1").arg(Kit::fmt(Js::num(s.lifetime, r, 0.0)));
  paragraphs << rate;

  // Equal rates, including both zero, give no hint, nor does a resource without a maker job.
  if (used > made && first_maker)
    paragraphs << QStringLiteral("[b]Running low:[/b] put %1 %2 to work on the Work tab.")
                      .arg(made > 0.0 ? QStringLiteral("another") : QStringLiteral("a"),
                           q(Eras::label(s, "jobs", first_maker->id)));
  return paragraphs.join(QStringLiteral("\n\n"));
}

}  // namespace tarrowen::ResourceInfo
