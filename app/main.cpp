// Tarrowen: the application. The whole-run services are made before any
// screen (GameApp); then the window opens on the boot splash, which hands
// over to the main screen.
#include <QApplication>

#include "platform/device.hpp"
#include "platform/qt_env.hpp"
#include "shell/dev_args.hpp"
#include "shell/game_app.hpp"

int main(int argc, char** argv) {
  using namespace tarrowen;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarrowen"));
  QApplication::setOrganizationName(QStringLiteral("Tarrowen"));
  QApplication::setApplicationVersion(QString::fromLatin1(Platform::version()));

  Platform::QtEnv qt_env;
  set_env(&qt_env);

#ifdef TARROWEN_DEV_ARGS
  const bool debug = true;
#else
  const bool debug = false;
#endif
  int rc = 0;
  {
    GameApp game(DevArgs::parse(QApplication::arguments().mid(1), debug));
    game.show();
    rc = QApplication::exec();
  }
  set_env(nullptr);
  return rc;
}
