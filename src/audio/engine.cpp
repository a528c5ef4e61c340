#include "audio/engine.hpp"

#include "audio/device_output.hpp"

namespace tarrowen {

AudioEngine::AudioEngine(Output output) {
  if (output == Output::Device) device_ = DeviceOutput::open(mixer_);
  if (!device_) silent_ = std::make_unique<NullOutput>(mixer_);
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::pump() {
  if (silent_) silent_->pump();
}

}  // namespace tarrowen
