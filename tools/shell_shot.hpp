#pragma once
// The whole game's screen, offscreen, for the page screenshot tools: a game in
// a fresh folder, the developer arguments, the frame clock and the window.

#include <QDir>
#include <QStringList>

#include "core/game_manager.hpp"
#include "platform/qt_env.hpp"
#include "shell/app_window.hpp"
#include "shell/dev_args.hpp"
#include "shell/frame_clock.hpp"
#include "shell/main_screen.hpp"

namespace tarrowen {

struct ShellShot {
  Platform::QtEnv qt_env;
  GameManager gm;
  FrameClock clock;
  ShellServices services;
  AppWindow window;
  MainScreen* screen = nullptr;

  /// `folder` names the game's folder under the temporary one (emptied first).
  ShellShot(const QString& folder, const QStringList& dev, int width)
      : gm(fresh(folder, qt_env)), window(wire(), DevArgs::parse(dev, true)) {
    window.resize(width, AppWindow::HEIGHT);
    screen = window.show_main();
  }
  ~ShellShot() {
    clock.stop();
    set_env(nullptr);
  }
  /// Shows the window and starts the frames.
  void start() {
    window.show();
    clock.start();
  }

 private:
  static std::string fresh(const QString& name, Platform::QtEnv& env) {
    set_env(&env);
    const QString folder = QDir::temp().filePath(name);
    QDir(folder).removeRecursively();
    return folder.toStdString();
  }
  ShellServices& wire() {
    gm.start();
    clock.services = [this](double dt) { gm.update(dt); };
    services.gm = &gm;
    services.clock = &clock;
    return services;
  }
};

}  // namespace tarrowen
