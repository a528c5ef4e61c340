#pragma once
// Facts of the device the game runs on, and the stand-ins for what a desktop
// lacks: no safe-area insets and no local-notification scheduler.

#include <QMargins>
#include <memory>

class QWindow;

namespace tarrowen {

class NotificationScheduler;

namespace Platform {

/// True on a handheld (Android, iOS); false on desktop.
bool is_mobile();
/// The system bars' insets around the window in device pixels; none on desktop.
QMargins safe_area(const QWindow* window);
/// The platform's local-notification scheduler; null where there is none (desktop),
/// which leaves the reminder service inactive.
std::unique_ptr<NotificationScheduler> notification_scheduler();
/// The game's version text from its packaging ("dev" when the build gives none).
const char* version();

}  // namespace Platform
}  // namespace tarrowen
