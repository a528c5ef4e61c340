#pragma once
// What every page test stands on: a fake clock and random source, a started
// game in a fresh data folder, the first age's theme, a Hud that records what
// is asked of it and a log of the sounds played.

#include <filesystem>
#include <memory>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "support/fake_env.hpp"
#include "support/page_folder.hpp"
#include "support/recording_hud.hpp"
#include "support/sound_log.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::test {

struct PageRig {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  std::filesystem::path folder;
  GameManager gm;
  RecordingHud hud;
  SoundLog sounds;
  explicit PageRig(const char* name) : folder(page_folder(name)), gm(folder) {
    UiTheme::install(UiTheme::build(Eras::ERAS[0].palette));
    gm.start();
  }
  GameState& s() { return gm.state; }
};

}  // namespace tarrowen::test
