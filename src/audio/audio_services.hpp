#pragma once
// The whole-run sound services in one place for the application: the engine,
// the music player and the sound-effect player, fed once per frame.

#include "audio/engine.hpp"
#include "audio/game_link.hpp"
#include "audio/music.hpp"
#include "audio/sfx.hpp"

namespace tarrowen {

/// Made at start beside the game manager, lives until the application ends.
/// Wiring: construct with a finder that returns the game manager's state,
/// call Mix::apply(settings) at start and on every settings change, frame(dt)
/// from the frame timer, and suspend()/resume() on application pause/resume.
class AudioServices {
 public:
  explicit AudioServices(GameFinder finder, AudioEngine::Output output = AudioEngine::Output::Device);

  AudioEngine& engine() { return engine_; }
  Music& music() { return music_; }
  Sfx& sfx() { return sfx_; }

  /// Once per frame with the frame time in seconds.
  void frame(double dt);
  /// Application paused / resumed.
  void suspend() { music_.suspend(); }
  void resume() { music_.resume(); }

 private:
  AudioEngine engine_;
  Music music_;
  Sfx sfx_;
};

}  // namespace tarrowen
