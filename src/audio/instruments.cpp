/*
 * Renders single notes to mono float buffers, choosing per instrument one of a few synthesis
 * methods. render_note turns the pitch into a frequency and hands a preset to decaying partials
 * (ring), steady harmonics with breath (blow), filtered oscillators (subtract), a drum model (hit)
 * or a shift register (chip_noise). Each method sizes its own buffer, tail included, and ends with
 * edges, so a note begins and ends at zero. Noise comes from the caller's seed, and the sine table
 * is the only state shared between notes, so equal arguments give equal samples.
 */
#include "audio/instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace tarrowen::Synth {

namespace {

using Score::Instrument;
constexpr double PI = std::numbers::pi;
constexpr double DT = 1.0 / RATE;
constexpr double NYQUIST = RATE / 2.0;

// A sine by table: thousands of partials per second of music make std::sin the
// cost of the whole render. Linear interpolation keeps it within 1e-6.
constexpr int TABLE = 4096;
struct SineTable {
  // One entry more than the table length, so interpolating from the last index, 4095, can still
  // read its right-hand neighbour.
  std::array<float, TABLE + 1> v{};
  SineTable() {
    for (int i = 0; i <= TABLE; ++i) v[i] = static_cast<float>(std::sin(2.0 * PI * i / TABLE));
  }
};
const SineTable& sine_table() {
  // Built on the first call and only read afterwards; the language makes that first construction
  // thread-safe.
  static const SineTable t;
  return t;
}

// Sine of a phase in cycles.
inline float sin_cycles(double phase) {
  const double p = (phase - std::floor(phase)) * TABLE;
  const int i = static_cast<int>(p);
  const float f = static_cast<float>(p - i);
  const auto& t = sine_table().v;
  return t[i] + f * (t[i + 1] - t[i]);
}

// Small, fast, seeded noise in [-1, 1].
struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) {
    // A xorshift state of zero would stay zero for good and give silence instead of noise.
    if (s == 0) s = 1;
  }
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(static_cast<int32_t>(s)) * (1.0f / 2147483648.0f);
  }
};

// State-variable filter (trapezoidal), stable at any cutoff below Nyquist.
struct Svf {
  double a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
  double low = 0, band = 0, high = 0;
  // Recomputes only the coefficients and leaves the integrator state alone, so the cutoff can be
  // swept in the middle of a note. q must be above zero.
  void set(double fc, double q) {
    // The tangent below runs off to infinity at Nyquist, so the cutoff is held to 92 % of it.
    fc = std::clamp(fc, 10.0, NYQUIST * 0.92);
    const double g = std::tan(PI * fc / RATE);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // One call advances the filter by one sample and leaves three outputs to choose from; they
  // satisfy x = low + k * band + high.
  void run(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2, band = v1, high = x - k * v1 - v2;
  }
};

// Band-limited step correction for saw and square edges.
inline double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

size_t samples_of(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * RATE); }

// Ramps the first `attack` samples up from exactly 0 and fades the last few
// milliseconds down to exactly 0: the guarantee that no note clicks.
void edges(std::vector<float>& b, double attack_seconds) {
  if (b.empty()) return;
  // At least eight samples of ramp, even for a shorter attack. The buffer must hold eight or more,
  // since clamp needs its lower bound to be no larger than its upper one.
  const size_t a = std::clamp<size_t>(samples_of(attack_seconds), 8, b.size());
  for (size_t i = 0; i < a; ++i) b[i] *= static_cast<float>(i) / a;
  const size_t f = std::min<size_t>(samples_of(0.006), b.size());
  for (size_t j = 0; j < f; ++j)
    b[b.size() - f + j] *= static_cast<float>(0.5 * (1.0 + std::cos(PI * j / std::max<size_t>(1, f - 1))));
  // The ramps reach zero only within rounding, so both ends are set outright.
  b.front() = 0.0f;
  b.back() = 0.0f;
}

// ---- Plucked and struck strings, tines and bells: decaying partials ------

struct Partial {
  double ratio, amp, decay;  // frequency × f, level, decay per second
};

