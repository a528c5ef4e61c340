#include "shell/screen_options.hpp"

#include <string>

#include "core/rng.hpp"
#include "core/settings.hpp"
#include "shell/frame_clock.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
int fps_setting(const Json& settings) { return static_cast<int>(Settings::get(settings, Settings::FPS)); }

uint64_t settings_hash(const Json& settings) {
  const std::string dump = settings.dump();
  // Two 32-bit hashes of the text and of its reverse: a change slips past both only by accident.
  return (uint64_t{stable_hash(dump)} << 32) | stable_hash(std::string(dump.rbegin(), dump.rend()));
}
}  // namespace

void ScreenOptions::apply(const Json& settings) {
  hash_ = settings_hash(settings);
  UiTheme::set_display(UiTheme::display_of(settings));
  if (clock_ && touch_until_ <= 0.0) clock_->set_fps(fps_setting(settings));
  Sound::apply(settings);
}

void ScreenOptions::follow(const Json& settings) {
  if (settings_hash(settings) != hash_) apply(settings);
}

void ScreenOptions::touched(double now) {
  touch_until_ = now + TOUCH_FPS_HOLD;
  if (clock_) clock_->set_fps(60);
}

void ScreenOptions::frame(double now, const std::function<const Json&()>& settings) {
  if (touch_until_ <= 0.0 || now < touch_until_) return;
  touch_until_ = 0.0;
  if (clock_) clock_->set_fps(fps_setting(settings()));
}

}  // namespace tarrowen
