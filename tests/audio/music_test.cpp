#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "audio/mix.hpp"
#include "audio/music.hpp"
#include "audio/wav.hpp"
#include "audio_rig.hpp"
#include "core/game_state.hpp"

namespace tarrowen {
namespace {

using test::AudioRig;

class MusicTest : public AudioRig {
 protected:
  MusicTest() : folder_(temp_folder()) {}

  // A small track fixture: `seconds` of a quiet hum at 8 kHz, mono.
  void write_track(const std::string& name, double seconds) {
    Pcm p;
    p.rate = 8000;
    p.samples.assign(static_cast<size_t>(seconds * p.rate), 500);
    ASSERT_TRUE(Wav::save(folder_ + "/" + name + ".wav", p));
  }
  Music& make(Music::Loader loader = load_track) {
    music_ = std::make_unique<Music>(
        mixer(), [this] { return has_game_ ? &state_ : nullptr; }, folder_, std::move(loader));
    return *music_;
  }
  // Frames of 20 ms: the clock, the mixer and the player move together.
  void play_for(double seconds) {
    run_for(static_cast<int64_t>(seconds * 1000 + 0.5), [this](double dt) { music_->process(dt); });
  }
  // Runs frame by frame until `done` holds or `limit` seconds pass; the seconds taken.
  template <typename F>
  double until(F&& done, double limit) {
    double t = 0;
    while (!done() && t < limit) {
      play_for(0.02);
      t += 0.02;
    }
    return t;
  }
  bool current_playing() const { return mixer().playing(music_->current_voice()); }
  double current_db() const { return mixer().volume_db(music_->current_voice()); }
  int64_t current_frames() const { return mixer().stream(music_->current_voice())->frames(); }

