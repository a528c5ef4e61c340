/*
 * Builds and tears down the screen that the shell tests run on. Each rig clears its data folder,
 * starts a game in it and shows a MainScreen wired to the rig through ShellServices.
 */
#include "shell_env.hpp"

#include <QTest>

namespace tarrowen::test {

std::filesystem::path temp_folder(const std::string& name) {
  std::filesystem::path p = std::filesystem::path(TARROWEN_BINARY_DIR) / "test_data" / "shell" / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

std::vector<QAbstractButton*> overlay_rows(MainScreen& m) {
  std::vector<QAbstractButton*> out;
  for (const auto& e : m.overlay()->elements())
    for (auto* b : e.w->findChildren<QAbstractButton*>())
      if (b->objectName() != QLatin1String("sheet_close") && b->objectName() != QLatin1String("sheet_back"))
        out.push_back(b);
  return out;
}

namespace {
// The callbacks hold a reference to the rig, so it must stay in place and outlive the screen.
// is_current reads the screen pointer at the time of the call, so it follows a rebuild.
ShellServices services_of(ScreenRig& rig) {
  ShellServices s;
  s.gm = &rig.gm;
  s.clock = &rig.clock;
  s.notify = rig.notify;
  s.memory = rig.memory;
  s.quit = [&rig] { rig.quit = true; };
  s.reload = [&rig] { rig.reloaded = true; };
  s.is_current = [&rig](const void* w) { return w == rig.screen.get(); };
  return s;
}
}  // namespace

void ScreenRig::rebuild(QSize size) {
  // The old screen is destroyed before the new one is built, so the two never exist together.
  screen.reset();
  screen = std::make_unique<MainScreen>(services_of(*this));
  screen->resize(size);
  screen->show();
  wait_ms(1);
}

ScreenRig::ScreenRig(const std::string& name, DevArgs::Record args) : folder(temp_folder(name)), gm(folder) {
  app();
  gm.start();
  screen = std::make_unique<MainScreen>(services_of(*this), std::move(args));
  screen->resize(390, 844);
  screen->show();
  wait_ms(1);
}

ScreenRig::ScreenRig(const std::string& name, const std::function<void(const std::filesystem::path&)>& seed)
    : folder(temp_folder(name)), gm(folder) {
  app();
  // Seeding has to come before start() so that the game finds the files.
  if (seed) seed(folder);
  gm.start();
  screen = std::make_unique<MainScreen>(services_of(*this));
  screen->resize(390, 844);
  screen->show();
  wait_ms(1);
}

ScreenRig::~ScreenRig() {
  screen.reset();
  QApplication::processEvents();
}

}  // namespace tarrowen::test
