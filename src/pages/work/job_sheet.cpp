/*
 * Builds one villager's job sheet as a list of rows whose actions change the live state when
 * tapped. The actions keep the villager's index and the job id, not a reference to the record, and
 * look the villager up again through the game manager. Order matters while building: the way back
 * is wrapped around the rows present at that point, so the rename row has to be added after it.
 */
#include "pages/work/job_sheet.hpp"

#include <QPointer>
#include <QTimer>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/quips.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/traits.hpp"
#include "pages/common/tiers.hpp"
#include "pages/hud.hpp"

namespace tarrowen::Work {

QString job_sheet_title(const GameState& s, int i) {
  if (i < 0 || i >= int(s.villagers.size())) return {};
  return QStringLiteral("Job for %1").arg(QString::fromStdString(s.villagers[size_t(i)].name));
}

std::vector<OptionRow> job_rows(GameManager& gm, Hud& hud, QObject* ctx, int i, std::function<void()> back) {
  std::vector<OptionRow> rows;
  const GameState& s = gm.state;
  // A bad index yields no rows, which also makes the reference below valid.
  if (i < 0 || i >= int(s.villagers.size())) return rows;
  const VillagerRecord& v = s.villagers[size_t(i)];
  GameManager* g = &gm;

  // The tier heading.
  if (!v.automaton) {
    QString head = QString::fromStdString(Traits::tier_text(v));
    // The hint to rise is left out for a villager that has already risen or stands at the top
    // tier.
    if (!v.risen && Traits::tier(v) < Traits::LEGENDARY) head += QStringLiteral(". Master a skill to rise");
    OptionRow r = header_row(head);
    r.info = std::pair{QStringLiteral("Villager tiers"), Kit::InfoBody(TIER_INFO)};
    rows.push_back(std::move(r));
  }

  // Every open job, in table order.
  for (std::string_view id : Simulation::unlocked_jobs(s)) {
    const Defs::JobRow* job = Defs::job(id);
    if (!job) continue;
    // The action needs its own copy of the id, as it runs long after this loop.
    const std::string jid(id);
    // Base time divided by this villager's speed: 10 seconds at speed 2.5 shows as 4. The tiny
    // floor prevents a division by zero.
    const double secs = job->seconds / std::max(1e-9, Simulation::speed(s, v, job->skill));
    OptionRow r = choice_row(
        QString::fromStdString(Eras::label(s, "jobs", id)),
        [g, i, jid] { Simulation::assign_job(g->state, i, jid); },
        io_text(s, *job, QStringLiteral("in %1s").arg(one_decimal(secs))));
    r.selected = v.job == id;
    r.flavor = QString::fromUtf8(Quips::pun(Quips::JOB_PUNS, id).data(),
                                 int(Quips::pun(Quips::JOB_PUNS, id).size()));
    if (!job->outputs.empty())
      r.icon = QString::fromUtf8(job->outputs[0].res.data(), int(job->outputs[0].res.size()));
    const double f = Defs::class_factor(v.cls, job->skill);
    // Only a real bonus gets a tag; a factor of 1 or less shows none.
    if (f > 1.0) r.tags.emplace_back(QStringLiteral("Class bonus x%1").arg(one_decimal(f)));
    rows.push_back(std::move(r));
  }

  // Rest.
  OptionRow rest = choice_row(
      QStringLiteral("Rest"), [g, i] { Simulation::assign_job(g->state, i, ""); },
      QStringLiteral("Stop working"));
  // Resting is the assignment of an empty job id, so it needs no entry in the job table.
  rest.icon = QStringLiteral("idle");
  rows.push_back(std::move(rest));

  // The next job to open.
  const Simulation::UnlockHint next = Simulation::next_unlock(s);
  // The next unlock may be something other than a job, and then no line is added.
  if (next.kind == "job")
    rows.push_back(header_row(QStringLiteral("Next job: %1.").arg(QString::fromStdString(next.hint))));

  // The way back follows every row before the rename, once the sheet has closed.
  if (back) {
    QPointer<QObject> c(ctx);
    for (OptionRow& r : rows) {
      // Header rows without an action are skipped, because calling an empty std::function throws.
      if (!r.action) continue;
      // The old action is copied into the new one and runs first, so the job has changed before
      // the way back is queued.
      r.action = [a = r.action, back, c] {
        a();
        if (c) QTimer::singleShot(0, c, back);
      };
    }
  }

  // Rename, through the prompt once the sheet has closed.
  const QString title = QStringLiteral("Rename %1").arg(QString::fromStdString(v.name));
  Hud* h = &hud;
  QPointer<QObject> c(ctx);
  OptionRow rename = choice_row(
      title,
      [g, h, c, i, title] {
        if (!c) return;
        QTimer::singleShot(0, c, [g, h, i, title] {
          // The prompt opens in a later event, when the list may have become shorter, so the index
          // is checked again.
          if (i >= int(g->state.villagers.size())) return;
          h->open_prompt(title, QString::fromStdString(g->state.villagers[size_t(i)].name),
                         Simulation::VILLAGER_NAME_MAX, [g, i](const QString& text) {
                           // Saves only when the core accepts the new name.
                           if (Simulation::rename(g->state, i, text.toStdString())) g->save();
                         });
        });
      },
      QStringLiteral("Give this villager a name of your own"));
  rows.push_back(std::move(rename));
  return rows;
}

}  // namespace tarrowen::Work