// Partials that ring from the onset, each decaying on its own; after the note
// is released every one dies over `release` seconds.
std::vector<float> ring(std::span<const Partial> partials, double f, double hold, double release,
                        double attack) {
  double longest = 0;
  // The time at which a partial has fallen to 1e-4. For BELL the slowest is the first, ln(0.35 /
  // 1e-4) / 0.5, about 16.3 s, so a hold of 8 s decides instead and the buffer lasts 8 + 2.5 s.
  for (const Partial& p : partials) longest = std::max(longest, std::log(p.amp / 1e-4) / p.decay);
  const double len = std::min(hold, longest) + release;
  std::vector<float> out(samples_of(len) + 1, 0.0f);
  const size_t held = samples_of(hold);
  // exp(-6.9) is about 0.001, so the release brings a partial down to a thousandth on top of its
  // own decay.
  const double rel_k = std::exp(-6.9 / (release * RATE));
  for (const Partial& p : partials) {
    const double pf = f * p.ratio;
    // Partials near or above Nyquist would fold back as false tones, so high notes simply carry
    // fewer. It also keeps the phase step below one cycle, which the single subtraction further
    // down relies on.
    if (pf >= NYQUIST * 0.9 || p.amp <= 0) continue;
    const double inc = pf * DT;
    const double k = std::exp(-p.decay * DT);
    double env = p.amp, phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] += static_cast<float>(env) * sin_cycles(phase);
      phase += inc;
      if (phase >= 1.0) phase -= 1.0;
      env *= i < held ? k : k * rel_k;
      // From here the partial is inaudible, and stopping saves the rest of the buffer.
      if (env < 1e-5 * p.amp) break;
    }
  }
  edges(out, attack);
  return out;
}

// A string's partials: level falling with the number, a notch where it is
// plucked, higher ones dying sooner; `stretch` the stiffness of the string.
std::vector<Partial> string_partials(int count, double rolloff, double position, double decay, double slope,
                                     double stretch = 0.0) {
  std::vector<Partial> ps;
  const double tune = std::sqrt(1.0 + stretch);  // keeps the first partial on pitch
  for (int n = 1; n <= count; ++n) {
    double amp = 1.0 / std::pow(n, rolloff);
    // Plucking at a fraction of the string weakens the partials that have a node there. With
    // position 1/7 the sine is zero for n = 7, and only the 0.05 floor remains of it; n = 1 gets
    // 1.05.
    if (position > 0) amp *= std::abs(std::sin(PI * n * position)) / std::sin(PI * position) + 0.05;
    // Stiffness pushes the upper partials sharp: with stretch 0.0003 the tenth lies at about 10.15
    // times the pitch, not 10. With slope 0.35 it also dies 4.15 times as fast as the first.
    ps.push_back({n * std::sqrt(1.0 + stretch * n * n) / tune, amp, decay * (1.0 + slope * (n - 1))});
  }
  return ps;
}

// ---- Winds: steady harmonics, breath and a gentle vibrato ------------------

struct Wind {
  std::array<double, 5> harmonics;  // levels of partials 1..5
  double breath;                    // noise level around the second partial
  double attack, release;           // seconds
  double vibrato_cents, vibrato_hz, vibrato_delay;
};

// Builds the note sample by sample from up to five harmonics of one phase, plus noise filtered
// around twice the pitch. Wrapping that phase at 1 is harmless because the harmonics are whole
// multiples of it.
std::vector<float> blow(const Wind& w, double f, double hold, uint32_t seed) {
  const double len = hold + w.release;
  std::vector<float> out(samples_of(len) + 1);
  const size_t held = samples_of(hold);
  Noise noise(seed);
  Svf breath;
  breath.set(f * 2.0, 1.5);
  double phase = 0, rel = 1.0;
  const double rel_k = std::exp(-5.0 / (w.release * RATE));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i * DT;
    const double rise = std::min(1.0, t / w.attack);
    // A smooth S-shaped rise, times a level that settles from 1 to 0.85 so the onset stands out a
    // little.
    double env = rise * rise * (3 - 2 * rise) * (0.85 + 0.15 * std::exp(-3.0 * t));
    if (i >= held) rel *= rel_k;
    env *= rel;
    // Vibrato starts after its delay and deepens over 0.4 s. With a delay of 0.35 s and 9 cents,
    // the full swing, a factor of about 1.005 in pitch, is reached at 0.75 s.
    const double depth = std::clamp((t - w.vibrato_delay) / 0.4, 0.0, 1.0) * w.vibrato_cents;
    const double bend = depth > 0 ? std::exp2(depth * sin_cycles(w.vibrato_hz * t) / 1200.0) : 1.0;
    double v = 0;
    for (int h = 0; h < 5; ++h)
      if (w.harmonics[h] > 0 && f * (h + 1) < NYQUIST * 0.9)
        v += w.harmonics[h] * sin_cycles(phase * (h + 1));
    breath.run(noise.next());
    // The breath is strongest as the note speaks.
    v += w.breath * breath.band * (0.6 + 1.4 * std::exp(-12.0 * t)) * 3.0;
    out[i] = static_cast<float>(v * env);
    phase += f * bend * DT;
    if (phase >= 1.0) phase -= 1.0;
  }
  edges(out, 0.004);
  return out;
}

