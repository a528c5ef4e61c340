/*
 * Checks how saved volume settings become loudness: percent from the settings, decibels from the
 * percent, then gain through the chain of buses. The bus list is one shared instance, so the
 * fixture resets it around each test; otherwise buses and levels set by one test would leak into
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/buses.hpp"
#include "audio/mix.hpp"

namespace tarrowen {
namespace {

class MixTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioBuses::instance().reset(); }
  void TearDown() override { AudioBuses::instance().reset(); }
};

// Numbers are clamped to 0..100 and fractions cut, so 55.9 gives 55. A value of the wrong type,
// true included, gives the default. The older sound flag acts on sound_vol alone, and only while
// that key is absent.
TEST_F(MixTest, VolumeReadsSettingsWithDefaultsAndOlderFlag) {
  struct Case {
    const char* settings;
    const char* key;
    int want;
  };
  const Case cases[] = {
      {R"({"music_vol": 130})", "music_vol", 100},
      {R"({"music_vol": -5})", "music_vol", 0},
      {R"({})", "music_vol", 60},
      {R"({})", "sound_vol", 80},
      {R"({"music_vol": 55.9})", "music_vol", 55},
      {R"({"sound": false})", "sound_vol", 0},
      {R"({"sound": true})", "sound_vol", 80},
      {R"({"sound": false, "sound_vol": 40})", "sound_vol", 40},
      {R"({"sound": false})", "music_vol", 60},
      {R"({"music_vol": "loud", "sound_vol": true})", "music_vol", 60},
      {R"({"music_vol": "loud", "sound_vol": true})", "sound_vol", 80},
      {R"({"sound_vol": 1e300})", "sound_vol", 100},
      {R"([1, 2])", "sound_vol", 80},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mix::volume(Json::parse(c.settings), c.key), c.want) << c.settings << " " << c.key;
}

// The values follow 20 × log10(percent / 100) down to a floor: 0.001 percent would be -100 dB but
// stops at -80.
TEST_F(MixTest, PercentToDecibels) {
  const std::pair<double, double> cases[] = {{100, 0.0},   {80, -1.938}, {60, -4.437},
                                             {50, -6.021}, {10, -20.0},  {1, -40.0},
                                             {0, -80.0},   {-5, -80.0},  {0.001, -80.0}};
  for (auto [percent, db] : cases) EXPECT_NEAR(Mix::to_db(percent), db, 0.001) << percent;
}

TEST_F(MixTest, VariantsAreTakenInTurnFromTheFirst) {
  int last = -1;
  const int want[] = {0, 1, 2, 0, 1};
  for (int w : want) {
    last = Mix::next_variant(last, 3);
    EXPECT_EQ(last, w);
  }
  EXPECT_EQ(Mix::next_variant(-1, 1), 0);
  EXPECT_EQ(Mix::next_variant(4, 1), 0);
  EXPECT_EQ(Mix::next_variant(0, 0), 0);
}

TEST_F(MixTest, EnsureBusesAddsMusicAndSfxOnceSendingToMaster) {
  auto& buses = AudioBuses::instance();
  // This bus takes index 1, so Music and Sfx must follow at 2 and 3, and the second call must add
  // nothing.
  buses.add("Voices");
  Mix::ensure_buses();
  Mix::ensure_buses();
  ASSERT_EQ(buses.count(), 4);
  EXPECT_EQ(buses.name(0), "Master");
  EXPECT_EQ(buses.name(2), "Music");
  EXPECT_EQ(buses.name(3), "Sfx");
  EXPECT_EQ(buses.send(2), 0);
  EXPECT_EQ(buses.send(3), 0);
}

TEST_F(MixTest, ApplySetsBothBusesFromTheSettings) {
  auto& buses = AudioBuses::instance();
  Mix::apply(Json::parse(R"({"music_vol": 0, "sound_vol": 50})"));
  EXPECT_DOUBLE_EQ(buses.volume_db(buses.index("Music")), -80.0);
  EXPECT_NEAR(buses.volume_db(buses.index("Sfx")), -6.0206, 1e-4);
  // Empty settings do not keep the earlier levels: both buses go back to the defaults, 60 and 80
  // percent.
  Mix::apply(Json::object());
  EXPECT_NEAR(buses.volume_db(buses.index("Music")), -4.437, 1e-3);
  EXPECT_NEAR(buses.volume_db(buses.index("Sfx")), -1.938, 1e-3);
}

TEST_F(MixTest, BusGainFollowsTheChainAndMutes) {
  auto& buses = AudioBuses::instance();
  Mix::ensure_buses();
  const int sfx = buses.index("Sfx");
  buses.set_volume_db(sfx, -6.0206);
  EXPECT_NEAR(buses.gain(sfx), 0.5, 1e-4);
  // Gains multiply along the chain: about 0.5 on Sfx times 0.5 on Master gives 0.25.
  buses.set_volume_db(0, -6.0206);
  EXPECT_NEAR(buses.gain(sfx), 0.25, 1e-4);
  buses.set_mute(0, true);
  EXPECT_EQ(buses.gain(sfx), 0.0f);
  buses.set_mute(0, false);
  // The floor of -80 dB is exact silence, while -40 dB must stay above zero.
  buses.set_volume_db(sfx, -80.0);
  EXPECT_EQ(buses.gain(sfx), 0.0f);
  EXPECT_GT(db_to_gain(-40.0), 0.0f);
}

}  // namespace
}  // namespace tarrowen
