#pragma once
// A Village page on a fresh game in a folder of its own, with a recording Hud
// and a sound log, for the Village page's tests.

#include <string>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "pages/village/village_page.hpp"
#include "support/fake_env.hpp"
#include "support/page_folder.hpp"
#include "support/qt_app.hpp"
#include "support/recording_hud.hpp"
#include "support/sound_log.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::test {

struct VillageRig {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameManager gm;
  RecordingHud hud;
  SoundLog sounds;
  VillagePage page;

  explicit VillageRig(const std::string& name) : gm(page_folder(name.c_str())), page(gm, hud) {
    app();
    UiTheme::install(UiTheme::build(Eras::ERAS[0].palette));
    gm.start();
    page.resize(390, 1400);
  }
  /// The game is replaced by `s` and the page refreshed.
  void set(const GameState& s) {
    gm.state = s;
    page.refresh(gm.state);
  }
  bool played(const std::string& id) const {
    for (const auto& s : sounds.ids)
      if (s == id) return true;
    return false;
  }
};

}  // namespace tarrowen::test
