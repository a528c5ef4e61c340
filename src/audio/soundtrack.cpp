/*
 * Turns a written piece into one mono 16-bit recording levelled towards a target loudness. render
 * places the notes in two buffers, the direct sound and the share for the room, runs the second
 * through room, then sums, filters, fades and levels the result, with limit holding the peaks
 * after each gain change. The order matters: loudness is measured on the finished mix, so
 * filtering or fading later would shift it.
 */
#include "audio/soundtrack.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "audio/composer.hpp"
#include "audio/instruments.hpp"
#include "audio/loudness.hpp"
#include "core/rng.hpp"

namespace tarrowen::Soundtrack {

namespace {

constexpr int RATE = Synth::RATE;

double db_gain(double db) { return std::pow(10.0, db / 20.0); }

// A small room: eight damped combs in parallel, then four all-passes.
std::vector<float> room(const std::vector<float>& in) {
  struct Comb {
    std::vector<float> buf;
    size_t at = 0;
    float store = 0;
  };
  struct Pass {
    std::vector<float> buf;
    size_t at = 0;
  };
  constexpr std::array<size_t, 8> comb_len = {558, 594, 638, 678, 711, 745, 778, 808};
  constexpr std::array<size_t, 4> pass_len = {278, 220, 170, 112};
  constexpr float feedback = 0.83f, damp = 0.3f;
  std::array<Comb, 8> combs;
  std::array<Pass, 4> passes;
  for (size_t i = 0; i < 8; ++i) combs[i].buf.assign(comb_len[i], 0.0f);
  for (size_t i = 0; i < 4; ++i) passes[i].buf.assign(pass_len[i], 0.0f);
  std::vector<float> out(in.size());
  for (size_t n = 0; n < in.size(); ++n) {
    const float x = in[n] * 0.1f;
    float y = 0;
    for (Comb& c : combs) {
      const float o = c.buf[c.at];
      // A one-pole low-pass inside the loop: highs fade sooner than lows, and with feedback below
      // 1 the echoes die away.
      c.store = o * (1 - damp) + c.store * damp;
      c.buf[c.at] = x + c.store * feedback;
      if (++c.at == c.buf.size()) c.at = 0;
      y += o;
    }
    for (Pass& p : passes) {
      const float b = p.buf[p.at];
      p.buf[p.at] = y + b * 0.5f;
      y = b - y;
      if (++p.at == p.buf.size()) p.at = 0;
    }
    out[n] = y;
  }
  return out;
}

// Holds every sample under `ceiling` with a gain that dips smoothly around
// each peak (a few milliseconds either side) and recovers slowly.
void limit(std::vector<float>& x, double ceiling) {
  const size_t n = x.size(), reach = RATE / 200;
  std::vector<float> need(n, 1.0f);
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const float a = std::abs(x[i]);
    if (a > ceiling) need[i] = static_cast<float>(ceiling / a), any = true;
  }
  if (!any) return;
  // The least gain needed within reach of each sample...
  std::vector<float> low(n, 1.0f);
  for (size_t i = 0; i < n; ++i)
    if (need[i] < 1.0f) {
      const size_t a = i >= reach ? i - reach : 0, b = std::min(n, i + reach + 1);
      for (size_t j = a; j < b; ++j) low[j] = std::min(low[j], need[i]);
    }
  // ...averaged over half that reach (never above what a peak needs), then let back up slowly.
  const size_t half = reach / 2;
  // Running totals: sum[b] - sum[a] covers low from a up to but not including b, so each average
  // costs one subtraction however wide the window.
  std::vector<double> sum(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + low[i];
  double g = 1.0;
  const double recover = 1.0 / (0.25 * RATE);
  for (size_t i = 0; i < n; ++i) {
    const size_t a = i >= half ? i - half : 0, b = std::min(n, i + half + 1);
    const double smooth = (sum[b] - sum[a]) / (b - a);
    // Follows the smoothed need down at once but rises by at most recover per sample: from 0.5
    // back to 1 takes at least 0.125 s.
    g = std::min(smooth, g + recover);
    x[i] = static_cast<float>(x[i] * g);
  }
}

}  // namespace

int64_t note_start(const Score::Piece& piece, const Score::Note& note) {
  // Counted from the start of the piece, so rounding does not add up from note to note; a negative
  // beat starts at 0. At 120 bpm, beat 3 falls at 1.5 s.
  return std::llround(std::max(0.0, note.beat) * piece.seconds_per_beat() * RATE);
}

Pcm render(const Score::Piece& piece) {
  const size_t total = static_cast<size_t>((piece.seconds() + TAIL_SECONDS) * RATE);
  std::vector<float> dry(total, 0.0f), send(total, 0.0f);
  const uint32_t base = stable_hash(piece.name);
  for (size_t i = 0; i < piece.notes.size(); ++i) {
    const Score::Note& n = piece.notes[i];
    if (n.part < 0 || n.part >= static_cast<int>(piece.parts.size())) continue;
    const Score::Part& part = piece.parts[n.part];
    // The last argument mixes the piece's name with the note's index; the odd multiplier and
    // 32-bit wraparound give each index its own value. Reordering the notes therefore changes it.
    const std::vector<float> sound =
        Synth::render_note(part.instrument, n.pitch, n.beats * piece.seconds_per_beat(), n.velocity,
                           base + static_cast<uint32_t>(i) * 2654435761u);
    const size_t at = static_cast<size_t>(note_start(piece, n));
    // Must come before the subtraction below, which is unsigned and would wrap for a note past the
    // end.
    if (at >= total) continue;
    const float g = static_cast<float>(db_gain(part.gain_db)), r = static_cast<float>(part.reverb);
    const size_t len = std::min(sound.size(), total - at);
    for (size_t k = 0; k < len; ++k) {
      dry[at + k] += sound[k] * g;
      send[at + k] += sound[k] * g * r;
    }
  }
  const std::vector<float> wet = room(send);
  // Dry and room together, a DC blocker, and the tail faded to silence.
  std::vector<float> mix(total);
  double x1 = 0, y1 = 0;
  const double pole = 1.0 - 2.0 * std::numbers::pi * 12.0 / RATE;
  const size_t fade = static_cast<size_t>(2.5 * RATE);
  for (size_t i = 0; i < total; ++i) {
    const double x = dry[i] + wet[i];
    const double y = x - x1 + pole * y1;
    x1 = x, y1 = y;
    double w = 1.0;
    // Adding before subtracting keeps the unsigned count from wrapping. At the last sample it
    // equals fade, so the cosine is -1 and w reaches 0.
    if (i + fade >= total) w = 0.5 * (1.0 + std::cos(std::numbers::pi * (i + fade - total + 1) / fade));
    mix[i] = static_cast<float>(y * w);
  }
  if (!mix.empty()) mix.front() = 0.0f, mix.back() = 0.0f;
  // To one loudness under the ceiling: a few rounds, as the limiter lowers it a little each time.
  const double ceiling = db_gain(CEILING_DB);
  for (int round = 0; round < 4; ++round) {
    const double now = Loudness::integrated_lufs(mix, RATE);
    // Near silence, the gain towards the target would be enormous, so such a mix is left as it is.
    if (now <= -70.0) break;
    const float g = static_cast<float>(db_gain(TARGET_LUFS - now));
    for (float& s : mix) s *= g;
    // Last in the round, so the gain just applied cannot leave peaks over the ceiling, even if the
    // loudness then lands a little low.
    limit(mix, ceiling);
  }
  Pcm pcm;
  pcm.rate = RATE;
  pcm.channels = 1;
  pcm.samples.reserve(total);
  for (float s : mix) pcm.samples.push_back(to_i16(s));
  return pcm;
}

std::optional<Pcm> render_track(std::string_view name) {
  const std::optional<Score::Piece> piece = Composer::compose(name);
  if (!piece) return std::nullopt;
  return render(*piece);
}

}  // namespace tarrowen::Soundtrack
