/*
 * Plays background music that follows the game's age, using two mixer voices so that one track can
 * fade in while the other fades out. Each process call collects ended tracks and starts a track
 * whose decoding is done; at longer intervals it also checks the age, the bus level and the gap
 * between tracks. A choice goes from start_next through a loader job to begin, which swaps the
 * roles of the voices. Suspension and a silent bus both pause the voices and hold back new starts.
 */
#include "audio/music.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "audio/buses.hpp"
#include "audio/mix.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "platform/assets.hpp"

namespace tarrowen {

const std::array<Music::TrackRow, Defs::AGE_COUNT> Music::TRACKS = {{
    {0, {"music_stone_1", "music_stone_2"}},
    {1, {"music_bronze_1", "music_bronze_2"}},
    {2, {"music_classical_1", "music_classical_2"}},
    {3, {"music_medieval_1", "music_medieval_2"}},
    {4, {"music_renaissance_1", "music_renaissance_2"}},
    {5, {"music_industrial_1", "music_industrial_2"}},
    {6, {"music_modern_1", "music_modern_2"}},
    {7, {"music_digital_1", "music_digital_2"}},
    {8, {"music_cyber_1", "music_cyber_2"}},
    {9, {"music_stellar_1", "music_stellar_2"}},
}};

std::string Music::default_folder() {
  const std::string shipped = Platform::asset_path_utf8("audio/music");
#ifdef TARROWEN_MUSIC_DIR
  // A game run from its build tree plays the tracks that build rendered.
  std::error_code ec;
  // The error code overload reports a failed lookup as false instead of throwing.
  if (!std::filesystem::is_directory(shipped, ec) && std::filesystem::is_directory(TARROWEN_MUSIC_DIR, ec))
    return TARROWEN_MUSIC_DIR;
#endif
  return shipped;
}

// Takes the last row whose age is not above the given one, which relies on the rows being in
// ascending order: 4 gives row 4, 12 gives row 9, and a negative age gives -1.
int Music::set_for(int age_index) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(TRACKS.size()); ++i)
    if (TRACKS[i].age_index <= age_index) found = i;
  return found;
}

