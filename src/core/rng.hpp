#pragma once
// Our own stable hash and seeded generator. Seeds are stored in saves and must
// give the same draws on every device and standard library, so nothing here
// uses std::hash, std::uniform_*_distribution or rand().

#include <cstdint>
#include <string_view>

namespace tarrowen {

/// FNV-1a over the bytes of a text (32 bits): the stable hash of the game.
uint32_t stable_hash(std::string_view text);

/// One step of splitmix64: advances `state` and returns the next value.
uint64_t splitmix64(uint64_t& state);

/// PCG32 (XSH RR): small, fast, identical everywhere. Seeded by a whole number.
class Rng {
 public:
  explicit Rng(uint64_t seed = 0);
  /// Next 32 random bits.
  uint32_t next_u32();
  /// Uniform real in [0, 1) with 53 bits of resolution.
  double real();
  /// Uniform index in [0, n) without modulo bias; 0 when n <= 0.
  int index(int n);
  /// Uniform whole number in [lo, hi] (inclusive); lo when hi < lo.
  int64_t range(int64_t lo, int64_t hi);

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace tarrowen
