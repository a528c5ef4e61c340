#include "core/game_manager.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/achievements.hpp"
#include "core/chronicle.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/notify.hpp"
#include "core/numeric.hpp"
#include "core/prestige.hpp"
#include "core/save_system.hpp"
#include "core/simulation/tick.hpp"

namespace tarrowen {

GameManager::GameManager(std::filesystem::path folder, Notify* notify)
    : folder_(std::move(folder)), notify_(notify) {}

void GameManager::start() {
  SaveSystem::LoadReport report;
  if (auto loaded = SaveSystem::load_game(folder_, &report)) {
    state = std::move(*loaded);
    rotate_next_ = true;
  } else {
    state = GameState();
  }
  damaged_main_ = report.main_refused;
  damaged_bytes_ = std::move(report.main_bytes);
  // The village may have gone back in time, or be new: the player is told
  // which save was used and where the one not used is kept.
  load_notice.reset();
  if (report.main_refused || report.newer) {
    LoadNotice note;
    note.loaded = report.loaded;
    note.saved_at = report.loaded.empty() ? 0 : state.last_saved_unix;
    note.newer = !report.main_refused;
    note.kept = std::string(note.newer ? SaveSystem::NEWER_COPY : SaveSystem::DAMAGED_COPY);
    load_notice = std::move(note);
  }
  catch_up(env().unix_time());
  // Jobs, specialty slots and full stores the village had, or gained while it
  // was away, are no news: the welcome-back card tells of the time away.
  watch_.prime(state);
}

void GameManager::update(double delta) {
  if (!(delta >= 0.0)) delta = 0.0;  // NaN or a clock that ran backwards
  const double now = env().unix_time();
  bool caught_up = false;
  if (saving_enabled && now - sim_wall_ > GAP_SECONDS) {
    catch_up(now);
    caught_up = true;
  }
  if (!caught_up) {
    // A frame that went through the catch-up has had its wall time credited already.
    acc_ = std::min(acc_ + delta, MAX_FRAME_SECONDS);
    while (acc_ >= TICK - 1e-9) {
      Simulation::tick(state, TICK);
      acc_ -= TICK;
      if (++steps_ >= 10) {
        steps_ = 0;
        watch_.pass(state, now, events_);
      }
    }
    if (acc_ < 0.0) acc_ = 0.0;
    // The wall time covered moves on with the simulated time too, so a clock set
    // back and then forward again does not credit the live span a second time.
    // Only what a frame can simulate counts: the first frame after a resume
    // carries the whole time away, which the catch-up has already credited, and
    // must not push the covered time (and so the saved second) past the clock.
    sim_wall_ = std::max(sim_wall_ + std::min(delta, MAX_FRAME_SECONDS), now);
  } else {
    sim_wall_ = std::max(sim_wall_, now);
  }
  since_save_ += delta;
  since_backup_ += delta;
  if (since_save_ >= AUTOSAVE_SECONDS) save(since_backup_ >= BACKUP_SECONDS);
}

void GameManager::save(bool rotate) {
  if (!saving_enabled) return;
  since_save_ = 0.0;
  rotate = rotate || rotate_next_;
  if (rotate) since_backup_ = 0.0;
  _stamp();
  // The refused main file is about to be replaced (or, rotating, deleted): keep
  // it aside first, or the village it may hold is lost without a trace.
  SaveSystem::Saved saved{true, {}};
  if (damaged_main_) {
    saved = damaged_bytes_ ? SaveSystem::keep_damaged(*damaged_bytes_, folder_)
                           : SaveSystem::move_damaged(folder_);
    if (saved) {
      damaged_main_ = false;
      damaged_bytes_.reset();
    }
  }
  if (saved) saved = SaveSystem::save_game(state, folder_, rotate);
  if (saved) rotate_next_ = false;
  const bool started = !saved && last_save_.ok;
  last_save_ = SaveOutcome{saved.ok, saved.reason, started};
  // Told once per streak; the shell reads last_save() for its own warning.
  if (started) std::cerr << "Your village could not be saved: " << saved.reason << ".\n";
}

void GameManager::leaving() {
  save();
  // The debug demo's village is not the player's: no reminder for it.
  if (notify_ && saving_enabled) notify_->app_paused(state, Simulation::offline_cap(state));
}

void GameManager::reset_game() {
  Json entitlements = state.entitlements;
  Json settings = state.settings;
  // The debug demo must never touch the player's real save files.
  if (saving_enabled) SaveSystem::wipe(folder_);
  state = GameState();
  state.entitlements = std::move(entitlements);
  state.settings = std::move(settings);
  away.reset();
  game_replaced();
  save();
}

void GameManager::game_replaced() {
  events_.clear();
  watch_.prime(state);
  steps_ = 0;
}

AwaySummary GameManager::catch_up(double now) {
  _stamp();
  const int64_t stamped = state.last_saved_unix;
  const int64_t day = Js::whole(state.daily, "day", -1);
  AwaySummary summary = Simulation::apply_offline(state, to_whole(std::floor(now)));
  // A stamp ahead of the clock was taken back to it: so is the covered time,
  // or the next save would stamp the future again.
  sim_wall_ = state.last_saved_unix < stamped ? now : std::max(sim_wall_, now);
  acc_ = 0.0;
  if (const int64_t rolled = Js::whole(state.daily, "day", -1); rolled != day)
    events_.push(GameEvent::make(GameEvent::Kind::day_rolled, {}, rolled));
  if (summary.seconds <= 0) return summary;
  if (away) {
    away = std::make_shared<const AwaySummary>(Simulation::merge_away(*away, summary));
  } else if (Simulation::away_worth_showing(summary)) {
    away = std::make_shared<const AwaySummary>(summary);
  } else {
    return summary;
  }
  events_.push(GameEvent::make(GameEvent::Kind::offline_summary, {}, 0, away));
  return summary;
}

void GameManager::away_seen(const Away& summary) {
  if (summary && summary == away) away.reset();
}

void GameManager::_stamp() {
  state.last_saved_unix = std::max(state.last_saved_unix, static_cast<int64_t>(std::floor(sim_wall_)));
}

void GameManager::on_resumed() {
  if (notify_) notify_->app_resumed();
  catch_up(env().unix_time());
}

bool GameManager::advance() {
  const int64_t before = state.prestige_currency;
  const bool colony = Prestige::is_last_age(state);
  const std::string goal = Prestige::next_goal(state);
  if (!Prestige::advance(state)) return false;
  const std::string name = colony ? goal : std::string(Eras::current(state).name);
  Chronicle::add(state, colony ? "colony" : "era", Json{{"e", name}});
  events_.push(GameEvent::make(colony ? GameEvent::Kind::colony_founded : GameEvent::Kind::age_advanced, name,
                               state.prestige_currency - before));
  return true;
}

void GameManager::check_achievements() {
  for (const Achievements::AchievementRow& a : Achievements::check(state))
    events_.push(GameEvent::make(GameEvent::Kind::achievement_earned, std::string(a.id)));
}

}  // namespace tarrowen