// ---- Oscillators through a filter: bowed strings, brass, synths -----------

enum class Wave { Saw, Square, Pulse, Triangle, Sine };

// The presets in render_note fill this by position, so reordering fields changes every sound that
// uses it. Equal cutoff and cutoff_peak mean a still filter, and cutoff_decay then has no effect.
struct Subtractive {
  Wave wave;
  int voices;           // detuned copies, spread evenly around the pitch
  double detune_cents;  // outermost copy's offset
  double cutoff;        // × f at rest
  double cutoff_peak;   // × f at the onset
  double cutoff_decay;  // per second, from peak to rest
  double q;
  double attack, decay, sustain, release;  // amplitude envelope (seconds, level)
  double vibrato_cents, vibrato_hz, vibrato_delay;
  double cutoff_max = 6000.0;  // Hz
};

double wave_at(Wave w, double phase, double dt) {
  switch (w) {
    case Wave::Saw:
      return 2.0 * phase - 1.0 - poly_blep(phase, dt);
    case Wave::Square:
    case Wave::Pulse: {
      const double duty = w == Wave::Square ? 0.5 : 0.25;
      double v = phase < duty ? 1.0 : -1.0;
      v += poly_blep(phase, dt);
      // Shifts the phase so that the falling edge lands on 0, where poly_blep expects a jump: with
      // duty 0.25, phase 0.25 becomes 1.0 and wraps to 0.
      double t2 = phase + (1.0 - duty);
      if (t2 >= 1.0) t2 -= 1.0;
      v -= poly_blep(t2, dt);
      // High for a quarter of the cycle and low for the rest averages -0.5, which the added 0.5
      // cancels.
      return w == Wave::Pulse ? v + 0.5 : v;  // a 25 % pulse sits off centre
    }
    // A triangle has corners but no jumps, so it needs no step correction.
    case Wave::Triangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Sine:
      return sin_cycles(phase);
  }
  return 0.0;
}

// Sums the detuned oscillators, averages them and takes the filter's low-pass output under the
// amplitude envelope.
std::vector<float> subtract(const Subtractive& s, double f, double hold) {
  const double len = hold + s.release;
  std::vector<float> out(samples_of(len) + 1);
  const size_t held = samples_of(hold);
  std::array<double, 5> phase{}, ratio{};
  const int n = std::clamp(s.voices, 1, 5);
  for (int v = 0; v < n; ++v) {
    // Three voices at 7 cents sit at -7, 0 and 7. A single voice is treated apart because n - 1
    // would divide by zero.
    const double off = n == 1 ? 0.0 : s.detune_cents * (2.0 * v / (n - 1) - 1.0);
    ratio[v] = std::exp2(off / 1200.0);
    // Scattered starting phases (0, 0.37, 0.74, 0.11) keep the copies from beginning in step and
    // piling up at the onset.
    phase[v] = v * 0.37 - std::floor(v * 0.37);
  }
  Svf filter;
  double rel = 1.0, level = 0.0;
  const double rel_k = std::exp(-6.0 / (s.release * RATE));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i * DT;
    // The tangent and exponential are costly, so the cutoff moves only every 16 samples; i = 0 is
    // included, which sets the filter before its first run.
    if (i % 16 == 0) {
      const double c = s.cutoff + (s.cutoff_peak - s.cutoff) * std::exp(-s.cutoff_decay * t);
      filter.set(std::min(c * f, s.cutoff_max), s.q);
    }
    if (t < s.attack)
      level = t / s.attack;
    else
      level = s.sustain + (1.0 - s.sustain) * std::exp(-(t - s.attack) / std::max(1e-3, s.decay));
    // Release multiplies the envelope instead of replacing it, so a note let go during its attack
    // fades from where it stands. A 1 s note with a 1.8 s attack is released at about 0.56 of full
    // level.
    if (i >= held) rel *= rel_k;
    const double depth = std::clamp((t - s.vibrato_delay) / 0.3, 0.0, 1.0) * s.vibrato_cents;
    const double bend = depth > 0 ? std::exp2(depth * sin_cycles(s.vibrato_hz * t) / 1200.0) : 1.0;
    double x = 0;
    for (int v = 0; v < n; ++v) {
      const double dt = f * ratio[v] * bend * DT;
      x += wave_at(s.wave, phase[v], dt);
      phase[v] += dt;
      if (phase[v] >= 1.0) phase[v] -= 1.0;
    }
    filter.run(x / n);
    out[i] = static_cast<float>(filter.low * level * rel);
  }
  edges(out, std::min(0.004, s.attack));
  return out;
}

