#include "shell/app_window.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include "core/game_manager.hpp"
#include "core/settings.hpp"
#include "shell/boot_splash.hpp"
#include "shell/frame_clock.hpp"
#include "shell/main_screen.hpp"

namespace tarrowen {

AppWindow::AppWindow(ShellServices services, DevArgs::Record args, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), args_(std::move(args)) {
  setWindowTitle(QStringLiteral("Tarrowen"));
  setMinimumSize(280, 480);
  // The developer arguments "width" and "height" try other phone shapes.
  const auto side = [this](const char* key, int fallback) {
    const double v = DevArgs::number(DevArgs::has(args_, key) ? args_.at(key) : std::string());
    return v >= 1.0 ? static_cast<int>(v) : fallback;
  };
  resize(side("width", WIDTH), side("height", HEIGHT));
  QPointer<AppWindow> self(this);
  services_.quit = [self] {
    // Quitting closes the window; the back key has already saved and scheduled the reminder.
    if (self) self->quitting_ = true;
    QCoreApplication::quit();
  };
  services_.is_current = [self](const void* w) { return self && self->current_ == w; };
  services_.reload = [self] {
    // After the current frame: the old screen is still inside its own tick.
    QTimer::singleShot(0, self, [self] {
      if (self) self->show_main();
    });
  };
}

void AppWindow::show_splash() {
  const bool calm = services_.gm && Settings::get(services_.gm->state, Settings::REDUCE_MOTION);
  QPointer<AppWindow> self(this);
  auto* splash = new BootSplash(calm, &BootSplash::prepare, [self](bool) {
    // Widgets are made on the main thread, once the background work is done.
    if (self) self->show_main();
  });
  set_screen(splash);
  services_.clock->screen = [splash = QPointer<BootSplash>(splash)](double dt) {
    if (splash) splash->tick(dt);
  };
  services_.clock->calm = nullptr;
}

MainScreen* AppWindow::show_main() {
  // The developer arguments shape the first main screen only.
  auto* screen = new MainScreen(services_, std::exchange(args_, {}));
  set_screen(screen);
  services_.clock->screen = [screen = QPointer<MainScreen>(screen)](double dt) {
    if (screen) screen->frame(dt);
  };
  services_.clock->calm = [screen = QPointer<MainScreen>(screen)] { return screen && screen->calm(); };
  return screen;
}

MainScreen* AppWindow::show_main(DevArgs::Record args) {
  args_ = std::move(args);
  return show_main();
}

MainScreen* AppWindow::main_screen() const { return qobject_cast<MainScreen*>(current_.data()); }

void AppWindow::set_screen(QWidget* w) {
  QWidget* old = current_;
  current_ = w;
  w->setParent(this);
  w->setGeometry(rect());
  w->show();
  w->setFocus();
  if (old) {
    old->hide();
    old->deleteLater();  // it may be the caller
  }
}

void AppWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (current_) current_->setGeometry(rect());
}

void AppWindow::closeEvent(QCloseEvent* e) {
  if (on_close && !quitting_) on_close();
  e->accept();
}

void AppWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
    if (MainScreen* m = main_screen()) m->back();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace tarrowen
