// Tarrowen: the application. The whole-run services are made before any
// screen (GameApp); then the window opens on the boot splash, which hands
// over to the main screen.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <iostream>
#include <optional>

#include "platform/data_folder.hpp"
#include "platform/data_folder_lock.hpp"
#include "platform/device.hpp"
#include "platform/process_signals.hpp"
#include "platform/qt_env.hpp"
#include "shell/dev_args.hpp"
#include "shell/game_app.hpp"

namespace {

// Said on the error output always, and in a box where a player can see one; a
// run without a screen must not wait for a press that never comes, and a quit
// signal closes the box.
void tell_open_elsewhere(tarrowen::Platform::ProcessSignals& quit_signals) {
  const QString text = QStringLiteral("Your village is already open in another window.");
  const QString more = QStringLiteral("Carry on there, or close it and start again here.");
  std::cerr << text.toStdString() << ' ' << more.toStdString() << '\n';
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok);
  box.setInformativeText(more);
  QObject::connect(&quit_signals, &tarrowen::Platform::ProcessSignals::quit_requested, &box,
                   &QMessageBox::reject);
  box.exec();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarrowen;
  // First of all: a write past a file-size limit must fail, not end the game.
  Platform::ProcessSignals::ignore_file_size_limit();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarrowen"));
  QApplication::setOrganizationName(QStringLiteral("Tarrowen"));
  QApplication::setApplicationVersion(QString::fromLatin1(Platform::version()));
  Platform::ProcessSignals quit_signals;

#ifdef TARROWEN_DEV_ARGS
  const bool debug = true;
#else
  const bool debug = false;
#endif
  DevArgs::Record args = DevArgs::parse(QApplication::arguments().mid(1), debug);
  // The demo writes nothing, so it may run beside the player's own game.
  std::optional<Platform::DataFolderLock> lock;
  if (!DevArgs::has(args, "demo")) {
    lock.emplace(Platform::data_folder());
    if (lock->open_elsewhere()) {
      tell_open_elsewhere(quit_signals);
      return Platform::DataFolderLock::REFUSED_EXIT;
    }
  }

  Platform::QtEnv qt_env;
  set_env(&qt_env);
  int rc = 0;
  {
    GameApp game(std::move(args));
    QObject::connect(&quit_signals, &Platform::ProcessSignals::quit_requested, &app,
                     [&game] { game.close(); });
    game.show();
    // A quit signal taken in while the game was loading still ends it, from the event loop.
    if (quit_signals.requested()) QTimer::singleShot(0, &app, [&game] { game.close(); });
    rc = QApplication::exec();
  }
  set_env(nullptr);
  return rc;
}
