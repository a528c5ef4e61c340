#pragma once
// The real output: one QAudioSink on a thread of its own pulling from the
// mixer, so a slow frame on the main thread never starves the device.

#include <memory>

class QThread;

namespace tarrowen {

class Mixer;
class SinkWorker;

/// Plays a mixer through the system's default audio output.
class DeviceOutput {
 public:
  /// Opens the default output device (setting the mixer's rate to the
  /// device's); nullptr when there is no Qt application or no device.
  static std::unique_ptr<DeviceOutput> open(Mixer& mixer);
  ~DeviceOutput();
  /// True once the device stopped with an error; nothing more will be pulled.
  bool failed() const;
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;

 private:
  DeviceOutput() = default;
  std::unique_ptr<QThread> thread_;
  SinkWorker* worker_ = nullptr;
};

}  // namespace tarrowen
