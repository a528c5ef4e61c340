/*
 * Both players are built on the engine's mixer, and each frame pumps the engine before stepping
 * them.
 */
#include "audio/audio_services.hpp"

namespace tarrowen {

AudioServices::AudioServices(GameFinder finder, AudioEngine::Output output)
    : engine_(output), music_(engine_.mixer(), finder), sfx_(engine_.mixer(), finder) {}

void AudioServices::frame(double dt) {
  engine_.pump();
  music_.process(dt);
  sfx_.process(dt);
}

}  // namespace tarrowen
