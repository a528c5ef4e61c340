/*
 * Schedules one reminder when the game is left, if the setting and the permission allow it, and
 * cancels it on return; without a scheduler nothing happens.
 */
#include "core/notify.hpp"

#include "core/game_state.hpp"
#include "core/settings.hpp"

namespace tarrowen {

Notify::Notify(std::unique_ptr<NotificationScheduler> scheduler) : scheduler_(std::move(scheduler)) {
  // The callback may run at once, inside this constructor, and holds a bare this, so the object
  // must stay where it is while the scheduler can still call it.
  if (scheduler_) scheduler_->initialise([this] { on_initialised(); });
}

void Notify::on_initialised() {
  ready_ = true;
  scheduler_->create_channel(CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION);
  scheduler_->cancel(FULL_ID);
}

bool Notify::can_ask(const GameState& s) const {
  return active() && !Settings::get(s, Settings::NOTIF_ASKED) && !scheduler_->permission_granted();
}

void Notify::ask_permission() {
  if (active() && !scheduler_->permission_granted()) scheduler_->request_permission();
}

void Notify::app_paused(const GameState& s, int64_t offline_cap_seconds) {
  if (!active() || !Settings::get(s, Settings::NOTIFICATIONS) || !scheduler_->permission_granted()) return;
  scheduler_->schedule(FULL_ID, CHANNEL_ID, SMALL_ICON, TITLE, TEXT, offline_cap_seconds);
}

void Notify::app_resumed() {
  if (active()) scheduler_->cancel(FULL_ID);
}

}  // namespace tarrowen
