/*
 * Finds or synthesises the sounds once at construction, then turns a request for an id into at
 * most one voice start and one haptic pulse. A request goes from play_sound through the registered
 * service to play, which checks the settings, and on to sound, which throttles, picks the
 * recording or tone and claims a voice. Separately, process gathers frame time and lets
 * watch_levels compare the game with its last look, requesting the level-up sound through the same
 * play path.
 */
#include "audio/sfx.hpp"

#include <filesystem>

#include "audio/mix.hpp"
#include "audio/tone.hpp"
#include "audio/wav.hpp"
#include "core/env.hpp"
#include "core/game_state.hpp"
#include "core/settings.hpp"
#include "core/xp.hpp"
#include "platform/assets.hpp"
#include "platform/vibration.hpp"

namespace tarrowen {

namespace {
// The whole-run sound effects service the application made (one audio output per process).
Sfx* g_service = nullptr;

// The id's WAV files: numbered variants "<id>_1.wav" up to the first missing
// number win over a single "<id>.wav". Files that do not decode are left out.
std::vector<PcmPtr> find_files(const std::string& folder, std::string_view id) {
  namespace fs = std::filesystem;
  std::vector<PcmPtr> out;
  std::error_code ec;
  const fs::path dir(folder);
  if (folder.empty() || !fs::is_directory(dir, ec)) return out;
  for (int k = 1;; ++k) {
    const fs::path p = dir / (std::string(id) + "_" + std::to_string(k) + ".wav");
    if (!fs::is_regular_file(p, ec)) break;
    // An undecodable variant is skipped but the count goes on: with a bad second file of three,
    // the first and third fill slots 0 and 1.
    if (auto pcm = Wav::load(p.string())) out.push_back(std::make_shared<const Pcm>(std::move(*pcm)));
  }
  if (out.empty()) {
    const fs::path single = dir / (std::string(id) + ".wav");
    if (fs::is_regular_file(single, ec))
      if (auto pcm = Wav::load(single.string())) out.push_back(std::make_shared<const Pcm>(std::move(*pcm)));
  }
  return out;
}
}  // namespace

std::string Sfx::default_folder() { return Platform::asset_path_utf8("audio/sfx"); }

Sfx::Sfx(Mixer& mixer, GameFinder finder, std::string folder, Vibration* vib)
    : mixer_(mixer), finder_(std::move(finder)), vib_(vib) {
  Mix::ensure_buses();
  for (int& v : voices_) v = mixer_.add_voice(Mix::SFX_BUS);
  entries_.reserve(Sounds::SOUNDS.size());
  for (const Sounds::SoundRow& row : Sounds::SOUNDS) {
    Entry e;
    e.row = &row;
    e.files = find_files(folder, row.id);
    if (e.files.empty() && !row.tone.empty())
      e.tone = std::make_shared<const Pcm>(Tone::synthesize_pcm(row.tone));
    entries_.push_back(std::move(e));
  }
  // The newest instance takes over; the destructor clears the pointer only if it is still its own,
  // so an older one going away does not unregister a newer.
  g_service = this;
}

Sfx::~Sfx() {
  if (g_service == this) g_service = nullptr;
}

Sfx* Sfx::service() { return g_service; }

Sfx::Entry* Sfx::entry(std::string_view id) {
  for (Entry& e : entries_)
    if (e.row->id == id) return &e;
  return nullptr;
}

const Sfx::Entry* Sfx::entry(std::string_view id) const { return const_cast<Sfx*>(this)->entry(id); }

int Sfx::file_count(std::string_view id) const {
  const Entry* e = entry(id);
  return e ? static_cast<int>(e->files.size()) : 0;
}

PcmPtr Sfx::tone(std::string_view id) const {
  const Entry* e = entry(id);
  return e ? e->tone : nullptr;
}

void Sfx::play(SoundId id) {
  Entry* e = entry(id);
  if (!e) return;
  const GameState* state = find_game(finder_);
  static const Json no_settings = Json::object();
  const Json& settings = state ? state->settings : no_settings;
  if (Settings::sound_volume(settings) > 0) sound(*e);
  Vibration& vib = vib_ ? *vib_ : vibration();
  // Decided apart from the sound above: a muted or throttled request still pulses.
  if (e->row->pulse_ms > 0 && Settings::get(settings, Settings::HAPTICS) && vib.handheld())
    vib.vibrate(e->row->pulse_ms);
}

void Sfx::sound(Entry& e) {
  const int64_t now = env().monotonic_ms();
  // last_start_ms moves only when a voice is started, so dropped requests do not prolong the wait:
  // after "collect" at 1000 ms, 1070 is refused and 1080 may play.
  if (now - e.last_start_ms < Sounds::gap_ms(e.row->id)) return;

  PcmPtr stream;
  double base_db = 0.0;
  if (!e.files.empty()) {
    // The turn moves on here even when no voice is free below.
    e.last_variant = Mix::next_variant(e.last_variant, static_cast<int>(e.files.size()));
    stream = e.files[e.last_variant];
  } else if (!e.row->tone.empty()) {
    if (!e.tone) e.tone = std::make_shared<const Pcm>(Tone::synthesize_pcm(e.row->tone));
    stream = e.tone;
    base_db = Sounds::synth_db(e.row->id);
  } else {
    return;
  }

  // First free voice; when all play, the one furthest into its sound (the earlier on a tie).
  int pick = -1;
  double furthest = -1.0;
  for (int v : voices_) {
    if (!mixer_.playing(v)) {
      pick = v;
      furthest = -1.0;
      break;
    }
    if (const double pos = mixer_.position(v); pos > furthest) furthest = pos, pick = v;
  }
  if (pick < 0) return;
  // Only "tab" may cut off a busy voice; other ids are dropped when all three play.
  if (mixer_.playing(pick) && e.row->id != "tab") return;

  e.last_start_ms = now;
  const double spread = e.row->pitch_spread;
  const double volume = base_db + (env().random_real() * 2.0 - 1.0) * Sounds::VOLUME_SPREAD_DB;
  const double pitch = 1.0 + (env().random_real() * 2.0 - 1.0) * spread;
  mixer_.set_volume_db(pick, volume);
  mixer_.set_pitch(pick, pitch);
  mixer_.play(pick, std::move(stream));
}

void Sfx::process(double dt) {
  // Written this way round so that a NaN frame time is refused too and cannot stick in gathered_.
  if (!(dt > 0.0)) return;
  gathered_ += dt;
  if (gathered_ < WATCH_SECONDS) return;
  // Cleared rather than reduced by the interval, so one long frame of 2 s brings a single look,
  // not four.
  gathered_ = 0.0;
  watch_levels();
}

void Sfx::watch_levels() {
  const GameState* state = find_game(finder_);
  if (!state) return;
  int64_t total = 0;
  for (const VillagerRecord& v : state->villagers)
    for (double xp : v.xp) total += Simulation::level_for_xp(xp);
  const auto count = static_cast<int64_t>(state->villagers.size());
  // The head count must match, since a newcomer's levels can also raise the sum; the first look
  // finds -1 and only records. With five villagers before and after, 12 to 14 requests one sound.
  if (count == last_count_ && last_total_ >= 0 && total > last_total_) play("levelup");
  last_count_ = count;
  last_total_ = total;
}

void play_sound(SoundId id) {
  if (Sfx* s = Sfx::service()) s->play(id);
}

}  // namespace tarrowen
