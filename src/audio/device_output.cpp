/*
 * Plays the mixer on the system's default sound device from a dedicated thread. Opening picks a
 * format, sets the mixer's rate to match, starts the thread and queues the worker's start on it;
 * after that the sink reads from the pull source, which renders the mixer and converts its floats
 * to the device's sample type. The mixer is held by reference, so it must outlive the output.
 * Failure comes back through one atomic flag that is set and never cleared.
 */
#include "audio/device_output.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/mixer.hpp"
#include "audio/quiet_backend.hpp"

namespace tarrowen {

namespace {

// Bytes of output the sink keeps queued: enough to ride out a slow frame.
constexpr int BUFFER_MS = 100;

// An endless source for the sink's pull mode: every read is mixed on demand.
class PullSource : public QIODevice {
 public:
  PullSource(Mixer& mixer, const QAudioFormat& format) : mixer_(mixer), format_(format) {}
  bool isSequential() const override { return true; }
  // The mix has no end, so each call reports another 1 MiB; reporting nothing would make the
  // source look drained.
  qint64 bytesAvailable() const override { return (1 << 20) + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 max) override {
    const int bpf = format_.bytesPerFrame();
    if (bpf <= 0) return 0;
    // Only whole frames are written, so the result can be below max: 4099 bytes of 16-bit stereo
    // give 1024 frames, or 4096 bytes.
    const auto frames = static_cast<int>(std::min<qint64>(max / bpf, 1 << 16));
    mix_.resize(2 * static_cast<size_t>(frames));
    mixer_.render(mix_.data(), frames);
    const int channels = format_.channelCount();
    const int bps = format_.bytesPerSample();
    for (int f = 0; f < frames; ++f) {
      const float l = std::clamp(mix_[2 * f], -1.0f, 1.0f), r = std::clamp(mix_[2 * f + 1], -1.0f, 1.0f);
      for (int c = 0; c < channels; ++c) {
        // Mono gets the average, so 0.5 and -0.1 play as 0.2; channels past the second stay
        // silent.
        const float v = channels == 1 ? (l + r) * 0.5f : (c == 0 ? l : (c == 1 ? r : 0.0f));
        write_sample(data + static_cast<qint64>(f) * bpf + c * bps, v);
      }
    }
    return static_cast<qint64>(frames) * bpf;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  void write_sample(char* p, float v) const {
    switch (format_.sampleFormat()) {
      // Unsigned samples rest at 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      case QAudioFormat::UInt8:
        *reinterpret_cast<quint8*>(p) = static_cast<quint8>(std::lround(v * 127.0f) + 128);
        break;
      case QAudioFormat::Int16: {
        const auto s = static_cast<qint16>(std::lround(v * 32767.0f));
        std::memcpy(p, &s, sizeof s);
        break;
      }
      case QAudioFormat::Int32: {
        const auto s = static_cast<qint32>(std::lround(static_cast<double>(v) * 2147483647.0));
        std::memcpy(p, &s, sizeof s);
        break;
      }
      case QAudioFormat::Float:
        std::memcpy(p, &v, sizeof v);
        break;
      default:
        break;
    }
  }

  Mixer& mixer_;
  QAudioFormat format_;
  std::vector<float> mix_;
};

}  // namespace

// Lives on the output thread and owns what lives there.
class SinkWorker : public QObject {
 public:
  void start(Mixer& mixer, const QAudioDevice& device, const QAudioFormat& format) {
    source_ = new PullSource(mixer, format);
    source_->setParent(this);
    source_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    // bytesForDuration takes microseconds; 100 ms of 48 kHz 16-bit stereo is 19200 bytes.
    sink_->setBufferSize(format.bytesForDuration(BUFFER_MS * 1000));
    QObject::connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError) failed = true;
    });
    sink_->start(source_);
    if (sink_->error() != QAudio::NoError) failed = true;
  }
  void stop() {
    if (sink_) sink_->stop();
    delete sink_;
    delete source_;
    sink_ = nullptr;
    source_ = nullptr;
  }

  // Set on the output thread when the device gave up (unplugged, taken, broken).
  std::atomic<bool> failed{false};

 private:
  QAudioSink* sink_ = nullptr;
  PullSource* source_ = nullptr;
};

std::unique_ptr<DeviceOutput> DeviceOutput::open(Mixer& mixer) {
  if (!QCoreApplication::instance()) return nullptr;
  quiet_audio_backend();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return nullptr;
  QAudioFormat format;
  format.setSampleRate(Mixer::DEFAULT_RATE);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) format = device.preferredFormat();
  if (!format.isValid() || format.sampleFormat() == QAudioFormat::Unknown) return nullptr;
  // Set before the thread starts, so the first render already runs at the device's rate.
  mixer.set_rate(format.sampleRate());

  std::unique_ptr<DeviceOutput> out(new DeviceOutput());
  out->thread_ = std::make_unique<QThread>();
  out->thread_->setObjectName("audio");
  out->worker_ = new SinkWorker();
  out->worker_->moveToThread(out->thread_.get());
  out->thread_->start(QThread::HighPriority);
  SinkWorker* worker = out->worker_;
  // Sink and source must be created on the thread that runs them, so the start is queued and open
  // returns without waiting for it.
  QMetaObject::invokeMethod(
      worker, [worker, &mixer, device, format] { worker->start(mixer, device, format); },
      Qt::QueuedConnection);
  return out;
}

bool DeviceOutput::failed() const { return worker_ && worker_->failed.load(); }

DeviceOutput::~DeviceOutput() {
  if (!thread_) return;
  SinkWorker* worker = worker_;
  // Blocks until sink and source are destroyed on their own thread, after which no read touches
  // the mixer. The worker itself goes last, once wait has shown that its thread has ended.
  QMetaObject::invokeMethod(
      worker, [worker] { worker->stop(); }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
  delete worker_;
}

}  // namespace tarrowen
