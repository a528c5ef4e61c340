#pragma once
// The sound engine of the run: one mixer and whatever drives it, the default
// audio device when there is one, else the silent clock-driven output.

#include <memory>

#include "audio/mixer.hpp"
#include "audio/null_output.hpp"

namespace tarrowen {

class DeviceOutput;

/// Owns the mixer and its output. Without a device everything still runs,
/// silently; nothing is logged.
class AudioEngine {
 public:
  /// Which output to drive: the device (falling back to silence) or silence.
  enum class Output { Device, Silent };

  explicit AudioEngine(Output output = Output::Device);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  Mixer& mixer() { return mixer_; }
  /// True when a real device plays the mix.
  bool has_device() const { return device_ != nullptr; }
  /// Once per frame: without a device (or after it failed), moves the voices on by the clock.
  void pump();

 private:
  Mixer mixer_;
  std::unique_ptr<DeviceOutput> device_;
  std::unique_ptr<NullOutput> silent_;
};

}  // namespace tarrowen
