/*
 * Chooses by file extension between reading a WAV on the spot and decoding in the background, and
 * returns both behind one job that callers poll. In the decoding job Qt's signals drive the work:
 * each buffer is appended frame by frame to one sample vector, and the finish or error signal
 * closes it. Once closed, a job ignores later signals and its stream no longer changes.
 */
#include "audio/track_loader.hpp"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QCoreApplication>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/quiet_backend.hpp"
#include "audio/wav.hpp"

namespace tarrowen {

namespace {

// `tail` must be in lower case: its letters also match their capitals, so ".wav" accepts
// "SONG.WAV", but a capital in `tail` matches only itself.
bool ends_with(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
           return a == b || (a >= 'a' && a <= 'z' && b == a - 'a' + 'A');
         });
}

// Decodes through QAudioDecoder; its signals arrive on the main thread's event loop.
class DecodeJob : public TrackJob {
 public:
  explicit DecodeJob(const std::string& path) {
    // A missing plug-in or codec is only a track we cannot play: nothing to say.
    quiet_audio_backend();
    decoder_ = std::make_unique<QAudioDecoder>();
    QAudioFormat want;
    want.setSampleFormat(QAudioFormat::Int16);
    want.setChannelCount(2);
    want.setSampleRate(44100);
    decoder_->setAudioFormat(want);
    decoder_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    QObject::connect(decoder_.get(), &QAudioDecoder::bufferReady, [this] { take_buffer(); });
    QObject::connect(decoder_.get(), &QAudioDecoder::finished, [this] { finish(true); });
    QObject::connect(decoder_.get(), qOverload<QAudioDecoder::Error>(&QAudioDecoder::error),
                     [this](QAudioDecoder::Error) { finish(false); });
    // The handlers are connected before this point, so a signal raised by start() already finds
    // them.
    if (!decoder_->isSupported())
      finish(false);
    else
      decoder_->start();
  }
  ~DecodeJob() override {
    if (decoder_) {
      // The handlers capture `this`; cutting them before stop() keeps a late signal from reaching
      // an object that is being destroyed.
      QObject::disconnect(decoder_.get(), nullptr, nullptr, nullptr);
      decoder_->stop();
    }
  }

  bool done() override { return done_; }
  PcmPtr stream() override { return result_; }

 private:
  void take_buffer() {
    if (done_) return;
    const QAudioBuffer b = decoder_->read();
    const QAudioFormat f = b.format();
    const int channels = f.channelCount();
    if (!b.isValid() || channels < 1 || f.sampleRate() < 1000) return;
    // The first usable buffer fixes the rate and the layout: mono stays 1 channel, anything wider
    // becomes 2. A later buffer that differs ends the job without a stream, because a Pcm holds a
    // single rate and layout.
    if (rate_ == 0) rate_ = f.sampleRate(), channels_ = channels == 1 ? 1 : 2;
    if (f.sampleRate() != rate_ || (channels == 1 ? 1 : 2) != channels_) return finish(false);
    const qsizetype frames = b.frameCount();
    for (qsizetype i = 0; i < frames; ++i)
      append_frame(samples_, channels, [&](int c) { return sample(b, f, i * channels + c); });
    // Checked after each buffer, so memory stops growing soon after the limit: at 44,100 Hz
    // stereo, 600 seconds is 52,920,000 samples.
    if (static_cast<double>(samples_.size()) / channels_ / rate_ > MAX_TRACK_SECONDS) finish(false);
  }

  static double sample(const QAudioBuffer& b, const QAudioFormat& f, qsizetype k) {
    switch (f.sampleFormat()) {
      case QAudioFormat::UInt8:
        return (b.constData<quint8>()[k] - 128) / 128.0;
      case QAudioFormat::Int16:
        return b.constData<qint16>()[k] / 32768.0;
      case QAudioFormat::Int32:
        return b.constData<qint32>()[k] / 2147483648.0;
      case QAudioFormat::Float: {
        const float v = b.constData<float>()[k];
        return std::isfinite(v) ? std::clamp(static_cast<double>(v), -1.0, 1.0) : 0.0;
      }
      default:
        return 0.0;
    }
  }

  // The first call decides the outcome. A failure leaves the result null and drops what was
  // decoded so far, so a partial track is not handed out; a decode that ends without samples gives
  // null too.
  void finish(bool ok) {
    if (done_) return;
    done_ = true;
    if (ok && rate_ > 0 && !samples_.empty()) {
      auto pcm = std::make_shared<Pcm>();
      pcm->rate = rate_;
      pcm->channels = channels_;
      pcm->samples = std::move(samples_);
      result_ = std::move(pcm);
    }
    samples_ = {};
  }

  // Kept until the job itself goes: finish() can run inside one of the decoder's own signals,
  // where deleting the sender would pull it away in mid-call.
  std::unique_ptr<QAudioDecoder> decoder_;
  std::vector<int16_t> samples_;
  int rate_ = 0, channels_ = 1;
  bool done_ = false;
  PcmPtr result_;
};

}  // namespace

std::unique_ptr<TrackJob> load_track(const std::string& path) {
  if (ends_with(path, ".wav")) {
    auto pcm = Wav::load(path);
    return std::make_unique<ReadyTrack>(pcm ? std::make_shared<const Pcm>(std::move(*pcm)) : nullptr);
  }
  // The refusal is still a job, already done with a null stream, so callers handle every path the
  // same way.
  if (!QCoreApplication::instance() || !(ends_with(path, ".ogg") || ends_with(path, ".mp3")))
    return std::make_unique<ReadyTrack>(nullptr);
  return std::make_unique<DecodeJob>(path);
}

}  // namespace tarrowen
