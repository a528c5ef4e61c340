// Writes every synthesised sound tone as a 16-bit WAV file, so the tones can
// be listened to and measured. Not part of the game.
//
//   write_tones [folder]     (default: ./tones)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/sounds.hpp"
#include "audio/tone.hpp"
#include "audio/wav.hpp"

int main(int argc, char** argv) {
  using namespace tarrowen;
  const std::filesystem::path folder = argc > 1 ? argv[1] : "tones";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int failed = 0;
  for (const Sounds::SoundRow& row : Sounds::SOUNDS) {
    if (row.tone.empty()) {
      std::printf("%-8s no tone (plays only from its sound file)\n", std::string(row.id).c_str());
      continue;
    }
    const Pcm pcm = Tone::synthesize_pcm(row.tone);
    int peak = 0;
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
