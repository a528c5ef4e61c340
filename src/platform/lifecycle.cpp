/*
 * Reduces Qt's application states to game manager calls through three flags, so Inactive, Hidden,
 * Active yields one focus loss, one pause and one resume.
 */
#include "platform/lifecycle.hpp"

#include <QGuiApplication>

#include "core/game_manager.hpp"

namespace tarrowen::Platform {

Lifecycle::Lifecycle(GameManager& gm, Hooks hooks, QObject* parent)
    : QObject(parent), gm_(gm), hooks_(std::move(hooks)) {
  // Without a GUI application nothing is connected, and on_state() runs only when called directly.
  if (qGuiApp) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { on_state(s); });
  }
}

void Lifecycle::on_state(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationSuspended:
    case Qt::ApplicationHidden:
      if (away_) return;
      away_ = true;
      last_ = "paused";
      gm_.on_paused();
      if (hooks_.paused) hooks_.paused();
      return;
    case Qt::ApplicationInactive:
      // Inactive while away, as in Hidden, Inactive, Active, is no new focus loss.
      if (away_ || unfocused_ || !seen_active_) return;
      unfocused_ = true;
      last_ = "focus_lost";
      gm_.on_focus_lost();
      return;
    case Qt::ApplicationActive: {
      // Both are read before the flags are cleared below.
      const bool back = away_ || unfocused_;
      const bool was_away = away_;
      seen_active_ = true;
      away_ = unfocused_ = false;
      if (!back) return;
      last_ = "resumed";
      gm_.on_resumed();
      // A mere focus loss never ran the paused hook, so its counterpart is skipped too.
      if (was_away && hooks_.resumed) hooks_.resumed();
      return;
    }
  }
}

void Lifecycle::on_close_requested() {
  last_ = "closed";
  gm_.on_close_requested();
}

}  // namespace tarrowen::Platform
