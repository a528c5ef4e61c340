// The main screen at any phone width, over a fresh game or the demo village,
// saved as a PNG by the developer argument "shot":
//   screen_shot [options] [developer arguments] --shot=out.png
//     --width=<px>      the screen's width (default 390); --height=<px> (default 844)
//     --gems=<n>        Amber held before the screen is made
//     --dark / --light  the "theme" setting of a fresh game
//     --scale=<k>       the "text_scale" setting of a fresh game (1.0 .. 1.3)
//     --own=<item id>   an Amber item owned (may be given more than once)
//     --scroll=<px>     the open sheet scrolled down this far before the picture
// Every other argument is a developer argument of the game ("--demo", "--settings=shop" ...).
// The game lives in a fresh temporary data folder, so nothing of a real save is touched.

#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <string>

#include "core/game_manager.hpp"
#include "shell/dev_args.hpp"
#include "shell/frame_clock.hpp"
#include "shell/main_screen.hpp"

int main(int argc, char** argv) {
  using namespace tarrowen;
  QApplication app(argc, argv);
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;

  QStringList game_args;
  int width = 390, height = 844;
  int64_t gems = -1;
  std::string theme;
  double scale = 0.0;
  int scroll = 0;
  QStringList owned;
  for (const QString& a : QApplication::arguments().mid(1)) {
    if (a.startsWith(QLatin1String("--width=")))
      width = a.mid(8).toInt();
    else if (a.startsWith(QLatin1String("--height=")))
      height = a.mid(9).toInt();
    else if (a.startsWith(QLatin1String("--gems=")))
      gems = a.mid(7).toLongLong();
    else if (a.startsWith(QLatin1String("--own=")))
      owned << a.mid(6);
    else if (a.startsWith(QLatin1String("--scroll=")))
      scroll = a.mid(9).toInt();
    else if (a.startsWith(QLatin1String("--scale=")))
      scale = a.mid(8).toDouble();
    else if (a == QLatin1String("--dark") || a == QLatin1String("--light"))
      theme = a.mid(2).toStdString();
    else
      game_args << a;
  }
  const DevArgs::Record args = DevArgs::parse(game_args, true);
  if (!DevArgs::has(args, "shot")) {
    std::fprintf(stderr,
                 "usage: screen_shot [--width=W] [--gems=N] [--dark] [--scale=K] ... --shot=out.png\n");
    return 2;
  }

  GameManager gm(folder.path().toStdString());
  gm.start();
  gm.saving_enabled = false;
  if (!theme.empty()) gm.state.settings["theme"] = theme;
  if (scale > 0.0) gm.state.settings["text_scale"] = scale;

  FrameClock clock;
  clock.services = [&gm](double dt) { gm.update(dt); };
  ShellServices services;
  services.gm = &gm;
  services.clock = &clock;
  MainScreen screen(services, args);
  // The demo village is in place once the screen is made; Amber is added to whichever game is live.
  if (gems >= 0) gm.state.gems = gems;
  for (const QString& id : owned) gm.state.entitlements[id.toStdString()] = "gems";
  // A phone's window has the phone's width whatever the content asks for.
  if (screen.layout()) screen.layout()->setSizeConstraint(QLayout::SetNoConstraint);
  screen.resize(width, height);
  screen.show();
  clock.screen = [&screen](double dt) { screen.frame(dt); };
  if (scroll > 0)
    QTimer::singleShot(700, &screen, [&screen, scroll] {
      if (auto* sa = screen.findChild<QScrollArea*>(QStringLiteral("sheet_scroll")))
        sa->verticalScrollBar()->setValue(scroll);
    });
  clock.start();
  const int rc = QApplication::exec();
  clock.stop();
  return rc;
}
