#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/mix.hpp"
#include "audio/mixer.hpp"
#include "audio_rig.hpp"

namespace tarrowen {
namespace {

using test::AudioRig;

// A constant level for `frames` frames at `rate`: easy to measure after mixing.
PcmPtr dc(int rate, int64_t frames, int16_t level = 16384) {
  auto p = std::make_shared<Pcm>();
  p->rate = rate;
  p->samples.assign(static_cast<size_t>(frames), level);
  return p;
}

// A rising ramp, to see resampling pick samples between the stored ones.
PcmPtr ramp(int rate, int frames) {
  auto p = std::make_shared<Pcm>();
  p->rate = rate;
  for (int i = 0; i < frames; ++i) p->samples.push_back(static_cast<int16_t>(i * 100));
  return p;
}

class MixerTest : public AudioRig {
 protected:
  // Left channel of `frames` rendered frames.
  std::vector<float> render(int frames) {
    std::vector<float> buf(2 * static_cast<size_t>(frames));
    mixer().render(buf.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(buf[2 * i]);
    return left;
  }
};

TEST_F(MixerTest, VolumePerVoiceAndPerBusMultiply) {
  Mix::ensure_buses();
  const int v = mixer().add_voice("Sfx");
  const int w = mixer().add_voice("NoSuchBus");  // plays on Master
  mixer().play(v, dc(22050, 1000));
  mixer().set_volume_db(v, -6.0206);
  EXPECT_NEAR(render(10)[5], 0.25, 1e-3);  // 16384 / 32768 × 0.5
  AudioBuses::instance().set_volume_db(AudioBuses::instance().index("Sfx"), -6.0206);
  EXPECT_NEAR(render(10)[5], 0.125, 1e-3);
  AudioBuses::instance().set_mute(AudioBuses::instance().index("Sfx"), true);
  mixer().play(w, dc(22050, 1000));
  EXPECT_NEAR(render(10)[5], 0.5, 1e-3);  // only the Master voice is left
  mixer().set_volume_db(w, -80.0);
  EXPECT_EQ(render(10)[5], 0.0f);
}

TEST_F(MixerTest, PitchResamplesAndShortens) {
  const int v = mixer().add_voice("Master");
  // A 11,025 Hz stream on a 22,050 Hz output: every stored sample twice, halfway values between.
  mixer().play(v, ramp(11025, 100));
  auto out = render(4);
  EXPECT_NEAR(out[1] * 32768, 50, 0.5);
  EXPECT_NEAR(out[2] * 32768, 100, 0.5);
  mixer().play(v, ramp(22050, 100));
  mixer().set_pitch(v, 2.0);
  out = render(3);
  EXPECT_NEAR(out[2] * 32768, 400, 0.5);
  // Pitch 2 plays a one-second sound in half a second of output.
  mixer().play(v, dc(22050, 22050));
  mixer().advance(11025 - 300);
  EXPECT_TRUE(mixer().playing(v));
  EXPECT_NEAR(mixer().position(v), 0.97, 0.02);
  mixer().advance(600);
  EXPECT_FALSE(mixer().playing(v));
  EXPECT_TRUE(mixer().take_finished(v));
  EXPECT_FALSE(mixer().take_finished(v));
  mixer().set_pitch(v, 100.0);
  EXPECT_EQ(mixer().pitch(v), 4.0);
}

TEST_F(MixerTest, FadesAreLinearInDecibelsAndMayStopTheVoice) {
  const int v = mixer().add_voice("Master");
  mixer().play(v, dc(22050, 22050 * 10));
  mixer().set_volume_db(v, -80.0);
  mixer().fade_to(v, 0.0, 2.0);
  run_for(1000);
  EXPECT_NEAR(mixer().volume_db(v), -40.0, 0.5);
  run_for(1100);
  EXPECT_DOUBLE_EQ(mixer().volume_db(v), 0.0);
  EXPECT_FALSE(mixer().fading(v));

  mixer().fade_to(v, -80.0, 1.0, true);
  run_for(500);
  // A new fade replaces the old one and the stop that was to follow it.
  mixer().fade_to(v, 0.0, 0.5);
  run_for(1500);
  EXPECT_TRUE(mixer().playing(v));
  EXPECT_DOUBLE_EQ(mixer().volume_db(v), 0.0);

  mixer().fade_to(v, -80.0, 1.0, true);
  run_for(1100);
  EXPECT_FALSE(mixer().playing(v));
  EXPECT_FALSE(mixer().take_finished(v));  // a stop is no end of the track
}

TEST_F(MixerTest, PausedVoiceHoldsItsPlaceAndSilentOutputFollowsTheClock) {
  const int v = mixer().add_voice("Master");
  mixer().play(v, dc(22050, 22050));
  run_for(400);
  EXPECT_NEAR(mixer().position(v), 0.4, 0.01);
  mixer().set_paused(v, true);
  run_for(5000);
  EXPECT_NEAR(mixer().position(v), 0.4, 0.01);
  EXPECT_TRUE(mixer().playing(v));
  EXPECT_EQ(render(10)[5], 0.0f);
  mixer().set_paused(v, false);
  run_for(700);
  EXPECT_FALSE(mixer().playing(v));
  EXPECT_TRUE(mixer().take_finished(v));
  // Playing again forgets an unreported end; an empty stream does not play.
  mixer().play(v, dc(22050, 10));
  mixer().advance(100);
  mixer().play(v, dc(22050, 10));
  EXPECT_FALSE(mixer().take_finished(v));
  mixer().play(v, std::make_shared<Pcm>());
  EXPECT_FALSE(mixer().playing(v));
}

TEST_F(MixerTest, StereoStreamsKeepTheirChannelsAndVoicesAreBounded) {
  const int v = mixer().add_voice("Master");
  auto p = std::make_shared<Pcm>();
  p->rate = 22050;
  p->channels = 2;
  p->samples = {8192, -8192, 8192, -8192, 8192, -8192};
  mixer().play(v, p);
  std::vector<float> buf(4);
  mixer().render(buf.data(), 2);
  EXPECT_NEAR(buf[0], 0.25, 1e-4);
  EXPECT_NEAR(buf[1], -0.25, 1e-4);
  while (mixer().voice_count() < Mixer::MAX_VOICES) mixer().add_voice("Master");
  EXPECT_EQ(mixer().add_voice("Master"), -1);
  // Operations on voices that do not exist are ignored.
  mixer().play(99, p);
  mixer().fade_to(-1, 0.0, 1.0);
  EXPECT_FALSE(mixer().playing(99));
}

}  // namespace
}  // namespace tarrowen