  std::string folder_;
  GameState state_;
  bool has_game_ = true;
  std::unique_ptr<Music> music_;
};

TEST_F(MusicTest, TrackTableAndFileLookup) {
  for (int age = 0; age < 10; ++age) EXPECT_EQ(Music::set_for(age), age);
  EXPECT_EQ(Music::set_for(-1), -1);
  EXPECT_EQ(Music::TRACKS[3].tracks[1], "music_medieval_2");
  // Ogg first, then WAV, then MP3.
  EXPECT_EQ(Music::find_track(folder_, "music_stone_1"), "");
  std::ofstream(folder_ + "/music_stone_1.mp3") << "x";
  EXPECT_EQ(Music::find_track(folder_, "music_stone_1"), folder_ + "/music_stone_1.mp3");
  write_track("music_stone_1", 1);
  EXPECT_EQ(Music::find_track(folder_, "music_stone_1"), folder_ + "/music_stone_1.wav");
  std::ofstream(folder_ + "/music_stone_1.ogg") << "x";
  EXPECT_EQ(Music::find_track(folder_, "music_stone_1"), folder_ + "/music_stone_1.ogg");
  auto wav = load_track(folder_ + "/music_stone_1.wav");
  ASSERT_TRUE(wav->done());
  EXPECT_EQ(wav->stream()->frames(), 8000);
  auto ogg = load_track(folder_ + "/music_stone_1.ogg");  // no Qt application here: nothing to decode with
  EXPECT_TRUE(ogg->done());
  EXPECT_EQ(ogg->stream(), nullptr);
}

TEST_F(MusicTest, ScriptedRunStartDelayFadeInGapAndCrossfade) {
  write_track("music_stone_1", 8);
  write_track("music_stone_2", 9);
  write_track("music_bronze_1", 10);
  write_track("music_bronze_2", 11);
  env_.fixed_random = 0.0;  // first name of the choice, shortest gap
  Music& music = make();
  EXPECT_EQ(AudioBuses::instance().index("Music"), 1);

  // No game manager yet: the player waits and keeps no time.
  has_game_ = false;
  play_for(3);
  EXPECT_FALSE(current_playing());
  EXPECT_EQ(music.current_set(), -1);

  // The first track about 1.5 s after the first check that finds a game, fading in over 2.5 s.
  has_game_ = true;
  const double waited = until([&] { return current_playing(); }, 5);
  EXPECT_NEAR(waited, 2.0, 0.55);  // first check within 0.5 s, then the 1.5 s gap
  EXPECT_EQ(music.last_track(), "music_stone_1");
  EXPECT_EQ(current_frames(), 8 * 8000);
  EXPECT_LT(current_db(), -75);
  play_for(1.25);
  EXPECT_NEAR(current_db(), -40, 1.5);
  play_for(1.3);
  EXPECT_DOUBLE_EQ(current_db(), 0.0);

  // The track ends by itself: a gap of 20 to 50 s (20 here), then the other track of the set.
  play_for(8 - 2.55 - 0.1);
  EXPECT_TRUE(current_playing());
  play_for(0.2);
  EXPECT_FALSE(current_playing());
  EXPECT_NEAR(music.gap(), 20.0, 0.51);
  const double gap = until([&] { return current_playing(); }, 60);
  EXPECT_NEAR(gap, 20.0, 1.0);  // counted in check steps of 0.5 s
  EXPECT_EQ(music.last_track(), "music_stone_2");
  EXPECT_LT(current_db(), -75);
  play_for(2.6);
  EXPECT_DOUBLE_EQ(current_db(), 0.0);

  // An age advance: the new age's track fades in over 5 s while the old one fades out and stops.
  const int old_voice = music.current_voice();
  state_.age = 1;
  until([&] { return music.current_voice() != old_voice; }, 1);
  EXPECT_EQ(music.last_track(), "music_bronze_1");
  EXPECT_EQ(music.spare_voice(), old_voice);
  play_for(2.5);
  EXPECT_NEAR(current_db(), -40, 1.5);
  EXPECT_NEAR(mixer().volume_db(old_voice), -40, 1.5);
  EXPECT_TRUE(mixer().playing(old_voice));
  play_for(2.6);
  EXPECT_DOUBLE_EQ(current_db(), 0.0);
  EXPECT_FALSE(mixer().playing(old_voice));
  EXPECT_EQ(current_frames(), 10 * 8000);
}

// The game's own tracks, as the build rendered them, through the player unchanged:
// the first starts after the first gap, and an age change crossfades to the new age's.
TEST_F(MusicTest, TheGamesOwnTracksPlayAndCrossfade) {
  folder_ = Music::default_folder();
  env_.fixed_random = 0.0;
  Music& music = make();
  until([&] { return current_playing(); }, 5);
  ASSERT_EQ(music.last_track(), "music_stone_1");
  EXPECT_EQ(mixer().stream(music.current_voice())->rate, 22050);
  EXPECT_GT(mixer().stream(music.current_voice())->seconds(), 60.0);
  play_for(10);
  const int old_voice = music.current_voice();
  state_.age = 9;
  until([&] { return music.current_voice() != old_voice; }, 1);
  EXPECT_EQ(music.last_track(), "music_stellar_1");
  play_for(2.5);
  EXPECT_NEAR(current_db(), -40, 1.5);
  EXPECT_NEAR(mixer().volume_db(old_voice), -40, 1.5);
  play_for(2.6);
  EXPECT_DOUBLE_EQ(current_db(), 0.0);
  EXPECT_FALSE(mixer().playing(old_voice));
}

TEST_F(MusicTest, MissingTrackRetriesAfterFiftySecondsAndTheCurrentPlaysOn) {
  env_.fixed_random = 0.99;  // the second name of the set
  Music& music = make();
  play_for(2.1);
  EXPECT_FALSE(current_playing());
  EXPECT_NEAR(music.gap(), 50.0, 0.51);
  EXPECT_EQ(music.last_track(), "");

  // The file appears; it is found at the next try, 50 s after the failed one.
  write_track("music_stone_2", 30);
  const double waited = until([&] { return current_playing(); }, 60);
  EXPECT_NEAR(waited, 50.0, 1.0);
  EXPECT_EQ(music.last_track(), "music_stone_2");

  // An advance into an age without files: the stone track plays on, unfaded.
  play_for(3);
  state_.age = 2;
  play_for(1);
  EXPECT_TRUE(current_playing());
  EXPECT_EQ(music.last_track(), "music_stone_2");
  EXPECT_DOUBLE_EQ(current_db(), 0.0);
  EXPECT_FALSE(mixer().fading(music.current_voice()));
  EXPECT_GT(music.gap(), 49.0);
}

TEST_F(MusicTest, TwoAgeChangesWithinOneCrossfadeReuseTheFadingVoice) {
  write_track("music_stone_1", 30);
  write_track("music_stone_2", 30);
  write_track("music_bronze_1", 30);
  write_track("music_bronze_2", 30);
  write_track("music_classical_1", 31);
  write_track("music_classical_2", 31);
  make();
  until([&] { return current_playing(); }, 5);
  play_for(3);
  const int first = music_->current_voice();
  state_.age = 1;
  play_for(0.6);
  const int second = music_->current_voice();
  ASSERT_NE(first, second);
  play_for(2);  // the stone track is still fading out on the first voice
  ASSERT_TRUE(mixer().playing(first));
  state_.age = 2;
  until([&] { return music_->current_voice() == first; }, 1);
  EXPECT_EQ(music_->current_voice(), first);
  EXPECT_EQ(current_frames(), 31 * 8000);
  EXPECT_LT(current_db(), -78);  // starts again from silence, not from where the fade-out was
  // Its old fade and the stop after it are gone: it fades in and keeps playing.
  play_for(5.1);
  EXPECT_TRUE(mixer().playing(first));
  EXPECT_DOUBLE_EQ(mixer().volume_db(first), 0.0);
  EXPECT_FALSE(mixer().playing(second));
}

TEST_F(MusicTest, ZeroVolumePausesAndTheCrossfadeWaitsForTheReturn) {
  write_track("music_stone_1", 30);
  write_track("music_stone_2", 30);
  write_track("music_bronze_1", 30);
  write_track("music_bronze_2", 30);
  make();
  Mix::apply(Json::object());
  until([&] { return current_playing(); }, 5);
  play_for(4);
  const int stone = music_->current_voice();

  Mix::apply(Json::parse(R"({"music_vol": 1})"));  // -40 dB is still music
  play_for(0.6);
  EXPECT_FALSE(music_->silent());
  Mix::apply(Json::parse(R"({"music_vol": 0})"));
  play_for(0.6);
  EXPECT_TRUE(music_->silent());
  EXPECT_TRUE(mixer().paused(stone));
  const double held = mixer().position(stone);
  state_.age = 1;
  play_for(10);
  EXPECT_DOUBLE_EQ(mixer().position(stone), held);
  EXPECT_EQ(music_->current_voice(), stone);

  Mix::apply(Json::parse(R"({"music_vol": 60})"));
  play_for(0.6);
  EXPECT_FALSE(music_->silent());
  EXPECT_NE(music_->current_voice(), stone);
  EXPECT_TRUE(mixer().fading(stone));
  EXPECT_FALSE(mixer().paused(stone));

  // A muted bus counts as silent too.
  AudioBuses::instance().set_mute(AudioBuses::instance().index("Music"), true);
  play_for(0.6);
  EXPECT_TRUE(mixer().paused(music_->current_voice()));
}

TEST_F(MusicTest, PauseHoldsTheVoicesAndResumeFadesBackIn) {
  write_track("music_stone_1", 30);
  write_track("music_stone_2", 30);
  make();
  until([&] { return current_playing(); }, 5);
  play_for(4);
  music_->suspend();
  EXPECT_TRUE(mixer().paused(music_->current_voice()));
  const double held = mixer().position(music_->current_voice());
  state_.age = 1;  // not looked at while suspended
  play_for(3);
  EXPECT_DOUBLE_EQ(mixer().position(music_->current_voice()), held);
  music_->resume();
  EXPECT_FALSE(mixer().paused(music_->current_voice()));
  EXPECT_LT(current_db(), -79);
  play_for(1.25);
  EXPECT_NEAR(current_db(), -40, 1.5);
  music_->resume();  // only a suspended player resumes
  EXPECT_TRUE(mixer().fading(music_->current_voice()));
}

// A decode the test finishes by hand.
struct SlowJob : TrackJob {
  bool finished = false;
  PcmPtr result;
  bool done() override { return finished; }
  PcmPtr stream() override { return result; }
};

TEST_F(MusicTest, SlowDecodesStartWhenReadyAndNewerChoicesReplaceThem) {
  std::vector<std::string> asked;
  std::vector<SlowJob*> jobs;
  make([&](const std::string& path) -> std::unique_ptr<TrackJob> {
    asked.push_back(path);
    auto job = std::make_unique<SlowJob>();
    jobs.push_back(job.get());
    return job;
  });
  for (const char* name : {"music_stone_1", "music_stone_2", "music_bronze_1", "music_bronze_2"})
    std::ofstream(folder_ + "/" + name + ".ogg") << "x";
  env_.fixed_random = 0.0;

  play_for(3);
  ASSERT_EQ(asked.size(), 1u);  // one start under way, not one per check
  EXPECT_TRUE(music_->loading());
  EXPECT_FALSE(current_playing());
  auto pcm = std::make_shared<Pcm>();
  pcm->samples.assign(22050 * 20, 100);
  jobs[0]->result = pcm;
  jobs[0]->finished = true;
  play_for(0.02);
  EXPECT_TRUE(current_playing());
  EXPECT_EQ(music_->last_track(), "music_stone_1");
  EXPECT_FALSE(music_->loading());

  // An advance while the next track decodes: the newer choice wins, the older is dropped.
  play_for(1);
  state_.age = 1;
  play_for(0.6);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], folder_ + "/music_bronze_1.ogg");
  // A decode that ends while paused waits for the resume.
  music_->suspend();
  jobs[1]->result = pcm;
  jobs[1]->finished = true;
  play_for(1);
  EXPECT_EQ(music_->last_track(), "music_stone_1");
  music_->resume();
  play_for(0.02);
  EXPECT_EQ(music_->last_track(), "music_bronze_1");

