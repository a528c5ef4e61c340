/*
 * Keeps one process-wide pointer to the current Env and derives random reals and indexes from the
 * random_u64 that Env supplies. Callers reach it through env(), which falls back to a StdEnv built
 * on first use while the pointer is null.
 */
#include "core/env.hpp"

#include <chrono>
#include <ctime>
#include <random>

#include "core/rng.hpp"

namespace tarrowen {

namespace {
// The clock and randomness the process runs on: the system's, or one a test or tool installs.
Env* g_installed = nullptr;

Env& default_env() {
  static StdEnv e;
  return e;
}
}  // namespace

// The shift keeps the top 53 bits, which a double holds exactly, so the largest result is 1 -
// 2^-53 and 1.0 is never reached.
double Env::random_real() { return static_cast<double>(random_u64() >> 11) * 0x1.0p-53; }

int Env::random_index(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(random_real() * n);
}

Env& env() { return g_installed ? *g_installed : default_env(); }

void set_env(Env* e) { g_installed = e; }

StdEnv::StdEnv() {
  std::random_device rd;
  state_ = (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

double StdEnv::unix_time() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t StdEnv::monotonic_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t StdEnv::tz_offset_seconds() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

uint64_t StdEnv::random_u64() { return splitmix64(state_); }

ScopedEnv::ScopedEnv(Env& e) : previous_(g_installed) { g_installed = &e; }
ScopedEnv::~ScopedEnv() { g_installed = previous_; }

}  // namespace tarrowen
