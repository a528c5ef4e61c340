#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "audio/sounds.hpp"
#include "audio/tone.hpp"

namespace tarrowen {
namespace {

struct NoteWant {
  double hz;
  int samples;
};
struct ToneWant {
  const char* id;
  std::vector<NoteWant> notes;
};

// The tones as the game should sound: each note's pitch and its length in samples at 22,050 Hz.
const std::vector<ToneWant>& tone_table() {
  static const std::vector<ToneWant> t = {
      {"click", {{784, 1102}}},
      {"tab", {{1046.5, 882}}},
      {"tap", {{523.3, 1543}}},
      {"build", {{392, 1764}, {523.3, 1764}, {659.3, 3087}}},
      {"hire", {{523.3, 1764}, {659.3, 1764}, {784, 3528}}},
      {"era", {{392, 2646}, {523.3, 2646}, {659.3, 2646}, {784, 2646}, {1046.5, 6615}}},
      {"collect", {{659.3, 1323}, {880, 2646}}},
      {"perfect", {{1046.5, 882}, {1568, 2205}}},
  };
  return t;
}

// Sign changes, skipping samples cut to zero: sin x + 0.3 sin 2x crosses zero
// only where sin x does, so a note of f Hz crosses 2 f times a second.
int crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int count = 0, last = 0;
  for (size_t i = from; i < to; ++i) {
    const int sign = (s[i] > 0) - (s[i] < 0);
    if (sign != 0 && last != 0 && sign != last) ++count;
    if (sign != 0) last = sign;
  }
  return count;
}

TEST(Tone, EveryToneHasItsNotesAndLength) {
  for (const ToneWant& want : tone_table()) {
    SCOPED_TRACE(want.id);
    const Sounds::SoundRow* row = Sounds::find(want.id);
    ASSERT_NE(row, nullptr);
    const std::vector<int16_t> s = Tone::synthesize(row->tone);
    ASSERT_EQ(row->tone.size(), want.notes.size());
    size_t total = 0;
    for (const NoteWant& n : want.notes) total += n.samples;
    ASSERT_EQ(s.size(), total);
    size_t at = 0;
    for (const NoteWant& n : want.notes) {
      // Each note starts again from silence at t = 0.
      EXPECT_EQ(s[at], 0);
      const double expected = 2.0 * n.hz * n.samples / Tone::RATE;
      EXPECT_NEAR(crossings(s, at, at + n.samples), expected, 2.0) << n.hz;
      at += n.samples;
    }
  }
}

TEST(Tone, SamplesFollowTheEnvelopeAndScale) {
  const std::vector<int16_t> s = Tone::synthesize(Sounds::find("click")->tone);
  // Pinned at t = 20 ms: the note and its octave at 0.3, decay 18, half scale.
  const double t = 441.0 / Tone::RATE;
  const double v =
      (std::sin(2 * std::numbers::pi * 784 * t) + 0.3 * std::sin(2 * std::numbers::pi * 1568 * t)) *
      std::exp(-18 * t) * 0.5;
  EXPECT_EQ(s[441], static_cast<int16_t>(v * 32767.0));
  // The 2.5 ms attack: quiet during the first 10 samples, loud soon after.
  int early = 0, later = 0;
  for (int i = 0; i < 10; ++i) early = std::max(early, std::abs(s[i]));
  for (int i = 55; i < 200; ++i) later = std::max(later, std::abs(s[i]));
  EXPECT_LT(early, 4000);
  EXPECT_GT(later, 14000);
  EXPECT_LT(later, 21300);  // 0.5 × the peak of sin + 0.3 sin 2x (1.17) never clips
}

TEST(Tone, FileOnlyIdsHaveNoTone) {
  for (const char* id : {"offline", "levelup"}) EXPECT_TRUE(Sounds::find(id)->tone.empty()) << id;
  EXPECT_EQ(Sounds::find("fanfare"), nullptr);
  EXPECT_TRUE(Tone::synthesize({}).empty());
}

}  // namespace
}  // namespace tarrowen
