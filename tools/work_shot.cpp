// Screenshots of the Work page in a demo village at a chosen width and text
// scale, optionally scrolled down or with one of its sheets open:
//   work_shot OUT.png [width=390] [big] [scroll=PX] [stall] [quiet] [skills] [sheet=jobs|hire|balance]
//             [--dev-arg...]
// "quiet" hides the toasts (hints) before the grab, so the cards under them show; "skills"
// shows the skills view in place of the villager list.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>

#include "pages/work/work_page.hpp"
#include "shell/toast_card.hpp"
#include "shell_shot.hpp"

int main(int argc, char** argv) {
  using namespace tarrowen;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: work_shot OUT.png [width=W] [big] [scroll=PX] [stall] [quiet] [skills] "
                 "[sheet=jobs|hire|balance]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  int width = AppWindow::WIDTH, scroll = 0;
  QString sheet;
  bool quiet = false, skills = false;
  QStringList dev = {QStringLiteral("--demo"), QStringLiteral("--page=1")};
  for (int k = 2; k < argc; ++k) {
    const QString a = QString::fromLocal8Bit(argv[k]);
    if (a.startsWith(QLatin1String("width="))) width = a.mid(6).toInt();
    if (a.startsWith(QLatin1String("scroll="))) scroll = a.mid(7).toInt();
    if (a.startsWith(QLatin1String("sheet="))) sheet = a.mid(6);
    if (a == QLatin1String("big")) dev << QStringLiteral("--big");
    if (a == QLatin1String("stall")) dev << QStringLiteral("--stall");
    if (a == QLatin1String("quiet")) quiet = true;
    if (a == QLatin1String("skills")) skills = true;
    if (a.startsWith(QLatin1String("--"))) dev << a;  // any other developer argument
  }

  ShellShot shell(QStringLiteral("tarrowen_work_shot"), dev, width);
  GameManager& gm = shell.gm;
  MainScreen* screen = shell.screen;
  AppWindow& window = shell.window;
  shell.start();

  QTimer::singleShot(1200, &app, [&] {
    if (auto* sa = screen->findChild<QScrollArea*>(QStringLiteral("page_1")))
      sa->verticalScrollBar()->setValue(scroll);
    if (auto* page = screen->findChild<WorkPage*>()) {
      if (skills) page->show_skills(true);
      if (sheet == QLatin1String("jobs")) page->open_jobs(gm.state, 0);
      if (sheet == QLatin1String("hire")) page->open_hire();
      if (sheet == QLatin1String("balance")) page->open_balance();
    }
  });
  int rc = 0;
  QTimer::singleShot(2600, &app, [&] {
    if (quiet)
      for (ToastCard* t : screen->findChildren<ToastCard*>()) t->hide();
    const QPixmap shot = window.grab();
    if (shot.isNull() || !shot.save(out, "PNG")) {
      std::fprintf(stderr, "work_shot: could not write %s\n", qPrintable(out));
      rc = 1;
    }
    app.quit();
  });
  app.exec();
  return rc;
}
