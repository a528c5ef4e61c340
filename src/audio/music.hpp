#pragma once
// Music: the service that plays the current age's two tracks one at a time
// with silent gaps between them, crossfades to the new age's tracks when the
// age changes, and holds still while the application is paused or the music
// volume is at zero. It reads the game only through its GameFinder.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "audio/game_link.hpp"
#include "audio/mixer.hpp"
#include "audio/pcm.hpp"
#include "audio/track_loader.hpp"
#include "core/defs.hpp"

namespace tarrowen {

/// The music player of the run. Runs by itself from process(); only the
/// application's pause and resume come from outside.
class Music {
 public:
  /// Silence between one track's end and the next start, uniformly random, seconds.
  static constexpr double GAP_MIN = 20.0;
  static constexpr double GAP_MAX = 50.0;
  /// Silence before the first track of the run, seconds.
  static constexpr double FIRST_GAP = 1.5;
  /// Crossfade on an age change, and the fade-out of a replaced track, seconds.
  static constexpr double FADE_SECONDS = 5.0;
  /// Fade-in after a gap and after a resume, seconds.
  static constexpr double FADE_IN_SECONDS = 2.5;
  /// The player looks at the game this often, seconds.
  static constexpr double CHECK_SECONDS = 0.5;
  /// Where a voice starts from and fades out to, dB.
  static constexpr double OFF_DB = -80.0;
  /// The music bus at or below this level counts as off, dB.
  static constexpr double SILENT_DB = -79.0;

  /// One row of the track table: from this age index on, these two tracks.
  struct TrackRow {
    int age_index;
    std::array<std::string_view, 2> tracks;
  };
  /// The track sets by age.
  static const std::array<TrackRow, Defs::AGE_COUNT> TRACKS;
  /// Extensions tried for a track, in order.
  static constexpr std::array<std::string_view, 3> EXTENSIONS = {".ogg", ".wav", ".mp3"};

  /// Starts loading a track file (load_track unless a test gives its own).
  using Loader = std::function<std::unique_ptr<TrackJob>(const std::string& path)>;

  /// The shipped music folder.
  static std::string default_folder();
  /// The row of TRACKS for an age index: the last whose age index is at most it (-1 when none).
  static int set_for(int age_index);
  /// The first existing file of a track in `folder`, trying EXTENSIONS in order; "" when none.
  static std::string find_track(const std::string& folder, std::string_view name);
  /// Makes sure the buses exist and makes two voices on the "Music" bus.
  Music(Mixer& mixer, GameFinder finder, std::string folder = default_folder(), Loader loader = load_track);

  /// Every frame, with the frame time in seconds.
  void process(double dt);
  /// The application was paused: both voices hold where they are.
  void suspend();
  /// The application came back: the voices go on, the current one fading in again.
  void resume();

  /// Mixer voice of the current track and of the spare one.
  int current_voice() const { return voices_[current_]; }
  int spare_voice() const { return voices_[1 - current_]; }
  /// Name of the last track started ("" before the first).
  const std::string& last_track() const { return last_track_; }
  /// Seconds left of the gap countdown.
  double gap() const { return gap_; }
  /// Row of TRACKS in use, -1 before the first check that found a game.
  int current_set() const { return set_; }
  bool suspended() const { return suspended_; }
  bool silent() const { return silent_; }
  /// True while a chosen track is still being decoded.
  bool loading() const { return pending_.job != nullptr; }

 private:
  void check(double dt);
  void start_next(double fade_in);
  void finish_pending();
  void begin(const std::string& name, PcmPtr stream, double fade_in);

  // The track chosen last, until its file is decoded.
  struct Pending {
    std::unique_ptr<TrackJob> job;
    std::string name;
    double fade_in = 0.0;
  };

  Mixer& mixer_;
  GameFinder finder_;
  std::string folder_;
  Loader loader_;
  std::array<int, 2> voices_{};
  int current_ = 0;
  int set_ = -1;
  std::string last_track_;
  double gap_ = FIRST_GAP;
  double gathered_ = 0.0;
  bool suspended_ = false;
  bool silent_ = false;
  Pending pending_;
};

}  // namespace tarrowen
