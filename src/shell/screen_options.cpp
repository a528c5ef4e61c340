/*
 * Passes the settings on to the display switches, the frame clock and the sound, and holds the
 * clock at 60 fps for a while after a touch.
 */
#include "shell/screen_options.hpp"

#include <string>

#include "core/settings.hpp"
#include "shell/frame_clock.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
int fps_setting(const Json& settings) { return static_cast<int>(Settings::get(settings, Settings::FPS)); }

}  // namespace

void ScreenOptions::apply(const Json& settings) {
  applied_ = settings;
  UiTheme::set_display(UiTheme::display_of(settings));
  // During a touch hold the new rate waits: frame() reads the settings when the hold ends.
  if (clock_ && touch_until_ <= 0.0) clock_->set_fps(fps_setting(settings));
  Sound::apply(settings);
}

void ScreenOptions::follow(const Json& settings) {
  if (settings != applied_) apply(settings);
}

void ScreenOptions::touched(double now) {
  touch_until_ = now + TOUCH_FPS_HOLD;
  if (clock_) clock_->set_fps(60);
}

void ScreenOptions::frame(double now, const std::function<const Json&()>& settings) {
  // Zero means no hold; a touch at second 10.0 holds until 11.5.
  if (touch_until_ <= 0.0 || now < touch_until_) return;
  touch_until_ = 0.0;
  if (clock_) clock_->set_fps(fps_setting(settings()));
}

}  // namespace tarrowen
