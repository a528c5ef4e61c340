// Tarrowen: the application. The whole-run services (game manager, reminder,
// sound effects, music) are made before any screen; then the window opens on
// the boot splash, which hands over to the main screen.
#include <QApplication>
#include <memory>

#include "audio/audio_services.hpp"
#include "audio/mix.hpp"
#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/notify.hpp"
#include "platform/data_folder.hpp"
#include "platform/device.hpp"
#include "platform/lifecycle.hpp"
#include "platform/qt_env.hpp"
#include "scenes/art.hpp"
#include "shell/app_window.hpp"
#include "shell/dev_args.hpp"
#include "shell/frame_clock.hpp"
#include "ui/sound.hpp"

int main(int argc, char** argv) {
  using namespace tarrowen;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarrowen"));
  QApplication::setOrganizationName(QStringLiteral("Tarrowen"));
  QApplication::setApplicationVersion(QString::fromLatin1(Platform::version()));

  Platform::QtEnv qt_env;
  set_env(&qt_env);

  Notify notify(Platform::notification_scheduler());
  GameManager gm(Platform::data_folder(), &notify);
  gm.start();

  // The drawn scenes read settings and ownership from whatever game is live now.
  Art::set_live_state([&gm]() -> const GameState* { return &gm.state; });

  Platform::Lifecycle::Hooks life_hooks;
  AudioServices audio(finder_of(gm));
  Mix::apply(gm.state.settings);
  Sound::install({[&audio](std::string_view id) { audio.sfx().play(id); },
                  [](const Json& settings) { Mix::apply(settings); }});
  life_hooks.paused = [&audio] { audio.suspend(); };
  life_hooks.resumed = [&audio] { audio.resume(); };

  FrameClock clock;
  clock.services = [&](double dt) {
    gm.update(dt);
    audio.frame(dt);
  };

#ifdef TARROWEN_DEV_ARGS
  const bool debug = true;
#else
  const bool debug = false;
#endif
  DevArgs::Record args = DevArgs::parse(QApplication::arguments().mid(1), debug);

  ShellServices services;
  services.gm = &gm;
  services.clock = &clock;
  services.notify = &notify;
  AppWindow window(services, std::move(args));
  Platform::Lifecycle lifecycle(gm, life_hooks);
  window.on_close = [&lifecycle] { lifecycle.on_close_requested(); };
  window.show_splash();
  window.show();
  clock.start();

  const int rc = QApplication::exec();
  clock.stop();
  Sound::install({});
  Art::set_live_state(nullptr);
  set_env(nullptr);
  return rc;
}
