#include "platform/vibration.hpp"

namespace tarrowen {

namespace {
// The device's one vibration service, installed by the application for the process (tests install fakes).
Vibration* g_installed = nullptr;
}  // namespace

Vibration& vibration() {
  static DesktopVibration
      desktop;  // the stand-in where the OS has none: stateless, so one serves the process
  return g_installed ? *g_installed : desktop;
}

void set_vibration(Vibration* v) { g_installed = v; }

}  // namespace tarrowen
