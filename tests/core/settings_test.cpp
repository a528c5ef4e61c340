/*
 * Checks how settings are read from and written to a JSON object under fixed keys. Reads go
 * through get, which tolerates absent or bad stored data, while set returns whether the stored
 * value changed. Changes makes the same kind of write on a GameState and then passes the key to
 * its listeners, but only for a real change. The stored form matters as much as the values, since
 * settings travel inside a GameState through to_dict and from_dict.
 */
#include "core/settings.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_state.hpp"

namespace tarrowen {
namespace {

TEST(SettingsTable, KeysAreUniqueAndInDisplayOrder) {
  std::set<std::string_view> seen;
  std::vector<std::string_view> keys;
  for (const Settings::Row& row : Settings::TABLE) {
    const std::string_view key = Settings::key_of(row);
    EXPECT_TRUE(seen.insert(key).second) << key;
    // Comparing addresses proves that find returns the table's own row; of two rows sharing a key,
    // a lookup could reach only one.
    EXPECT_EQ(Settings::find(key), &row);
    keys.push_back(key);
  }
  const std::vector<std::string_view> sheet = {"theme",    "text_scale",    "notation",     "fps",
                                               "floaters", "reduce_motion", "music_vol",    "sound_vol",
                                               "haptics",  "manager",       "notifications"};
  // Guards the iterator arithmetic below, which would run past the end of a shorter table. Rows
  // after these eleven may be added without failing the test.
  ASSERT_GE(keys.size(), sheet.size());
  EXPECT_EQ(std::vector<std::string_view>(keys.begin(), keys.begin() + sheet.size()), sheet);
  EXPECT_EQ(Settings::find("acent"), nullptr);
}

// Each kind reads its default when absent or of the wrong kind, and keeps to its range.
TEST(SettingsTable, ReadsTakeTheDefaultAndKeepTheRange) {
  const Json empty = Json::object();
  EXPECT_TRUE(Settings::get(empty, Settings::HAPTICS));
  EXPECT_FALSE(Settings::get(empty, Settings::REDUCE_MOTION));
  EXPECT_EQ(Settings::get(empty, Settings::FPS), 30);
  EXPECT_EQ(Settings::get(empty, Settings::MUSIC_VOL), 60);
  EXPECT_EQ(Settings::sound_volume(empty), 80);
  EXPECT_DOUBLE_EQ(Settings::get(empty, Settings::TEXT_SCALE), 1.0);
  EXPECT_EQ(Settings::get(empty, Settings::THEME), "auto");
  EXPECT_EQ(Settings::get(empty, Settings::SCENERY), "");
  EXPECT_EQ(Settings::get(empty, Settings::HINTS), Json::object());

  struct Case {
    const char* stored;
    int64_t fps, music;
    double scale;
    std::string notation;
    bool reduce;
  };
  // Numbers outside a range are clamped, so music 250 reads as 100 and -4 as 0, but fps 45 falls
  // back to the default 30. A value of the wrong JSON type is not converted: the string "60" for
  // fps and the number 1 for a flag both give the default.
  const Case cases[] = {
      {R"({"fps":60,"music_vol":35,"text_scale":1.15,"notation":"engineering","reduce_motion":true})", 60, 35,
       1.15, "engineering", true},
      {R"({"fps":45,"music_vol":250,"text_scale":9,"notation":"roman","reduce_motion":1})", 30, 100, 1.3,
       "standard", false},
      {R"({"fps":"60","music_vol":-4,"text_scale":0.5,"notation":7,"reduce_motion":"yes"})", 30, 0, 1.0,
       "standard", false},
  };
  for (const Case& c : cases) {
    const Json s = Json::parse(c.stored);
    EXPECT_EQ(Settings::get(s, Settings::FPS), c.fps) << c.stored;
    EXPECT_EQ(Settings::get(s, Settings::MUSIC_VOL), c.music) << c.stored;
    EXPECT_DOUBLE_EQ(Settings::get(s, Settings::TEXT_SCALE), c.scale) << c.stored;
    EXPECT_EQ(Settings::get(s, Settings::NOTATION), c.notation) << c.stored;
    EXPECT_EQ(Settings::get(s, Settings::REDUCE_MOTION), c.reduce) << c.stored;
  }
}

// With no sound_vol stored, a sound of false reads as 0 in place of the default 80; once 40 is
// stored, the volume decides.
TEST(SettingsTable, AnOlderSoundSwitchSilencesOnlyUntilAVolumeIsStored) {
  Json s = Json::parse(R"({"sound":false})");
  EXPECT_EQ(Settings::sound_volume(s), 0);
  Settings::set(s, Settings::SOUND_VOL, 40);
  EXPECT_EQ(Settings::sound_volume(s), 40);
}

// The setters store the same keys and values a save has always held.
TEST(SettingsTable, WritesKeepTheSavedForm) {
  GameState g;
  Json& s = g.settings;
  EXPECT_TRUE(Settings::set(s, Settings::HAPTICS, false));
  EXPECT_FALSE(Settings::set(s, Settings::HAPTICS, false)) << "the same value is no change";
  Settings::set(s, Settings::TEXT_SCALE, 1.15);
  Settings::set(s, Settings::FPS, 60);
  // The range holds on writing too, so 140 is stored as 100.
  Settings::set(s, Settings::SOUND_VOL, 140);
  Settings::set(s, Settings::THEME, "dark");
  Settings::set(s, Settings::SCENERY, "");
  EXPECT_EQ(s, Json::parse(R"({"haptics":false,"text_scale":1.15,"fps":60,"sound_vol":100,"theme":"dark",
                               "scenery":""})"));
  // Comparing the dumped text also catches a value that survives the round trip but is written
  // differently.
  EXPECT_EQ(s.dump(), GameState::from_dict(g.to_dict()).settings.dump());
  EXPECT_FALSE(Settings::get(g, Settings::HAPTICS));
  EXPECT_EQ(Settings::get(g, Settings::THEME), "dark");
}

TEST(SettingsTable, ChangesTellTheirListenersOfRealChangesOnly) {
  GameState g;
  Settings::Changes changes;
  std::vector<std::string> heard;
  // The returned id is the handle that forget needs later. The lambda holds heard by reference, so
  // heard must live as long as the listener can be called.
  const int id = changes.listen([&heard](std::string_view key) { heard.emplace_back(key); });
  EXPECT_TRUE(changes.set(g, Settings::REDUCE_MOTION, true));
  EXPECT_FALSE(changes.set(g, Settings::REDUCE_MOTION, true));
  changes.set(g, Settings::NOTATION, "scientific");
  changes.set(g, Settings::MUSIC_VOL, 25);
  changes.set(g, Settings::TEXT_SCALE, 1.3);
  EXPECT_EQ(heard, (std::vector<std::string>{"reduce_motion", "notation", "music_vol", "text_scale"}));
  EXPECT_TRUE(Settings::get(g, Settings::REDUCE_MOTION));
  changes.forget(id);
  changes.set(g, Settings::HAPTICS, false);
  EXPECT_EQ(heard.size(), 4u) << "a forgotten listener hears nothing more";
}

}  // namespace
}  // namespace tarrowen
