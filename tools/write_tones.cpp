// Writes every synthesised sound tone as a 16-bit WAV file, so the tones can
// be listened to and measured; with --music, the game's twenty music tracks
// instead, with their length, peak, loudness and key. Not part of the game.
//
//   write_tones [folder]          (default: ./tones)
//   write_tones --music folder    (the build writes the game's music this way)

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio/composer.hpp"
#include "audio/loudness.hpp"
#include "audio/music.hpp"
#include "audio/sounds.hpp"
#include "audio/soundtrack.hpp"
#include "audio/tone.hpp"
#include "audio/wav.hpp"

namespace {

using namespace tarrowen;

// Saves each row that has a tone and prints its measurements. A failed file doesn't stop the rest,
// but makes the result 1; a row without a tone is reported and not counted as a failure.
int write_sounds(const std::filesystem::path& folder) {
  int failed = 0;
  for (const Sounds::SoundRow& row : Sounds::SOUNDS) {
    if (row.tone.empty()) {
      std::printf("%-8s no tone (plays only from its sound file)\n", std::string(row.id).c_str());
      continue;
    }
    const Pcm pcm = Tone::synthesize_pcm(row.tone);
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 doesn't fit in 16 bits.
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    const std::filesystem::path file = folder / (std::string(row.id) + ".wav");
    const bool ok = Wav::save(file.string(), pcm);
    failed += !ok;
    std::printf("%-8s %6lld samples  %.4f s  %zu notes  peak %5d  %s%s\n", std::string(row.id).c_str(),
                static_cast<long long>(pcm.frames()), pcm.seconds(), row.tone.size(), peak,
                file.string().c_str(), ok ? "" : "  (could not write)");
  }
  return failed ? 1 : 0;
}

// One track's report line. ok stays false until the last step of write_track, so an early return
// leaves a named row that is printed as FAILED.
struct Written {
  std::string name, key, form, band;
  double seconds = 0, peak = 0, lufs = 0, dc = 0, bpm = 0, jump = 0;
  int meter = 0, bytes = 0;
  bool ok = false;
};

// Composes, renders, saves and measures one track. It runs on several threads at once, so it
// prints nothing and gives its result back for write_music to report.
Written write_track(const std::filesystem::path& folder, std::string_view name) {
  Written w;
  w.name = std::string(name);
  const std::optional<Score::Piece> piece = Composer::compose(name);
  if (!piece) return w;
  const Pcm pcm = Soundtrack::render(*piece);
  const std::string bytes = Wav::encode(pcm);
  // Written beside, then moved in: a reader never sees half a track.
  const std::filesystem::path file = folder / (w.name + ".wav"), part = folder / (w.name + ".wav.part");
  {
    std::FILE* f = std::fopen(part.string().c_str(), "wb");
    if (!f) return w;
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so that the file is closed even after a short write. Its own
    // result counts too, as buffered bytes may only reach the disk then.
    if (std::fclose(f) != 0 || !wrote) return w;
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (ec) return w;
  w.seconds = pcm.seconds();
  w.peak = Loudness::peak_dbfs(pcm.samples);
  w.lufs = Loudness::integrated_lufs(pcm.samples, pcm.rate);
  w.dc = Loudness::dc_offset(pcm.samples);
  w.key = piece->key;
  w.form = piece->form();
  w.bpm = piece->bpm;
  w.meter = piece->beats_per_bar;
  w.bytes = static_cast<int>(bytes.size());
  for (const Score::Part& p : piece->parts) {
    const std::string n = Score::instrument_name(p.instrument);
    if (w.band.find(n) == std::string::npos) w.band += (w.band.empty() ? "" : ", ") + n;
  }
  // A click is a step at a note's start that stands out from the sound that
  // follows it: the most any note's first steps exceed those of its next 3 ms.
  const auto& x = pcm.samples;
  const int64_t size = static_cast<int64_t>(x.size());
  // The change between neighbouring samples as a share of full scale: 16384 gives 0.5. It reads i
  // - 1, so i must be at least 1.
  auto step = [&](int64_t i) { return std::abs(x[i] - x[i - 1]) / 32768.0; };
  for (const Score::Note& n : piece->notes) {
    const int64_t s = Soundtrack::note_start(*piece, n);
    // The loops below read from s - 1 to s + 68, so notes too near either end of the track are
    // left out.
    if (s < 70 || s + 70 >= size) continue;
    double onset = 0, around = 0;
    for (int64_t i = s; i < s + 4; ++i) onset = std::max(onset, step(i));
    for (int64_t i = 1; i <= 64; ++i) around = std::max(around, step(s + 4 + i));
    // An onset step of 0.05 against 0.02 afterwards counts as 0.03. Notes that don't stand out
    // leave the value as it is, never below 0.
    w.jump = std::max(w.jump, onset - around);
  }
  // The limits are checked after the file is in place, so a track that fails them is still there
  // to listen to. The click value is only reported and doesn't decide ok.
  w.ok = w.seconds >= 60 && w.seconds <= 150 && w.peak < -1.0 &&
         std::abs(w.lufs - Soundtrack::TARGET_LUFS) <= 1.0 && std::abs(w.dc) < 1e-3;
  return w;
}

// Shares the tracks out among threads and reports when all are done, in table order whichever
// finished first. Each name must occur once, since two threads on one name would write the same
// .part file.
int write_music(const std::filesystem::path& folder) {
  std::vector<std::string_view> names;
  for (const Music::TrackRow& row : Music::TRACKS)
    for (std::string_view n : row.tracks) names.push_back(n);
  // Sized before the threads start and never resized, so each thread can fill its own slots
  // without a lock.
  std::vector<Written> done(names.size());
  std::atomic<size_t> next{0};
  // hardware_concurrency may return 0 when the count is unknown; the clamp still gives one thread.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The atomic increment hands each index to one thread only. Every thread ends on its first
      // index past the last track.
      for (size_t i; (i = next++) < names.size();) done[i] = write_track(folder, names[i]);
    });
  for (std::thread& t : pool) t.join();
  int failed = 0;
  double bytes = 0;
  for (const Written& w : done) {
    failed += !w.ok;
    bytes += w.bytes;
    std::printf(
        "%-20s %6.1f s  peak %5.1f dBFS  %6.1f LUFS  dc %+.5f  click %.4f  %-20s %3.0f bpm %d/4  %s  "
        "[%s]%s\n",
        w.name.c_str(), w.seconds, w.peak, w.lufs, w.dc, w.jump, w.key.c_str(), w.bpm, w.meter,
        w.form.c_str(), w.band.c_str(), w.ok ? "" : "  FAILED");
  }
  std::printf("%zu tracks, %.1f MB in %s\n", done.size(), bytes / 1e6, folder.string().c_str());
  return failed ? 1 : 0;
}

}  // namespace

// Without a folder argument the output goes to "music" or "tones". The error code keeps
// create_directories from throwing; if the folder can't be made, the writes into it fail and set
// the exit code.
int main(int argc, char** argv) {
  const bool music = argc > 1 && std::string(argv[1]) == "--music";
  const std::filesystem::path folder =
      music ? (argc > 2 ? argv[2] : "music") : (argc > 1 ? argv[1] : "tones");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return music ? write_music(folder) : write_sounds(folder);
}
