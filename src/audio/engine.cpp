#include "audio/engine.hpp"

#include "audio/device_output.hpp"

namespace tarrowen {

AudioEngine::AudioEngine(Output output) {
  if (output == Output::Device) device_ = DeviceOutput::open(mixer_);
  if (!device_) silent_ = std::make_unique<NullOutput>(mixer_);
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::pump() {
  // A device that gave up no longer moves the voices: the clock takes over,
  // so sounds still end and the music still moves on, silently.
  if (device_ && device_->failed()) {
    device_.reset();
    silent_ = std::make_unique<NullOutput>(mixer_);
  }
  if (silent_) silent_->pump();
}

}  // namespace tarrowen
