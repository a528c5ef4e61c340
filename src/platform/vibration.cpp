#include "platform/vibration.hpp"

namespace tarrowen {

namespace {
Vibration* g_installed = nullptr;
}  // namespace

Vibration& vibration() {
  static DesktopVibration desktop;
  return g_installed ? *g_installed : desktop;
}

void set_vibration(Vibration* v) { g_installed = v; }

}  // namespace tarrowen
