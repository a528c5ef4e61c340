#pragma once
// Sfx: the service that plays the game's short sounds and their haptic
// pulses. Screens call play() with a sound id after an action succeeded.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/game_link.hpp"
#include "audio/mixer.hpp"
#include "audio/pcm.hpp"
#include "audio/sounds.hpp"

namespace tarrowen {

class Vibration;

/// Plays sound ids on three voices of the "Sfx" bus, from the id's WAV files
/// when shipped (numbered variants in turn), else from its tone synthesised at
/// start; varies volume (±1 dB) and pitch, throttles repeats, and on its own
/// plays "levelup" when the villagers' summed skill levels rise.
class Sfx {
 public:
  /// Sounds that can play at once.
  static constexpr int MAX_VOICES = 3;
  /// The level-up watch looks at the game this often, seconds.
  static constexpr double WATCH_SECONDS = 0.5;

  /// The shipped sound-effects folder.
  static std::string default_folder();

  /// Makes the buses and voices, looks up every id's files in `folder` once
  /// and synthesises the tones of the ids without files. `vib` null means the
  /// installed vibration(). Becomes the service that service() returns.
  Sfx(Mixer& mixer, GameFinder finder, std::string folder = default_folder(), Vibration* vib = nullptr);
  ~Sfx();
  Sfx(const Sfx&) = delete;
  Sfx& operator=(const Sfx&) = delete;

  /// The Sfx of the run, or nullptr when there is none.
  static Sfx* service();

  /// Plays `id` when the sound volume is above 0, and independently runs its
  /// haptic pulse on a handheld when the "haptics" setting is on. An unknown
  /// id, a throttled one or one with no free voice is dropped without notice.
  void play(SoundId id);

  /// Every frame, with the frame time in seconds: the level-up watch.
  void process(double dt);

  /// Mixer voice of the k-th sound voice (tests and tools).
  int voice(int k) const { return voices_[k]; }
  /// Number of sound files found for `id`.
  int file_count(std::string_view id) const;
  /// The synthesised tone of `id`, or null when it has files or no tone.
  PcmPtr tone(std::string_view id) const;

 private:
  struct Entry {
    const Sounds::SoundRow* row = nullptr;
    std::vector<PcmPtr> files;
    PcmPtr tone;
    int last_variant = -1;
    int64_t last_start_ms = -1000;
  };
  Entry* entry(std::string_view id);
  const Entry* entry(std::string_view id) const;
  void sound(Entry& e);
  void watch_levels();

  Mixer& mixer_;
  GameFinder finder_;
  Vibration* vib_;
  std::array<int, MAX_VOICES> voices_{};
  std::vector<Entry> entries_;
  double gathered_ = 0.0;
  int64_t last_total_ = -1;
  int64_t last_count_ = -1;
};

/// Plays `id` on the run's Sfx, or nothing when there is none.
void play_sound(SoundId id);

}  // namespace tarrowen
