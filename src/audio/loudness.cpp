/*
 * Turns a mono track into figures for its level. Integrated loudness runs each sample through two
 * filters in series, averages the squares over overlapping blocks, then averages those blocks
 * behind two gates; both sample formats share that one template and differ only in scale. Peak and
 * offset are single passes over 16-bit samples.
 */
#include "audio/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace tarrowen::Loudness {

namespace {

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // The state carries over between calls, so samples must arrive in order and each measurement
  // needs fresh filters.
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values shift first; overwriting x1 before x2 has taken it would lose a sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The two stages of K-weighting for any rate: a high shelf of about +4 dB
// above 1.5 kHz (the head), then a high-pass near 38 Hz.
Biquad shelf(int rate) {
  const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}
Biquad high_pass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

template <typename T>
double measure(std::span<const T> s, int rate, double scale) {
  if (rate <= 0 || s.empty()) return -std::numeric_limits<double>::infinity();
  Biquad a = shelf(rate), b = high_pass(rate);
  // Mean squares of 100 ms steps; a block is four of them.
  const size_t step = static_cast<size_t>(rate / 10);
  std::vector<double> quarters;
  double acc = 0;
  size_t n = 0;
  for (const T v : s) {
    const double y = b.run(a.run(v * scale));
    acc += y * y;
    if (++n == step) quarters.push_back(acc / step), acc = 0, n = 0;
  }
  std::vector<double> blocks;
  // Neighbouring blocks share three steps: one second gives ten steps and so seven blocks, while
  // less than 400 ms gives none.
  for (size_t i = 3; i < quarters.size(); ++i)
    blocks.push_back((quarters[i - 3] + quarters[i - 2] + quarters[i - 1] + quarters[i]) / 4.0);
  // The floor keeps log10 away from zero for digital silence.
  auto lufs = [](double z) { return -0.691 + 10.0 * std::log10(std::max(z, 1e-20)); };
  auto gated_mean = [&](double gate) {
    double sum = 0;
    int count = 0;
    for (double z : blocks)
      if (lufs(z) > gate) sum += z, ++count;
    return count ? sum / count : 0.0;
  };
  const double absolute = gated_mean(-70.0);
  if (absolute <= 0) return -70.0;
  // The second gate lies 10 below the mean of the blocks that passed the first: with that mean at
  // -20, blocks at -30 or lower drop out.
  return lufs(gated_mean(lufs(absolute) - 10.0));
}

}  // namespace

double integrated_lufs(std::span<const float> samples, int rate) { return measure(samples, rate, 1.0); }
double integrated_lufs(std::span<const int16_t> samples, int rate) {
  return measure(samples, rate, 1.0 / 32768.0);
}

double peak_dbfs(std::span<const int16_t> samples) {
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit in 16 bits.
  for (int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak == 0 ? -std::numeric_limits<double>::infinity() : 20.0 * std::log10(peak / 32768.0);
}

double dc_offset(std::span<const int16_t> samples) {
  if (samples.empty()) return 0.0;
  double sum = 0;
  for (int16_t v : samples) sum += v;
  return sum / samples.size() / 32768.0;
}

}  // namespace tarrowen::Loudness
