#include "platform/device.hpp"

#include <QWindow>

#include "core/notify.hpp"

namespace tarrowen::Platform {

bool is_mobile() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  return true;
#else
  return false;
#endif
}

QMargins safe_area(const QWindow* window) {
  if (!is_mobile() || !window) return {};
  // Handheld ports fill this from the window's safe-area margins.
  return {};
}

std::unique_ptr<NotificationScheduler> notification_scheduler() { return nullptr; }

const char* version() {
#ifdef TARROWEN_VERSION
  return TARROWEN_VERSION;
#else
  return "dev";
#endif
}

}  // namespace tarrowen::Platform