// ---- Drums ------------------------------------------------------------------

struct Drum {
  double body;        // level of the tuned membrane
  double drop;        // its pitch starts this many times higher...
  double drop_rate;   // ...and falls at this rate per second
  double body_decay;  // per second
  double noise;       // level of the slap, snare or cymbal noise
  double noise_hz, noise_q, noise_decay;
  bool noise_high;  // high-passed noise (cymbals) instead of band-passed
  double attack;
};

std::vector<float> hit(const Drum& d, double f, uint32_t seed) {
  // Lasts until the slower of body and noise has fallen to 1e-4 of its start: decays of 11 and 45
  // give 9.21 / 11, about 0.84 s. A drum without a body still needs a fast body_decay, or it would
  // lengthen the buffer.
  const double len = std::max(std::log(1e4) / d.body_decay, std::log(1e4) / d.noise_decay) + 0.01;
  std::vector<float> out(samples_of(len) + 1);
  Noise noise(seed);
  Svf nf;
  nf.set(d.noise_hz, d.noise_q);
  double phase = 0, body = d.body, nz = d.noise;
  const double bk = std::exp(-d.body_decay * DT), nk = std::exp(-d.noise_decay * DT);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i * DT;
    // The pitch glides down to f: with drop 1.6 and rate 30 it starts at 1.6 f and is near 1.22 f
    // after 1/30 s.
    const double pf = f * (1.0 + (d.drop - 1.0) * std::exp(-d.drop_rate * t));
    double v = body * sin_cycles(phase);
    nf.run(noise.next());
    v += nz * (d.noise_high ? nf.high : nf.band * 2.0);
    out[i] = static_cast<float>(v);
    phase += pf * DT;
    if (phase >= 1.0) phase -= 1.0;
    body *= bk;
    nz *= nk;
  }
  edges(out, d.attack);
  return out;
}

// The chip's noise channel: a shift register stepped at a rate set by the pitch.
std::vector<float> chip_noise(double f, uint32_t seed) {
  std::vector<float> out(samples_of(0.18) + 1);
  // The low bit is forced on because a register of all zeros would never change again.
  uint32_t reg = (seed & 0x7fff) | 1;
  double acc = 0, env = 1.0;
  // The register steps eight times per cycle of f, 3520 times a second at 440 Hz, and at most once
  // per sample.
  const double step = std::min(1.0, f * 8.0 * DT), k = std::exp(-22.0 * DT);
  float held = 0;
  for (float& s : out) {
    acc += step;
    if (acc >= 1.0) {
      acc -= 1.0;
      const uint32_t bit = (reg ^ (reg >> 1)) & 1;
      reg = (reg >> 1) | (bit << 14);
      held = (reg & 1) ? 0.5f : -0.5f;
    }
    s = static_cast<float>(held * env);
    env *= k;
  }
  // Steps of a square: soften them a touch as the chip's output stage does.
  Svf soft;
  soft.set(7000, 0.7);
  for (float& s : out) soft.run(s), s = static_cast<float>(soft.low);
  edges(out, 0.002);
  return out;
}

