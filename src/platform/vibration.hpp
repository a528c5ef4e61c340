#pragma once
// Handheld vibration. Phones have a vibrator; desktops do not, so the desktop
// stand-in reports that it is no handheld and does nothing.

namespace tarrowen {

/// The device's vibrator.
class Vibration {
 public:
  virtual ~Vibration() = default;
  /// True on a handheld device that can vibrate (phones); false on desktops.
  virtual bool handheld() const = 0;
  /// Runs the vibrator for `ms` milliseconds; nothing for 0 or less.
  virtual void vibrate(int ms) = 0;
};

/// Desktop stand-in: never a handheld, never vibrates.
class DesktopVibration : public Vibration {
 public:
  bool handheld() const override { return false; }
  void vibrate(int) override {}
};

/// The installed vibrator (the desktop stand-in until one is installed).
Vibration& vibration();
/// Installs `v` (not owned; must outlive its use); nullptr restores the stand-in.
void set_vibration(Vibration* v);

}  // namespace tarrowen
