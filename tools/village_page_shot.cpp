// Screenshots of the Village page in a demo village at a chosen age, width,
// text scale and theme, optionally scrolled down or with a building's sheet open:
//   village_page_shot OUT.png [era=N] [width=390] [big] [dark] [scroll=PX]
//                             [strip] [quiet] [levels=N] [sheet=BUILDING] [bare]
// "strip" takes the whole page as screens side by side, scrolled one after the
// other; "quiet" hides the toasts (hints) first; "levels" puts every building
// at level N (stars from 10 on); "bare" leaves the buildings at the demo's
// levels instead of raising every one.
#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "pages/village/village_page.hpp"
#include "shell/toast_card.hpp"
#include "shell_shot.hpp"

int main(int argc, char** argv) {
  using namespace tarrowen;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: village_page_shot OUT.png [era=N] [width=W] [big] [dark] [scroll=PX] [strip] "
                 "[quiet] [levels=N] [sheet=ID] [bare]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  int width = AppWindow::WIDTH, scroll = 0, levels = -1;
  QString sheet;
  bool built = true, strip = false, quiet = false;
  QStringList dev = {QStringLiteral("--demo"), QStringLiteral("--page=0")};
  for (int k = 2; k < argc; ++k) {
    const QString a = QString::fromLocal8Bit(argv[k]);
    if (a.startsWith(QLatin1String("width="))) width = a.mid(6).toInt();
    if (a.startsWith(QLatin1String("scroll="))) scroll = a.mid(7).toInt();
    if (a == QLatin1String("strip")) strip = true;
    if (a == QLatin1String("quiet")) quiet = true;
    if (a.startsWith(QLatin1String("levels="))) levels = a.mid(7).toInt();
    if (a.startsWith(QLatin1String("sheet="))) sheet = a.mid(6);
    if (a.startsWith(QLatin1String("era="))) dev << QStringLiteral("--era=") + a.mid(4);
    if (a == QLatin1String("big")) dev << QStringLiteral("--big");
    if (a == QLatin1String("dark")) dev << QStringLiteral("--theme=dark");
    if (a == QLatin1String("bare")) built = false;
  }
  if (built) dev << QStringLiteral("--built");

  ShellShot shell(QStringLiteral("tarrowen_village_page_shot"), dev, width);
  GameManager& gm = shell.gm;
  MainScreen* screen = shell.screen;
  AppWindow& window = shell.window;
  if (levels >= 0)
    for (auto& level : gm.state.buildings) level = levels;
  shell.start();

  QTimer::singleShot(1200, &app, [&] {
    if (auto* sa = screen->findChild<QScrollArea*>(QStringLiteral("page_0")))
      sa->verticalScrollBar()->setValue(scroll);
    if (auto* page = screen->findChild<VillagePage*>())
      if (!sheet.isEmpty()) page->open_building(sheet.toStdString());
  });
  int rc = 0;
  QTimer::singleShot(2600, &app, [&] {
    if (quiet)
      for (ToastCard* t : screen->findChildren<ToastCard*>()) t->hide();
    QPixmap shot = window.grab();
    auto* sa = screen->findChild<QScrollArea*>(QStringLiteral("page_0"));
    if (strip && sa) {
      // Screens a little overlapped, so nothing falls between two of them.
      QScrollBar* bar = sa->verticalScrollBar();
      const int step = std::max(100, sa->viewport()->height() - 60);
      std::vector<QPixmap> screens;
      for (int y = 0;; y += step) {
        bar->setValue(y);
        screens.push_back(window.grab());
        if (y >= bar->maximum()) break;
      }
      const int gap = 8;
      const QSize one = screens.front().size();
      QPixmap all(int(screens.size()) * (one.width() + gap) - gap, one.height());
      all.fill(Qt::gray);
      QPainter p(&all);
      for (size_t k = 0; k < screens.size(); ++k) p.drawPixmap(int(k) * (one.width() + gap), 0, screens[k]);
      p.end();
      shot = all;
    }
    if (shot.isNull() || !shot.save(out, "PNG")) {
      std::fprintf(stderr, "village_page_shot: could not write %s\n", qPrintable(out));
      rc = 1;
    }
    app.quit();
  });
  app.exec();
  return rc;
}
