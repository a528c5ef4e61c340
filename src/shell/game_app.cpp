/*
 * Builds the whole application as one object and wires its services together. The order of the
 * members in Parts does the sequencing: the game loads, sound reads its settings, and the window
 * gets pointers to services that already exist. Each frame the clock updates the game, then the
 * sound.
 */
#include "shell/game_app.hpp"

#include <QCoreApplication>

#include "audio/audio_services.hpp"
#include "audio/mix.hpp"
#include "core/game_manager.hpp"
#include "core/notify.hpp"
#include "platform/data_folder.hpp"
#include "platform/device.hpp"
#include "platform/lifecycle.hpp"
#include "shell/app_window.hpp"
#include "shell/frame_clock.hpp"
#include "ui/sound.hpp"

namespace tarrowen {

// Members in start-up order: the services before any screen, the window last.
struct GameApp::Parts {
  explicit Parts(DevArgs::Record args)
      : notify(Platform::notification_scheduler()),
        gm(Platform::data_folder(), &notify),
        audio(started(gm)),
        window(services(), std::move(args)),
        lifecycle(gm, life_hooks()) {}

  // The saved game loads before the sound services are made: they read its settings.
  static GameFinder started(GameManager& g) {
    g.start();
    return finder_of(g);
  }

  // Runs while the window member is being initialised, so it may use only members declared above
  // it.
  ShellServices services() {
    Mix::apply(gm.state.settings);
    Sound::install({[this](std::string_view id) { audio.sfx().play(id); },
                    [](const Json& settings) { Mix::apply(settings); }});
    clock.services = [this](double dt) {
      gm.update(dt);
      audio.frame(dt);
    };
    ShellServices s;
    s.gm = &gm;
    s.clock = &clock;
    s.notify = &notify;
    return s;
  }

  Platform::Lifecycle::Hooks life_hooks() {
    Platform::Lifecycle::Hooks h;
    h.paused = [this] { audio.suspend(); };
    h.resumed = [this] { audio.resume(); };
    return h;
  }

  // Runs before any member is destroyed, and drops the callbacks that point into this object while
  // their targets still exist.
  ~Parts() {
    clock.stop();
    clock.services = nullptr;
    clock.screen = nullptr;
    clock.calm = nullptr;
    Sound::install({});
  }

  Notify notify;
  GameManager gm;
  AudioServices audio;
  FrameClock clock;
  AppWindow window;
  Platform::Lifecycle lifecycle;
};

GameApp::GameApp(DevArgs::Record args) : parts_(std::make_unique<Parts>(std::move(args))) {
  // Parts lives on the heap, so the pointer captured here stays valid as long as parts_ owns it.
  Parts* p = parts_.get();
  p->window.on_close = [p] { p->lifecycle.on_close_requested(); };
  p->window.show_splash();
}

// Defined here because unique_ptr needs the complete Parts to delete it.
GameApp::~GameApp() = default;

void GameApp::show() {
  parts_->window.show();
  parts_->clock.start();
}

void GameApp::close() {
  // The window's close saves; quitting too covers a window never shown.
  parts_->window.close();
  QCoreApplication::quit();
}

AppWindow& GameApp::window() { return parts_->window; }
GameManager& GameApp::game() { return parts_->gm; }
FrameClock& GameApp::clock() { return parts_->clock; }

}  // namespace tarrowen
