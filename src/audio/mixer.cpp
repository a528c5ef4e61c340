/*
 * Mixes a set of voices into stereo floats, with every access to them under one lock. Control
 * calls only change a voice's state; the sound follows when render or advance works through the
 * time in blocks. Both take the same path, so fades, positions and ends move on without an output
 * buffer as well. A stream that runs out leaves a flag that take_finished hands over once.
 */
#include "audio/mixer.hpp"

#include <algorithm>
#include <cmath>

#include "audio/buses.hpp"

namespace tarrowen {

Mixer::Mixer(int rate) : rate_(std::max(1000, rate)) { voices_.reserve(MAX_VOICES); }

int Mixer::rate() const {
  std::lock_guard lock(m_);
  return rate_;
}

void Mixer::set_rate(int rate) {
  std::lock_guard lock(m_);
  rate_ = std::max(1000, rate);
}

int Mixer::add_voice(std::string_view bus) {
  const int index = AudioBuses::instance().index(bus);
  std::lock_guard lock(m_);
  if (static_cast<int>(voices_.size()) >= MAX_VOICES) return -1;
  Voice v;
  // An unknown bus name gives a negative index, which falls back to bus 0.
  v.bus = index >= 0 ? index : 0;
  voices_.push_back(std::move(v));
  return static_cast<int>(voices_.size()) - 1;
}

int Mixer::voice_count() const {
  std::lock_guard lock(m_);
  return static_cast<int>(voices_.size());
}

void Mixer::play(int v, PcmPtr stream) {
  // Declared before the lock, so it is destroyed after it: freeing a long stream then never holds
  // up the audio thread.
  PcmPtr old;  // released outside the lock
  std::lock_guard lock(m_);
  if (!valid(v)) return;
  Voice& voice = voices_[v];
  old = std::move(voice.stream);
  // Must be worked out before the next line moves the stream away. Level, pitch and a running fade
  // stay as they were, so a caller wanting a fresh level sets it as well.
  voice.playing = stream && stream->frames() > 0;
  voice.stream = std::move(stream);
  voice.paused = false;
  voice.finished = false;
  voice.pos = 0.0;
}

void Mixer::stop(int v) {
  std::lock_guard lock(m_);
  if (!valid(v)) return;
  voices_[v].playing = false;
  voices_[v].pos = 0.0;
  voices_[v].fade = Fade{};
}

void Mixer::set_paused(int v, bool paused) {
  std::lock_guard lock(m_);
  if (valid(v)) voices_[v].paused = paused;
}

void Mixer::set_volume_db(int v, double db) {
  std::lock_guard lock(m_);
  if (!valid(v) || std::isnan(db)) return;
  voices_[v].db = db;
  voices_[v].fade = Fade{};
}

void Mixer::set_pitch(int v, double factor) {
  std::lock_guard lock(m_);
  // NaN needs its own test because clamp would pass it through.
  if (valid(v) && !std::isnan(factor)) voices_[v].pitch = std::clamp(factor, 0.25, 4.0);
}

void Mixer::fade_to(int v, double db, double seconds, bool stop_after) {
  std::lock_guard lock(m_);
  if (!valid(v) || std::isnan(db)) return;
  Voice& voice = voices_[v];
  // Starting from the present level lets a new fade take over halfway through an old one without a
  // jump. A length of zero or NaN completes in the next block.
  voice.fade = Fade{.active = true,
                    .stop_after = stop_after,
                    .from_db = voice.db,
                    .to_db = db,
                    .seconds = std::isnan(seconds) ? 0.0 : std::max(0.0, seconds),
                    .elapsed = 0.0};
}

bool Mixer::playing(int v) const {
  std::lock_guard lock(m_);
  return valid(v) && voices_[v].playing;
}

bool Mixer::paused(int v) const {
  std::lock_guard lock(m_);
  return valid(v) && voices_[v].paused;
}

double Mixer::position(int v) const {
  std::lock_guard lock(m_);
  if (!valid(v) || !voices_[v].playing || !voices_[v].stream) return 0.0;
  // The position counts source frames, so dividing by the stream's own rate gives seconds of the
  // recording, whatever the pitch or output rate.
  return voices_[v].pos / voices_[v].stream->rate;
}

double Mixer::volume_db(int v) const {
  std::lock_guard lock(m_);
  return valid(v) ? voices_[v].db : 0.0;
}

double Mixer::pitch(int v) const {
  std::lock_guard lock(m_);
  return valid(v) ? voices_[v].pitch : 1.0;
}

PcmPtr Mixer::stream(int v) const {
  std::lock_guard lock(m_);
  return valid(v) ? voices_[v].stream : nullptr;
}

bool Mixer::fading(int v) const {
  std::lock_guard lock(m_);
  return valid(v) && voices_[v].fade.active;
}

bool Mixer::take_finished(int v) {
  std::lock_guard lock(m_);
  if (!valid(v) || !voices_[v].finished) return false;
  voices_[v].finished = false;
  return true;
}

void Mixer::render(float* stereo, int frames) {
  if (frames <= 0) return;
  std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
  std::lock_guard lock(m_);
  run(stereo, frames);
}

void Mixer::advance(int64_t frames) {
  std::lock_guard lock(m_);
  run(nullptr, frames);
}

void Mixer::run(float* out, int64_t frames) {
  for (int64_t done = 0; done < frames;) {
    // The last block may be shorter: 600 frames run as 256, 256 and 88.
    const int n = static_cast<int>(std::min<int64_t>(BLOCK, frames - done));
    const double block_seconds = static_cast<double>(n) / rate_;
    for (Voice& v : voices_)
      if (v.playing && v.stream) run_voice(v, out ? out + 2 * done : nullptr, n, block_seconds);
    done += n;
  }
}

void Mixer::run_voice(Voice& v, float* out, int n, double block_seconds) {
  // The level before the fade moves is kept as the start of this block's gain ramp.
  const double db0 = v.db;
  bool stop_now = false;
  if (v.fade.active) {
    Fade& f = v.fade;
    // Fades advance before the pause is looked at, so they keep running, and can stop the voice,
    // while it is paused.
    f.elapsed += block_seconds;
    const double t = f.seconds <= 0.0 ? 1.0 : std::min(1.0, f.elapsed / f.seconds);
    // Halfway through a fade from 0 to -80 dB the level is -40.
    v.db = f.from_db + (f.to_db - f.from_db) * t;
    if (t >= 1.0) {
      // Read before the reset on the next line clears it.
      stop_now = f.stop_after;
      f = Fade{};
    }
  }
  if (!v.paused) {
    const Pcm& s = *v.stream;
    const int64_t len = s.frames();
    // Source frames per output frame: a 22050 Hz stream on a 44100 Hz output moves 0.5 at pitch 1
    // and 1.0 at pitch 2.
    const double step = static_cast<double>(s.rate) / rate_ * v.pitch;
    const float bus = AudioBuses::instance().gain(v.bus);
    const float g0 = db_to_gain(db0) * bus, g1 = db_to_gain(v.db) * bus;
    if (out && (g0 > 0.0f || g1 > 0.0f)) {
      const int16_t* data = s.samples.data();
      const bool stereo = s.channels == 2;
      for (int k = 0; k < n; ++k) {
        const auto i = static_cast<int64_t>(v.pos);
        if (i >= len) break;
        const float frac = static_cast<float>(v.pos - static_cast<double>(i));
        // The last frame has no successor, so it blends with itself instead of reading past the
        // end.
        const int64_t j = i + 1 < len ? i + 1 : i;
        // The gain slides from g0 to g1 across the block to avoid audible steps, and the factor
        // brings 16-bit samples to the range -1 to 1.
        const float g = (g0 + (g1 - g0) * (static_cast<float>(k) / n)) * (1.0f / 32768.0f);
        float l, r;
        if (stereo) {
          l = data[2 * i] + (data[2 * j] - data[2 * i]) * frac;
          r = data[2 * i + 1] + (data[2 * j + 1] - data[2 * i + 1]) * frac;
        } else {
          l = r = data[i] + (data[j] - data[i]) * frac;
        }
        // Added, not assigned, since the voices share this buffer. Nothing limits the sum here.
        out[2 * k] += l * g;
        out[2 * k + 1] += r * g;
        v.pos += step;
      }
    } else {
      // An inaudible voice still keeps time, so it is in the right place when its level rises.
      v.pos += step * n;
    }
    // A natural end comes before a stop due in the same block, so it is still reported as
    // finished.
    if (v.pos >= static_cast<double>(len)) {
      v.playing = false;
      v.finished = true;
      v.pos = 0.0;
      v.fade = Fade{};
      return;
    }
  }
  if (stop_now) {
    v.playing = false;
    v.pos = 0.0;
  }
}

}  // namespace tarrowen
