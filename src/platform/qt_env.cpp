#include "platform/qt_env.hpp"

#include <QDateTime>
#include <QGuiApplication>
#include <QPalette>
#include <QRandomGenerator>

namespace tarrowen::Platform {

// Qt 6.4 has no colour-scheme query, and once the theme sets the application's
// palette the platform's own is out of reach: the flag is read at start.
QtEnv::QtEnv() : dark_(system_dark_mode()) { mono_.start(); }

double QtEnv::unix_time() { return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }

int64_t QtEnv::monotonic_ms() { return mono_.elapsed(); }

int64_t QtEnv::tz_offset_seconds() { return QDateTime::currentDateTime().offsetFromUtc(); }

bool QtEnv::system_dark() { return dark_; }

uint64_t QtEnv::random_u64() { return QRandomGenerator::system()->generate64(); }

bool system_dark_mode() {
  if (!qGuiApp) return false;
  const QPalette pal = QGuiApplication::palette();
  return pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness();
}

}  // namespace tarrowen::Platform
