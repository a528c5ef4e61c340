/*
 * Tests the sound effect player on the rig's fake clock, silent output and recording vibrator. A
 * played id passes through settings, throttle and voice limit before it reaches a mixer voice, and
 * the tests read the result back from the mixer. Time moves in two ways: run_for() also advances
 * the voices, so sounds can end, while later() moves the clock alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "audio/sfx.hpp"
#include "audio/wav.hpp"
#include "audio_rig.hpp"
#include "core/game_state.hpp"
#include "core/xp.hpp"

namespace tarrowen {
namespace {

using test::AudioRig;
using test::FakeVibration;

class SfxTest : public AudioRig {
 protected:
  // An Sfx over `folder` (an empty folder of its own when not given).
  Sfx& make(std::optional<std::string> folder = std::nullopt) {
    // The old player goes first, because fresh_mixer() destroys the mixer it was built on.
    sfx_.reset();
    fresh_mixer();
    // The game is looked up through a callback, so a test can flip has_game_ after construction
    // and the player sees null from then on.
    sfx_ = std::make_unique<Sfx>(
        mixer(), [this] { return has_game_ ? &state_ : nullptr; }, folder ? *folder : temp_folder(), &vib_);
    return *sfx_;
  }
  int playing() const {
    int n = 0;
    for (int k = 0; k < Sfx::MAX_VOICES; ++k) n += mixer().playing(sfx_->voice(k));
    return n;
  }
  // The voice playing `stream`, or -1.
  int voice_with(const PcmPtr& stream) const {
    // Streams are compared by pointer, not by content. The playing check comes first so that a
    // voice which has ended does not count as a match.
    for (int k = 0; k < Sfx::MAX_VOICES; ++k)
      if (mixer().playing(sfx_->voice(k)) && mixer().stream(sfx_->voice(k)) == stream) return sfx_->voice(k);
    return -1;
  }
  // Moves the clock on without letting the voices move: every started sound keeps playing.
  void later(int64_t ms) { env_.now_ms += ms; }
  static void write_wav(const std::string& folder, const std::string& name, int frames) {
    Pcm p;
    p.samples.assign(static_cast<size_t>(frames), 1000);
    ASSERT_TRUE(Wav::save(folder + "/" + name, p));
  }

  GameState state_;
  bool has_game_ = true;
  FakeVibration vib_;
  // Declared last so that it is destroyed first, before the vibrator, the game state and the base
  // fixture's mixer that it was given.
  std::unique_ptr<Sfx> sfx_;
};

// Sound and pulse are decided separately: at volume 0 a tap is silent but still pulses for 12 ms,
// and with haptics off it sounds without a pulse. The folder is empty here, so ids that have no
// built-in tone, such as levelup, stay silent.
TEST_F(SfxTest, SoundAndPulseFollowVolumeHapticsAndDevice) {
  struct Case {
    const char* settings;
    bool game, phone;
    const char* id;
    bool sounds;
    int pulse;  // 0: none
  };
  const Case cases[] = {
      {R"({"sound_vol": 0})", true, true, "tap", false, 12},
      {R"({"haptics": false})", true, true, "tap", true, 0},
      {R"({})", true, false, "era", true, 0},
      {R"({})", true, true, "era", true, 60},
      {R"({})", true, true, "tab", true, 10},
      {R"({})", true, true, "build", true, 25},
      {R"({})", true, true, "hire", true, 25},
      {R"({})", true, true, "perfect", true, 15},
      {R"({})", true, true, "click", true, 0},
      {R"({})", true, true, "collect", true, 0},
      {R"({"sound": false})", true, true, "click", false, 0},
      {R"({"sound_vol": 0})", false, true, "tap", true, 12},  // no game: default settings
      {R"({})", true, true, "offline", false, 0},
      {R"({})", true, true, "levelup", false, 0},
      {R"({})", true, true, "fanfare", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.settings);
    AudioBuses::instance().reset();
    state_.settings = Json::parse(c.settings);
    has_game_ = c.game;
    vib_.phone = c.phone;
    vib_.pulses.clear();
    // A new player and mixer for each row keep throttle times and playing voices from carrying
    // over; the clock does not move between rows.
    make().play(c.id);
    EXPECT_EQ(playing() > 0, c.sounds);
    // Comparing the whole list also catches an extra pulse, not just a wrong length.
    EXPECT_EQ(vib_.pulses, c.pulse ? std::vector<int>{c.pulse} : std::vector<int>{});
  }
}

// The limit itself is already enough: collect is held back at 79 ms and sounds at 80, click at 59
// and 60.
TEST_F(SfxTest, RepeatsOfOneIdAreThrottled) {
  struct Case {
    const char* id;
    int64_t after_ms;
    bool second_sounds;
  };
  const Case cases[] = {{"collect", 70, false}, {"collect", 79, false}, {"collect", 80, true},
                        {"click", 70, true},    {"click", 59, false},   {"click", 60, true},
                        {"tap", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.after_ms));
    AudioBuses::instance().reset();
    Sfx& sfx = make();
    sfx.play(c.id);
    // With run_for() the first sound could end and spoil the count; here two playing voices mean
    // that the second call got through.
    later(c.after_ms);
    sfx.play(c.id);
    EXPECT_EQ(playing(), c.second_sounds ? 2 : 1);
    later(1000);
  }
  // Other ids are not held back by the throttle of one.
  Sfx& sfx = make();
  sfx.play("click");
  sfx.play("tap");
  EXPECT_EQ(playing(), 2);
}

TEST_F(SfxTest, AtMostThreeSoundsTabCutsTheLongestPlaying) {
  Sfx& sfx = make();
  // The staggered starts give each sound a different age: when tab arrives, build has played for
  // 80 ms, hire for 40 and era for 20. That makes build the one to be cut.
  sfx.play("build");
  run_for(40);
  sfx.play("hire");
  run_for(20);
  sfx.play("era");
  run_for(20);
  ASSERT_EQ(playing(), 3);
  const int build_voice = voice_with(sfx.tone("build"));
  ASSERT_GE(build_voice, 0);

  // With all three voices taken, collect and click are dropped rather than cutting a playing
  // sound; only tab may do that.
  sfx.play("collect");
  EXPECT_EQ(voice_with(sfx.tone("collect")), -1);
  sfx.play("click");
  EXPECT_EQ(voice_with(sfx.tone("click")), -1);
  EXPECT_EQ(playing(), 3);

  sfx.play("tab");
  EXPECT_EQ(voice_with(sfx.tone("tab")), build_voice);
  EXPECT_EQ(voice_with(sfx.tone("build")), -1);
  EXPECT_NE(voice_with(sfx.tone("hire")), -1);
  EXPECT_NE(voice_with(sfx.tone("era")), -1);

  // A dropped sound did not count as started: once a voice is free it plays at once.
  run_for(300);
  sfx.play("collect");
  EXPECT_NE(voice_with(sfx.tone("collect")), -1);
}

TEST_F(SfxTest, VolumeAndPitchVaryWithinTheirBounds) {
  Sfx& sfx = make();
  struct Edge {
    const char* id;
    double random;
    double db, pitch;
  };
  // Random 0 gives the low end of each range and 0.999999 nearly the high end. A tap tone is -10
  // dB give or take 1, with pitch 1 give or take 0.06; tab varies in volume only.
  const Edge edges[] = {{"tap", 0.0, -11.0, 0.94},   {"tap", 0.999999, -9.0, 1.06},
                        {"tab", 0.0, -21.0, 1.0},    {"tab", 0.999999, -19.0, 1.0},
                        {"build", 0.0, -11.0, 0.98}, {"collect", 0.999999, -9.0, 1.03}};
  for (const Edge& e : edges) {
    SCOPED_TRACE(std::string(e.id) + " " + std::to_string(e.random));
    env_.fixed_random = e.random;
    // A full second gets past the throttle and lets the previous sound end before the next one is
    // looked up.
    run_for(1000);
    sfx.play(e.id);
    const int v = voice_with(sfx.tone(e.id));
    ASSERT_GE(v, 0);
    EXPECT_NEAR(mixer().volume_db(v), e.db, 1e-4);
    EXPECT_NEAR(mixer().pitch(v), e.pitch, 1e-4);
  }

  // A negative value switches the fake environment back to its seeded generator, so the 300 draws
  // are the same on each run.
  env_.fixed_random = -1.0;
  // The starting bounds lie outside the possible range, so the first draw replaces them all.
  double lo_db = 0, hi_db = -100, lo_p = 2, hi_p = 0;
  for (int i = 0; i < 300; ++i) {
    run_for(100);
    sfx.play("tap");
    const int v = voice_with(sfx.tone("tap"));
    ASSERT_GE(v, 0);
    const double db = mixer().volume_db(v), p = mixer().pitch(v);
    ASSERT_GE(db, -11.0);
    ASSERT_LE(db, -9.0);
    ASSERT_GE(p, 0.94);
    ASSERT_LE(p, 1.06);
    lo_db = std::min(lo_db, db), hi_db = std::max(hi_db, db), lo_p = std::min(lo_p, p),
    hi_p = std::max(hi_p, p);
  }
  // Staying within bounds is not enough: the draws must also cover most of the 2 dB and 0.12 pitch
  // ranges.
  EXPECT_GT(hi_db - lo_db, 1.8);
  EXPECT_GT(hi_p - lo_p, 0.1);
}

TEST_F(SfxTest, NumberedFilesPlayInTurnAndWinOverTonesAndSingleFiles) {
  const std::string folder = temp_folder();
  // Each file has its own length, so the frame count tells which one is playing. The unnumbered
  // tap.wav must be left out while numbered files exist.
  write_wav(folder, "tap_1.wav", 100);
  write_wav(folder, "tap_2.wav", 200);
  write_wav(folder, "tap_3.wav", 300);
  write_wav(folder, "tap.wav", 400);
  write_wav(folder, "collect.wav", 500);
  write_wav(folder, "levelup.wav", 600);
  {
    // The inner block closes the stream, so the text is on disk before the player reads the
    // folder.
    std::ofstream bad(folder + "/click.wav");
    bad << "not a sound";
  }
  Sfx& sfx = make(folder);
  EXPECT_EQ(sfx.file_count("tap"), 3);
  EXPECT_EQ(sfx.tone("tap"), nullptr);
  EXPECT_EQ(sfx.file_count("collect"), 1);
  EXPECT_EQ(sfx.file_count("click"), 0);  // a damaged file falls back to the tone
  EXPECT_NE(sfx.tone("click"), nullptr);

  env_.fixed_random = 0.5;  // no spread: the base volume shows
  for (int want : {100, 200, 300, 100}) {
    run_for(1000);
    sfx.play("tap");
    bool found = false;
    for (int k = 0; k < Sfx::MAX_VOICES; ++k) {
      const int v = sfx.voice(k);
      if (mixer().playing(v) && mixer().stream(v)->frames() == want) {
        found = true;
        EXPECT_NEAR(mixer().volume_db(v), 0.0, 1e-9);  // files play at 0 dB
      }
    }
    EXPECT_TRUE(found) << want;
  }
  run_for(1000);
  // This id is silent without a file, so the one voice playing comes from levelup.wav.
  sfx.play("levelup");
  EXPECT_EQ(playing(), 1);
}

TEST_F(SfxTest, LevelUpWatchSoundsOnceForRisingLevelsOfTheSameVillagers) {
  const std::string folder = temp_folder();
  write_wav(folder, "levelup.wav", 600);
  Sfx& sfx = make(folder);
  const PcmPtr sound = mixer().stream(sfx.voice(0));  // nothing yet
  ASSERT_EQ(sound, nullptr);
  auto poll = [&] {
    run_for(1000);  // the last sound has ended and the throttle is over
    // The two steps add up to the half second that triggers one poll.
    sfx.process(0.3);
    sfx.process(0.2);
    const bool sounded = playing() > 0;
    return sounded;
  };
  // The villager is looked up anew on each use, because push_back() below may move the vector's
  // elements and leave a stored reference dangling.
  auto xp = [this]() -> auto& { return state_.villagers[0].xp; };
  EXPECT_FALSE(poll());  // the first poll only takes note
  xp()[0] = Simulation::xp_at(3);
  EXPECT_TRUE(poll());
  EXPECT_FALSE(poll());  // nothing new
  xp()[1] = Simulation::xp_at(5);
  xp()[2] = Simulation::xp_at(2);
  EXPECT_TRUE(poll());  // many levels in one poll, one sound
  EXPECT_EQ(playing(), 1);
  state_.villagers.push_back(new_villager("Brynn", "bard"));
  state_.villagers.back().xp[0] = Simulation::xp_at(4);
  EXPECT_FALSE(poll());  // a newcomer's levels make no sound
  xp()[0] = 0.0;
  EXPECT_FALSE(poll());  // a reset lowers levels silently
  has_game_ = false;
  EXPECT_FALSE(poll());
  has_game_ = true;
  xp()[0] = Simulation::xp_at(6);
  EXPECT_TRUE(poll());  // the watch kept its last count across the missing game
  sfx.process(0.3);     // less than half a second gathered: no poll
  xp()[0] = Simulation::xp_at(9);
  run_for(1000);
  // Only seconds passed to process() are gathered: 0.3 + 0.1 = 0.4, still short of a poll,
  // although the clock has moved on by a second.
  sfx.process(0.1);
  EXPECT_EQ(playing(), 0);
}

// Building a player registers it as the service and destroying it clears the pointer, so
// play_sound() has to cope with null before and after.
TEST_F(SfxTest, ServiceIsTheLiveSfxAndPlaySoundToleratesNone) {
  EXPECT_EQ(Sfx::service(), nullptr);
  play_sound("click");  // nothing to play on, nothing happens
  Sfx& sfx = make();
  EXPECT_EQ(Sfx::service(), &sfx);
  play_sound("click");
  EXPECT_EQ(playing(), 1);
  sfx_.reset();
  EXPECT_EQ(Sfx::service(), nullptr);
}

}  // namespace
}  // namespace tarrowen
