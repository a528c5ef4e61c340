#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "audio/composer.hpp"
#include "audio/instruments.hpp"
#include "audio/loudness.hpp"
#include "audio/music.hpp"
#include "audio/soundtrack.hpp"
#include "audio/wav.hpp"

namespace tarrowen {
namespace {

using Score::Instrument;

TEST(Soundtrack, EveryTrackNameLoadsThroughThePlayersOwnLoader) {
  // The build renders the music before these tests; the player finds it where it looks.
  const std::string folder = Music::default_folder();
  for (const Music::TrackRow& row : Music::TRACKS)
    for (std::string_view name : row.tracks) {
      SCOPED_TRACE(std::string(name));
      EXPECT_TRUE(Composer::compose(name).has_value());
      const std::string path = Music::find_track(folder, name);
      ASSERT_FALSE(path.empty());
      auto job = load_track(path);
      ASSERT_TRUE(job->done());
      ASSERT_NE(job->stream(), nullptr);
      const Pcm& pcm = *job->stream();
      EXPECT_GE(pcm.seconds(), 60.0);
      EXPECT_LE(pcm.seconds(), 150.0);
      EXPECT_LT(Loudness::peak_dbfs(pcm.samples), -1.0);
      EXPECT_NEAR(Loudness::integrated_lufs(pcm.samples, pcm.rate), Soundtrack::TARGET_LUFS, 1.0);
      // Silent at both ends: no click as a track starts or stops.
      EXPECT_EQ(pcm.samples.front(), 0);
      EXPECT_EQ(pcm.samples.back(), 0);
    }
}

TEST(Soundtrack, RenderingIsDeterministicAndMeetsTheTargets) {
  // The same bytes twice, and the measures hold.
  {
    const std::string_view name = "music_classical_1";
    const auto a = Soundtrack::render_track(name), b = Soundtrack::render_track(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Wav::encode(*a), Wav::encode(*b));
    EXPECT_NEAR(Loudness::integrated_lufs(a->samples, a->rate), Soundtrack::TARGET_LUFS, 1.0);
    EXPECT_LT(Loudness::peak_dbfs(a->samples), -1.0);
    EXPECT_LT(std::abs(Loudness::dc_offset(a->samples)), 1e-3);
  }
  EXPECT_FALSE(Soundtrack::render_track("music_unknown").has_value());
}

TEST(Soundtrack, PiecesHaveAFormInOneKeyAndEndOnTheTonic) {
  std::vector<std::vector<int>> tunes;
  for (std::string_view name : Composer::names()) {
    SCOPED_TRACE(std::string(name));
    const Score::Piece p = *Composer::compose(name);
    EXPECT_EQ(p.form(), "intro A A B A ending");
    std::vector<int> melody;
    int last = -1;
    for (const Score::Note& n : p.notes)
      if (n.part == 0) melody.push_back(n.pitch), last = n.pitch;
    ASSERT_GT(melody.size(), 16u);
    EXPECT_EQ(((last - p.tonic) % 12 + 12) % 12, 0);
    for (int m : melody) EXPECT_TRUE(m >= 40 && m <= 100);
    tunes.push_back(melody);
  }
  // No two tracks share a tune.
  for (size_t i = 0; i < tunes.size(); ++i)
    for (size_t j = i + 1; j < tunes.size(); ++j) EXPECT_NE(tunes[i], tunes[j]) << i << " " << j;
}

// Every instrument, low and high, short and long: a note starts from silence,
// its first steps are small beside the steps of its own body, and it dies to silence.
TEST(Soundtrack, NotesStartAndEndWithoutAClick) {
  for (int i = 0; i <= static_cast<int>(Instrument::Shaker); ++i) {
    const auto inst = static_cast<Instrument>(i);
    for (int pitch : {40, 64, 88})
      for (double seconds : {0.1, 1.5}) {
        SCOPED_TRACE(std::string(Score::instrument_name(inst)) + " " + std::to_string(pitch) + " " +
                     std::to_string(seconds));
        const std::vector<float> s = Synth::render_note(inst, pitch, seconds, 1.0f, 7);
        ASSERT_GT(s.size(), 100u);
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        double body = 0, onset = 0, tail = 0;
        for (size_t k = 1; k < s.size(); ++k) body = std::max(body, double(std::abs(s[k] - s[k - 1])));
        for (size_t k = 1; k < 8; ++k) onset = std::max(onset, double(std::abs(s[k] - s[k - 1])));
        for (size_t k = s.size() - 8; k < s.size(); ++k)
          tail = std::max(tail, double(std::abs(s[k] - s[k - 1])));
        EXPECT_LE(onset, 0.25 * body);
        EXPECT_LE(tail, 0.25 * body + 1e-6);
      }
  }
}

TEST(Soundtrack, TunedToEqualTemperament) {
  EXPECT_DOUBLE_EQ(Score::hz(69), 440.0);
  EXPECT_NEAR(Score::hz(60), 261.6256, 1e-3);
  // The measured pitch of held notes: counted rising zero crossings of a
  // near-sine instrument over a second and a half.
  for (Instrument inst : {Instrument::BoneFlute, Instrument::Triangle, Instrument::Glass})
    for (int pitch : {57, 69, 76}) {
      SCOPED_TRACE(std::string(Score::instrument_name(inst)) + " " + std::to_string(pitch));
      const std::vector<float> s = Synth::render_note(inst, pitch, 2.0, 1.0f, 3);
      const size_t from = Synth::RATE / 4, to = Synth::RATE * 7 / 4;
      double first = -1, last = -1;
      int cycles = -1;
      for (size_t k = from; k < to; ++k)
        if (s[k - 1] < 0 && s[k] >= 0) {
          const double t = (k - 1) + s[k - 1] / (s[k - 1] - s[k]);
          if (first < 0) first = t;
          last = t, ++cycles;
        }
      ASSERT_GT(cycles, 100);
      const double measured = cycles * Synth::RATE / (last - first);
      EXPECT_NEAR(1200.0 * std::log2(measured / Score::hz(pitch)), 0.0, 3.0);
    }
}

TEST(Soundtrack, LoudnessOfAKnownTone) {
  // A full-scale 997 Hz sine reads -3.01 LUFS; 20 dB down reads 20 LU less; silence is gated out.
  for (double level : {1.0, 0.1}) {
    std::vector<float> s(Synth::RATE * 5);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = float(level * std::sin(2 * std::numbers::pi * 997.0 * i / Synth::RATE));
    EXPECT_NEAR(Loudness::integrated_lufs(s, Synth::RATE), -3.01 + 20 * std::log10(level), 0.1);
  }
  EXPECT_LE(Loudness::integrated_lufs(std::vector<float>(Synth::RATE * 2, 0.0f), Synth::RATE), -70.0);
}

}  // namespace
}  // namespace tarrowen
