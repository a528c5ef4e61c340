#pragma once
// Our own small mixer: a fixed set of voices, each playing one stream at its
// own volume and pitch on a bus, mixed to interleaved stereo floats. The main
// thread sets voices up; the audio thread renders. One short lock guards both.

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "audio/pcm.hpp"

namespace tarrowen {

/// Voices mixed into one stereo output at `rate` Hz. Pitch is resampling
/// (linear interpolation), so a higher pitch also plays shorter. Volume per
/// voice in dB with optional fades that run on audio time; the voice's bus
/// gain (AudioBuses) is read once per block.
class Mixer {
 public:
  /// Output rate used unless the device asks for another.
  static constexpr int DEFAULT_RATE = 44100;
  /// Most voices one mixer holds.
  static constexpr int MAX_VOICES = 16;
  /// Frames per processing block: fades and bus gains move once per block.
  static constexpr int BLOCK = 256;

  explicit Mixer(int rate = DEFAULT_RATE);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// Output rate in Hz.
  int rate() const;
  /// Changes the output rate (the device's choice); voices keep their place.
  void set_rate(int rate);

  /// A new voice on the bus named `bus` (Master when it does not exist): its
  /// index, or -1 when the mixer is full. Starts stopped at 0 dB, pitch 1.
  int add_voice(std::string_view bus);
  /// Number of voices.
  int voice_count() const;

  /// Starts `stream` on voice `v` from its beginning, unpaused; replaces what
  /// the voice played and forgets an unreported end. A null stream stops it.
  void play(int v, PcmPtr stream);
  /// Stops voice `v` (no end is reported) and drops its fade.
  void stop(int v);
  /// Holds voice `v` where it is, or lets it go on.
  void set_paused(int v, bool paused);
  /// Sets the volume of voice `v` in dB at once, dropping a running fade.
  void set_volume_db(int v, double db);
  /// Sets the pitch factor of voice `v` (kept within 0.25 to 4).
  void set_pitch(int v, double factor);
  /// Fades voice `v` from its current level to `db` over `seconds`, linear in
  /// dB; with `stop_after` the voice stops when the fade completes. Replaces
  /// the voice's previous fade and the stop that was to follow it.
  void fade_to(int v, double db, double seconds, bool stop_after = false);

  /// True from play until the stream ends or the voice is stopped (also while paused).
  bool playing(int v) const;
  bool paused(int v) const;
  /// Seconds into the stream (0 when stopped).
  double position(int v) const;
  double volume_db(int v) const;
  double pitch(int v) const;
  /// The stream of voice `v` (kept after it ends), or null.
  PcmPtr stream(int v) const;
  /// True while a fade runs on voice `v`.
  bool fading(int v) const;
  /// True once after the stream of voice `v` reached its end by itself.
  bool take_finished(int v);

  /// Mixes the next `frames` frames into `stereo` (2 × frames floats, overwritten).
  void render(float* stereo, int frames);
  /// Moves every voice `frames` frames on without producing sound (no device).
  void advance(int64_t frames);

 private:
  struct Fade {
    bool active = false;
    bool stop_after = false;
    double from_db = 0.0, to_db = 0.0, seconds = 0.0, elapsed = 0.0;
  };
  struct Voice {
    int bus = 0;
    PcmPtr stream;
    bool playing = false, paused = false, finished = false;
    double pos = 0.0;  // source frames
    double db = 0.0;
    double pitch = 1.0;
    Fade fade;
  };

  bool valid(int v) const { return v >= 0 && v < static_cast<int>(voices_.size()); }
  void run(float* out, int64_t frames);
  void run_voice(Voice& v, float* out, int n, double block_seconds);

  mutable std::mutex m_;
  std::vector<Voice> voices_;
  int rate_;
};

}  // namespace tarrowen
