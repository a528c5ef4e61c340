/*
 * Sorts the core's events by how soon the player should hear of them. `tick` drains the game
 * manager: the age celebration and the welcome-back card go straight to the screen, while the rest
 * is parked in `queued_` or `waiting_`. `slow_pass` then turns the queue into toasts, and
 * `announce` follows at the end of the same pass. After a game is replaced, `forget` has to run
 * before the next pass, or the new village would be told the old one's news.
 */
#include "shell/game_news.hpp"

#include <QString>
#include <utility>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/specialties.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "ui/sound.hpp"

namespace tarrowen {

void GameNews::tick() {
  GameManager* gm = screen_.game();
  if (!gm) return;
  using K = GameEvent::Kind;
  for (GameEvent& e : gm->take_events()) {
    switch (e.kind) {
      case K::age_advanced:
      case K::colony_founded:
        screen_.celebrate_era(QString::fromStdString(e.id), e.amount);
        break;
      case K::offline_summary:
        // The summary of the moment: one merged since, or seen already, is what counts.
        if (gm->away) screen_.on_offline(gm->away);
        break;
      // Two offers between slow passes leave one entry, the later, at the back of the queue behind
      // any job already there.
      case K::specialty_offered:
        // One toast tells of them all, with the latest name.
        std::erase_if(queued_, [](const GameEvent& q) { return q.kind == K::specialty_offered; });
        queued_.push_back(std::move(e));
        break;
      case K::job_unlocked:
        queued_.push_back(std::move(e));
        break;
      case K::achievement_earned:
        // An id with no row in the achievements table is dropped here.
        if (const Achievements::AchievementRow* row = Achievements::find(e.id)) waiting_.push_back(*row);
        break;
      case K::day_rolled:
      case K::store_filled:
        break;  // the pages and the news watch read these from the state
    }
  }
}

void GameNews::slow_pass(GameState& s) {
  std::vector<GameEvent> due;
  // The swap empties the member first, so each event is toasted once and anything queued meanwhile
  // waits for the next pass.
  due.swap(queued_);
  for (const GameEvent& e : due) {
    if (e.kind == GameEvent::Kind::job_unlocked) toast_job(s, e);
    if (e.kind == GameEvent::Kind::specialty_offered) toast_specialty(s, e);
  }
}

void GameNews::announce() {
  // Announced together, once nothing else is on show; the demo announces nothing.
  GameManager* gm = screen_.game();
  // When a condition fails the list is kept whole and tried again at the next slow pass.
  if (!waiting_.empty() && gm && gm->saving_enabled && !screen_.live_toast() && screen_.overlay()->empty()) {
    std::vector<Achievements::AchievementRow> got;
    got.swap(waiting_);
    screen_.announce_achievements(got);
  }
}

void GameNews::forget() {
  if (GameManager* gm = screen_.game()) gm->game_replaced();
  queued_.clear();
  waiting_.clear();
}

void GameNews::toast_job(GameState& s, const GameEvent& e) {
  const QString label = QString::fromStdString(Eras::label(s, "jobs", e.id));
  ToastNote note;
  note.k = QStringLiteral("job");
  note.go = QStringLiteral("work");
  note.key = QStringLiteral("job:") + QString::fromStdString(e.id);
  note.seen = false;
  note.text = QStringLiteral("New job: %1.").arg(label);
  screen_.toast(QStringLiteral("New job: %1. Pick it in a villager's job list on the Work tab.").arg(label),
                note);
  Sound::play("collect");
}

void GameNews::toast_specialty(GameState& s, const GameEvent& e) {
  const QString who = QString::fromStdString(e.id);
  ToastNote note;
  note.k = QStringLiteral("spec");
  note.go = QStringLiteral("villager");
  note.arg = who;
  note.key = QStringLiteral("spec:") + who;
  note.seen = false;
  note.text =
      QStringLiteral("%1 can choose a specialty.").arg(who.isEmpty() ? QStringLiteral("A villager") : who);
  // The toast's words come from the state, the note's from the event; only the note needs the
  // fallback for an empty name.
  screen_.toast(QString::fromStdString(Specialties::news(s)), note);
}

}  // namespace tarrowen
