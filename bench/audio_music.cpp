// The cost of the music: mixing two tracks through a crossfade (what the
// player adds to the audio thread), loading a track when it starts, and
// rendering one at build time.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "audio/buses.hpp"
#include "audio/mix.hpp"
#include "audio/mixer.hpp"
#include "audio/music.hpp"
#include "audio/soundtrack.hpp"
#include "audio/track_loader.hpp"
#include "audio/wav.hpp"

namespace {

using namespace tarrowen;

PcmPtr track(std::string_view name) {
  static const std::string folder = Music::default_folder();
  auto job = load_track(Music::find_track(folder, name));
  return job ? job->stream() : nullptr;
}

// One second of output at 44.1 kHz with both music voices playing and fading.
void BM_MixTwoMusicVoices(benchmark::State& state) {
  AudioBuses::instance().reset();
  Mix::ensure_buses();
  Mixer mixer(44100);
  const int a = mixer.add_voice(Mix::MUSIC_BUS), b = mixer.add_voice(Mix::MUSIC_BUS);
  const PcmPtr one = track("music_stone_1"), two = track("music_stone_2");
  if (!one || !two) return state.SkipWithError("no rendered music: build the music target");
  std::vector<float> out(2 * Mixer::BLOCK);
  for (auto _ : state) {
    mixer.play(a, one);
    mixer.play(b, two);
    mixer.fade_to(b, -80.0, 5.0);
    for (int f = 0; f < 44100; f += Mixer::BLOCK) mixer.render(out.data(), Mixer::BLOCK);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("per second of music");
}
BENCHMARK(BM_MixTwoMusicVoices)->Unit(benchmark::kMicrosecond);

void BM_LoadTrack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(track("music_stellar_2"));
}
BENCHMARK(BM_LoadTrack)->Unit(benchmark::kMillisecond);

void BM_RenderTrack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Soundtrack::render_track("music_modern_1"));
}
BENCHMARK(BM_RenderTrack)->Unit(benchmark::kMillisecond);

}  // namespace