  // A file that decodes to nothing counts as missing.
  state_.age = 0;
  play_for(0.6);
  ASSERT_EQ(asked.size(), 3u);
  jobs[2]->finished = true;
  play_for(0.02);
  EXPECT_EQ(music_->last_track(), "music_bronze_1");
  EXPECT_NEAR(music_->gap(), 50.0, 0.1);
}

int g_messages = 0;
void count_message(QtMsgType, const QMessageLogContext&, const QString&) { ++g_messages; }

TEST_F(MusicTest, CompressedTracksGoThroughQtsDecoderQuietly) {
  int argc = 1;
  char name[] = "tarrowen_audio_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const QtMessageHandler previous = qInstallMessageHandler(count_message);
  g_messages = 0;
  // WAV content under the Ogg name: the decoder goes by content, and a decoder
  // without the needed plug-in fails like an unplayable file.
  write_track("music_stone_1", 3);
  write_track("music_stone_2", 3);
  std::filesystem::rename(folder_ + "/music_stone_1.wav", folder_ + "/music_stone_1.ogg");
  std::filesystem::rename(folder_ + "/music_stone_2.wav", folder_ + "/music_stone_2.mp3");
  make();
  play_for(2.1);  // the first choice is made and its decode is under way
  // The decoder works on real time: wait for it, up to 10 s.
  QElapsedTimer waited;
  waited.start();
  while (music_->loading() && waited.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
    play_for(0.02);
  }
  if (current_playing())
    EXPECT_NEAR(mixer().stream(music_->current_voice())->seconds(), 3.0, 0.05);
  else
    EXPECT_GT(music_->gap(), 49.0);
  EXPECT_FALSE(music_->loading());
  music_.reset();
  qInstallMessageHandler(previous);
  EXPECT_EQ(g_messages, 0);
}

}  // namespace
}  // namespace tarrowen