// Bells: the partials of a struck bell, tuned so the strike note sits on pitch.
constexpr std::array<Partial, 6> BELL = {{{0.5, 0.35, 0.5},
                                          {1.0, 1.0, 0.9},
                                          {1.19, 0.35, 1.3},
                                          {1.5, 0.25, 1.6},
                                          {2.0, 0.3, 2.0},
                                          {2.74, 0.15, 3.0}}};
constexpr std::array<Partial, 4> GLASS = {
    {{1.0, 1.0, 1.1}, {2.32, 0.2, 2.5}, {4.25, 0.08, 4.0}, {6.63, 0.03, 6.0}}};
constexpr std::array<Partial, 4> TINE = {
    {{1.0, 1.0, 1.6}, {3.0, 0.08, 5.0}, {5.4, 0.12, 9.0}, {8.9, 0.04, 14.0}}};

}  // namespace

// Drums and chip noise ignore the length and ring for their own time; the seed matters only to
// them and to the winds. Velocity scales the finished buffer, so it changes loudness but not tone.
std::vector<float> render_note(Instrument instrument, double pitch, double seconds, float velocity,
                               uint32_t seed) {
  const double f = Score::hz(pitch);
  // Even a zero or negative length gives a note held for 20 ms.
  const double hold = std::max(0.02, seconds);
  std::vector<float> out;
  switch (instrument) {
    case Instrument::BoneFlute:
      out = blow({{1.0, 0.1, 0.06, 0.0, 0.0}, 0.1, 0.07, 0.18, 9, 4.6, 0.35}, f, hold, seed);
      break;
    case Instrument::Drone:
      out = blow({{1.0, 0.55, 0.35, 0.2, 0.1}, 0.02, 0.6, 1.0, 4, 0.3, 0.5}, f, hold, seed);
      break;
    case Instrument::ReedPipe:
      out = blow({{1.0, 0.45, 0.4, 0.15, 0.1}, 0.04, 0.05, 0.12, 10, 5.2, 0.25}, f, hold, seed);
      break;
    case Instrument::PanPipe:
      out = blow({{1.0, 0.05, 0.16, 0.0, 0.03}, 0.16, 0.05, 0.2, 6, 5.0, 0.3}, f, hold, seed);
      break;
    case Instrument::Recorder:
      out = blow({{1.0, 0.22, 0.12, 0.04, 0.02}, 0.05, 0.03, 0.09, 7, 5.3, 0.3}, f, hold, seed);
      break;
    case Instrument::Lyre:
      out = ring(string_partials(7, 1.2, 0.3, 1.1, 0.45), f, hold, 0.5, 0.003);
      break;
    case Instrument::Lute:
      out = ring(string_partials(9, 1.0, 0.18, 2.2, 0.5), f, hold, 0.15, 0.003);
      break;
    case Instrument::Harpsichord:
      out = ring(string_partials(12, 0.9, 0.12, 1.4, 0.3), f, hold, 0.07, 0.003);
      break;
    case Instrument::Piano:
      // Higher notes die sooner: the base decay is about 1.39 per second at 440 Hz and 2.86 at
      // 1760 Hz.
      out = ring(string_partials(10, 1.15, 1.0 / 7.0, 0.9 + f / 900.0, 0.35, 0.0003), f, hold, 0.22, 0.003);
      break;
    case Instrument::UprightBass:
      out = ring(string_partials(7, 1.4, 0.2, 2.4, 0.7), f, hold, 0.12, 0.006);
      break;
    case Instrument::MusicBox:
      out = ring(TINE, f, std::min(hold, 6.0), 0.9, 0.003);
      break;
    case Instrument::Bell:
      out = ring(BELL, f, std::min(hold, 8.0), 2.5, 0.003);
      break;
    case Instrument::Glass:
      out = ring(GLASS, f, std::min(hold, 8.0), 2.0, 0.004);
      break;
    case Instrument::Strings:
      out = subtract({Wave::Saw, 3, 7, 3.0, 3.0, 1, 0.7, 0.3, 1.0, 1.0, 0.45, 9, 5.4, 0.3, 3200.0}, f, hold);
      break;
    case Instrument::Cello:
      out =
          subtract({Wave::Saw, 2, 5, 3.5, 3.5, 1, 0.7, 0.12, 1.0, 1.0, 0.3, 10, 5.0, 0.25, 2500.0}, f, hold);
      break;
    case Instrument::Brass:
      out =
          subtract({Wave::Saw, 2, 4, 3.0, 7.0, 18, 0.9, 0.05, 0.4, 0.8, 0.12, 6, 5.0, 0.3, 4000.0}, f, hold);
      break;
    case Instrument::Tuba:
      out = subtract({Wave::Saw, 1, 0, 2.5, 5.0, 20, 0.8, 0.04, 0.3, 0.7, 0.1, 0, 5, 1, 1500.0}, f, hold);
      break;
    case Instrument::Square:
      // Thirty times the pitch passes the 9000 Hz ceiling above 300 Hz, so from there on the
      // ceiling sets the brightness.
      out = subtract({Wave::Square, 1, 0, 30, 30, 1, 0.7, 0.004, 0.25, 0.6, 0.04, 12, 6.0, 0.28, 9000.0}, f,
                     hold);
      break;
    case Instrument::Pulse:
      out = subtract({Wave::Pulse, 1, 0, 30, 30, 1, 0.7, 0.004, 0.15, 0.45, 0.04, 0, 6, 1, 9000.0}, f, hold);
      break;
    case Instrument::Triangle:
      out = subtract({Wave::Triangle, 1, 0, 40, 40, 1, 0.7, 0.004, 0.2, 0.9, 0.03, 0, 6, 1, 9000.0}, f, hold);
      break;
    case Instrument::SynthBass:
      out = subtract({Wave::Saw, 2, 6, 2.0, 9.0, 9, 1.6, 0.005, 0.3, 0.7, 0.07, 0, 5, 1, 3000.0}, f, hold);
      break;
    case Instrument::Arp:
      out = subtract({Wave::Square, 2, 8, 2.0, 10.0, 14, 1.2, 0.003, 0.18, 0.25, 0.12, 0, 5, 1, 5000.0}, f,
                     hold);
      break;
    case Instrument::Pad:
      out = subtract({Wave::Saw, 4, 10, 2.5, 2.5, 1, 0.7, 0.8, 2.0, 1.0, 1.2, 0, 5, 1, 1800.0}, f, hold);
      break;
    case Instrument::SoftPad:
      out = subtract({Wave::Triangle, 4, 9, 6.0, 6.0, 1, 0.7, 1.8, 3.0, 1.0, 2.2, 0, 5, 1, 2500.0}, f, hold);
      break;
    case Instrument::HandDrum:
      out = hit({1.0, 1.6, 30, 11, 0.35, 900, 1.2, 45, false, 0.0015}, f, seed);
      break;
    case Instrument::FrameDrum:
      out = hit({0.8, 1.3, 25, 7, 0.45, 1400, 0.9, 30, false, 0.0015}, f, seed);
      break;
    case Instrument::Tabor:
      out = hit({0.7, 1.5, 40, 16, 0.5, 2800, 0.8, 22, false, 0.0012}, f, seed);
      break;
    case Instrument::SnareDrum:
      out = hit({0.5, 1.5, 50, 20, 0.7, 3200, 0.7, 16, false, 0.0012}, f, seed);
      break;
    case Instrument::SoftKick:
      out = hit({1.0, 2.2, 35, 9, 0.05, 1200, 0.7, 60, false, 0.002}, f, seed);
      break;
    case Instrument::Brush:
      // With body 0 only the noise sounds, and f no longer matters; the 12 ms attack turns the
      // stroke into a sweep.
      out = hit({0.0, 1, 1, 40, 0.45, 3500, 0.5, 11, false, 0.012}, f, seed);
      break;
    case Instrument::Ride:
      out = hit({0.12, 1.0, 1, 3, 0.28, 6500, 0.7, 4.5, true, 0.0015}, f, seed);
      break;
    case Instrument::HiHat:
      out = hit({0.0, 1, 1, 40, 0.4, 7500, 0.7, 38, true, 0.0012}, f, seed);
      break;
    case Instrument::Shaker:
      out = hit({0.0, 1, 1, 40, 0.35, 6000, 0.9, 28, true, 0.012}, f, seed);
      break;
    case Instrument::ChipNoise:
      out = chip_noise(f, seed);
      break;
  }
  for (float& s : out) s *= velocity;
  return out;
}

}  // namespace tarrowen::Synth
