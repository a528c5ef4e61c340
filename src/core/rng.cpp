/*
 * Provides a text hash and a seeded generator built on fixed-width unsigned arithmetic, whose
 * wraparound is well defined. The seed is spread through splitmix64, and real, index and range all
 * draw from next_u32, so an added or removed call shifts every later draw.
 */
#include "core/rng.hpp"

namespace tarrowen {

uint32_t stable_hash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Rng::Rng(uint64_t seed) {
  // The PCG reference seeding: stream from the seed's mix, two warm-up steps.
  uint64_t s = seed;
  // The low bit is set because PCG needs an odd increment for its full period.
  inc_ = (splitmix64(s) << 1u) | 1u;
  state_ = 0;
  next_u32();
  state_ += splitmix64(s);
  next_u32();
}

uint32_t Rng::next_u32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ull + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift of 32 into 0 when rot is 0; shifting by the full width would be
  // undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Rng::real() {
  uint64_t hi = next_u32() >> 5;  // 27 bits
  uint64_t lo = next_u32() >> 6;  // 26 bits
  return static_cast<double>((hi << 26) | lo) * 0x1.0p-53;
}

int Rng::index(int n) {
  if (n <= 0) return 0;
  auto bound = static_cast<uint32_t>(n);
  // Lemire-style rejection of the biased low range.
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = next_u32();
    if (r >= threshold) return static_cast<int>(r % bound);
  }
}

int64_t Rng::range(int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
  if (span <= 0x7FFFFFFFull) return lo + index(static_cast<int>(span));
  uint64_t r = (static_cast<uint64_t>(next_u32()) << 32) | next_u32();
  return lo + static_cast<int64_t>(span == 0 ? r : r % span);
}

}  // namespace tarrowen
