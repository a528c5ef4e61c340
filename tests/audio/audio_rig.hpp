#pragma once
// Test rig for the sound layer: a fake clock and randomness, a fresh bus list,
// a mixer driven by the silent output, and a vibrator that records pulses.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/buses.hpp"
#include "audio/mixer.hpp"
#include "audio/null_output.hpp"
#include "core/env.hpp"
#include "core/rng.hpp"
#include "platform/vibration.hpp"

namespace tarrowen::test {

/// Clock that moves only when told; randomness from a seeded generator, or a
/// fixed value when `fixed_random` is set (0..1).
class FakeEnv : public Env {
 public:
  int64_t now_ms = 0;
  double fixed_random = -1.0;
  Rng rng{42};
  double unix_time() override { return 1.7e9 + now_ms / 1000.0; }
  int64_t monotonic_ms() override { return now_ms; }
  int64_t tz_offset_seconds() override { return 0; }
  bool system_dark() override { return false; }
  uint64_t random_u64() override {
    if (fixed_random >= 0.0) return static_cast<uint64_t>(fixed_random * 0x1.0p53) << 11;
    return static_cast<uint64_t>(rng.next_u32()) << 32 | rng.next_u32();
  }
};

/// Records every pulse; `phone` says whether it is a handheld.
class FakeVibration : public Vibration {
 public:
  bool phone = true;
  std::vector<int> pulses;
  bool handheld() const override { return phone; }
  void vibrate(int ms) override { pulses.push_back(ms); }
};

/// Base fixture: fake env installed, buses reset, a mixer on the silent output.
class AudioRig : public ::testing::Test {
 protected:
  AudioRig() : scoped_(env_) {
    AudioBuses::instance().reset();
    fresh_mixer();
  }
  ~AudioRig() override { AudioBuses::instance().reset(); }

  /// Moves the clock on in steps of `step_ms`, pumping the mixer and calling `each(step seconds)`.
  template <typename F>
  void run_for(int64_t ms, F&& each, int64_t step_ms = 20) {
    for (int64_t t = 0; t < ms; t += step_ms) {
      env_.now_ms += step_ms;
      out_->pump();
      each(step_ms / 1000.0);
    }
  }
  void run_for(int64_t ms) {
    run_for(ms, [](double) {});
  }

  /// A fresh, empty folder for this test's files.
  std::string temp_folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    const std::filesystem::path p = std::filesystem::path(TARROWEN_BINARY_DIR) / "audio_test_files" / name;
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
  }

  /// The mixer under test; fresh_mixer() replaces it (and its output) with an empty one.
  Mixer& mixer() { return *mixer_; }
  const Mixer& mixer() const { return *mixer_; }
  void fresh_mixer() {
    out_.reset();
    mixer_ = std::make_unique<Mixer>(22050);
    out_ = std::make_unique<NullOutput>(*mixer_);
  }

  FakeEnv env_;
  ScopedEnv scoped_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<NullOutput> out_;
};

}  // namespace tarrowen::test