std::string Music::find_track(const std::string& folder, std::string_view name) {
  namespace fs = std::filesystem;
  if (folder.empty()) return "";
  std::error_code ec;
  // The order of the extensions decides which file wins when a track exists in several formats.
  for (std::string_view ext : EXTENSIONS) {
    const fs::path p = fs::path(folder) / (std::string(name) + std::string(ext));
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

Music::Music(Mixer& mixer, GameFinder finder, std::string folder, Loader loader)
    : mixer_(mixer), finder_(std::move(finder)), folder_(std::move(folder)), loader_(std::move(loader)) {
  Mix::ensure_buses();
  for (int& v : voices_) {
    v = mixer_.add_voice(Mix::MUSIC_BUS);
    mixer_.set_volume_db(v, OFF_DB);
  }
}

void Music::process(double dt) {
  // A track that ends by itself opens a gap; the spare voice's end changes nothing.
  if (mixer_.take_finished(current_voice())) gap_ = GAP_MIN + env().random_real() * (GAP_MAX - GAP_MIN);
  // Taken and dropped so that an old end is not mistaken for a new one once this voice becomes the
  // current one.
  mixer_.take_finished(spare_voice());
  finish_pending();
  if (dt > 0.0) gathered_ += dt;
  if (gathered_ < CHECK_SECONDS) return;
  // The whole gathered time is passed on, so the gap shrinks by real time even when calls come
  // late.
  const double span = gathered_;
  gathered_ = 0.0;
  check(span);
}

void Music::check(double dt) {
  const GameState* state = find_game(finder_);
  if (!state || suspended_) return;

  const auto& buses = AudioBuses::instance();
  const int bus = buses.index(Mix::MUSIC_BUS);
  const bool silent = buses.muted(bus) || buses.volume_db(bus) <= SILENT_DB;
  if (silent != silent_) {
    silent_ = silent;
    // Only a change of state touches the voices, which pick up where they were when the bus is
    // audible again.
    for (int v : voices_) mixer_.set_paused(v, suspended_ || silent_);
  }
  // Returning here also freezes the gap, and an age change is noticed only once the bus is
  // audible.
  if (silent_) return;

  const int set = set_for(Eras::index(*state));
  if (set != set_) {
    // The first set found waits for the gap like any other start; only a later change cross-fades
    // at once.
    const bool had = set_ >= 0;
    set_ = set;
    if (had) {
      start_next(FADE_SECONDS);
      return;
    }
  }

  // While a chosen track is decoding, its start is already under way.
  if (!mixer_.playing(current_voice()) && !pending_.job) {
    gap_ -= dt;
    if (gap_ <= 0.0) start_next(FADE_IN_SECONDS);
  }
}

void Music::start_next(double fade_in) {
  if (set_ < 0) return;
  std::vector<std::string_view> names;
  for (std::string_view n : TRACKS[set_].tracks)
    if (n != last_track_) names.push_back(n);
  // Reached when the last track played was the set's only name; repeating it is better than having
  // nothing to pick.
  if (names.empty()) names.assign(TRACKS[set_].tracks.begin(), TRACKS[set_].tracks.end());
  const int n = static_cast<int>(names.size());
  // With two names, a draw of 0.7 gives index 1; the upper bound covers a draw of exactly 1.
  const int pick = std::min(static_cast<int>(std::floor(env().random_real() * n)), n - 1);
  const std::string name(names[std::max(0, pick)]);

  // A newer choice replaces one still decoding.
  pending_ = Pending{};
  const std::string path = find_track(folder_, name);
  std::unique_ptr<TrackJob> job = path.empty() || !loader_ ? nullptr : loader_(path);
  if (!job) {
    // A missing file waits out the longest gap, or each check would try again at once.
    gap_ = GAP_MAX;
    return;
  }
  pending_ = Pending{.job = std::move(job), .name = name, .fade_in = fade_in};
  finish_pending();  // a WAV file is ready at once
}

void Music::finish_pending() {
  // A decoded track stays pending during suspension or silence and starts on a later call.
  if (!pending_.job || !pending_.job->done() || suspended_ || silent_) return;
  PcmPtr stream = pending_.job->stream();
  // Moved out first, so that the job is cleared whether or not its stream can be played.
  Pending done = std::move(pending_);
  pending_ = Pending{};
  if (!stream) {
    // An unplayable file counts as none: wait and choose afresh.
    gap_ = GAP_MAX;
    return;
  }
  begin(done.name, std::move(stream), done.fade_in);
}

void Music::begin(const std::string& name, PcmPtr stream, double fade_in) {
  last_track_ = name;
  const int spare = spare_voice(), current = current_voice();
  // Comes before play because it also drops a fade left from this voice's last turn, whose stop
  // would otherwise cut off the new track.
  mixer_.set_volume_db(spare, OFF_DB);
  mixer_.play(spare, std::move(stream));
  mixer_.fade_to(spare, 0.0, fade_in);
  if (mixer_.playing(current)) mixer_.fade_to(current, OFF_DB, FADE_SECONDS, true);
  // Swapped last: from here on the new track counts as current and the one fading out as spare.
  current_ = 1 - current_;
}

void Music::suspend() {
  suspended_ = true;
  for (int v : voices_) mixer_.set_paused(v, true);
}

void Music::resume() {
  // A repeated call must not restart the fade-in of a track already playing.
  if (!suspended_) return;
  suspended_ = false;
  for (int v : voices_) mixer_.set_paused(v, silent_);
  if (!silent_ && mixer_.playing(current_voice())) {
    // A fade starts from the present level, so the voice goes down to off first to come back in
    // gently.
    mixer_.set_volume_db(current_voice(), OFF_DB);
    mixer_.fade_to(current_voice(), 0.0, FADE_IN_SECONDS);
  }
}

}  // namespace tarrowen
