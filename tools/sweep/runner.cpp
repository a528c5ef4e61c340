// Walks one state: the whole application built once, the main screen built
// again for each text size and theme (what the game itself does when either
// changes), each view opened on it and laid out at every width, each of its
// scrolling boxes looked at from top to bottom.
#include <QAbstractAnimation>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <set>

#include "core/env.hpp"
#include "core/rng.hpp"
#include "pages/work/work_page.hpp"
#include "platform/qt_env.hpp"
#include "shell/app_window.hpp"
#include "shell/game_app.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/toast_card.hpp"
#include "sweep/sweep.hpp"

namespace tarrowen::Sweep {

namespace {

// The real clocks, and randomness from a fixed seed: every run meets the same travellers.
class SweepEnv : public Platform::QtEnv {
 public:
  uint64_t random_u64() override { return (static_cast<uint64_t>(rng_.next_u32()) << 32) | rng_.next_u32(); }

 private:
  Rng rng_{7};
};

void run_events(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool animating(QWidget* root) {
  for (QAbstractAnimation* a : root->findChildren<QAbstractAnimation*>())
    if (a->state() == QAbstractAnimation::Running && a->loopCount() != -1) return true;
  return false;
}

// Lets the screen come to rest: at least `min_ms`, then until nothing slides, fades or counts.
void settle(QWidget* root, int min_ms, int max_ms = 2500) {
  run_events(min_ms);
  QElapsedTimer t;
  t.start();
  while (animating(root) && t.elapsed() < max_ms) run_events(20);
  // Sheets fit their height to their content two frames after they open or resize.
  run_events(80);
}

DevArgs::Record record(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  return DevArgs::parse(list, true);
}

std::string scale_text(double k) {
  char b[16];
  std::snprintf(b, sizeof b, "%.2f", k);
  return b;
}

std::vector<QWidget*> roots_of(MainScreen& m) {
  if (m.overlay()->empty()) return {&m};
  std::vector<QWidget*> roots = {m.overlay()};
  for (ToastCard* t : m.findChildren<ToastCard*>(Qt::FindDirectChildrenOnly)) roots.push_back(t);
  return roots;
}

// The scroll boxes under the roots with something to scroll to.
std::vector<QScrollArea*> scrollers(const std::vector<QWidget*>& roots) {
  std::vector<QScrollArea*> out;
  for (QWidget* r : roots)
    for (QScrollArea* sa : r->findChildren<QScrollArea*>())
      if (sa->isVisible() && sa->verticalScrollBar()->maximum() > 0) out.push_back(sa);
  return out;
}

}  // namespace

std::string Fault::line() const {
  return state + " " + std::to_string(width) + " " + scale_text(scale) + " " + theme + ": " + widget + ": " +
         what;
}

Outcome run(const State& state, const Options& o) {
  Outcome result;
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
  SweepEnv env;
  ScopedEnv scoped(env);

  auto combo = [&state](double scale, const std::string& theme) {
    std::vector<std::string> args = state.args;
    args.push_back("scale=" + scale_text(scale));
    args.push_back("theme=" + theme);
    return record(args);
  };
  GameApp game(combo(o.scales.front(), o.themes.front()));
  game.window().resize(o.widths.front(), AppWindow::HEIGHT);
  game.show();
  {
    QElapsedTimer t;
    t.start();
    while (!game.window().main_screen() && t.elapsed() < 20000) run_events(20);
  }
  if (!game.window().main_screen()) {
    Fault f{state.name, o.widths.front(), o.scales.front(), o.themes.front(), "GameApp", "no main screen"};
    if (o.on_fault) o.on_fault(f);
    result.faults.push_back(f);
    return result;
  }
  bool first = true;
  for (double scale : o.scales)
    for (const std::string& theme : o.themes) {
      game.window().resize(o.widths.front(), AppWindow::HEIGHT);
      MainScreen* m = first ? game.window().main_screen() : game.window().show_main(combo(scale, theme));
      first = false;
      settle(m, 150);
      for (const View& view : state.views) {
        const DevArgs::Record args = record(view.args);
        if (DevArgs::has(args, "page")) m->_go_page(DevArgs::start_page(args));
        DevArgs::open_screens(*m, args);
        settle(m, 120);
        for (int width : o.widths) {
          game.window().resize(width, AppWindow::HEIGHT);
          settle(m, 60);
          const std::vector<QWidget*> roots = roots_of(*m);
          std::vector<Finding> found = check(roots, m);
          for (QScrollArea* sa : scrollers(roots)) {
            QScrollBar* bar = sa->verticalScrollBar();
            const int step = std::max(40, sa->viewport()->height() - 40);
            for (int v = step; v < bar->maximum() + step; v += step) {
              bar->setValue(std::min(v, bar->maximum()));
              QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
              QCoreApplication::processEvents();
              for (Finding& f : check(roots, m)) found.push_back(std::move(f));
            }
            bar->setValue(0);
          }
          std::set<std::pair<std::string, std::string>> seen;
          for (Finding& f : found) {
            // The same fault seen again further down the same view.
            if (!seen.insert({f.widget, f.what.substr(0, f.what.find(" ("))}).second) continue;
            Fault fault{state.name + "/" + view.name, width, scale, theme, f.widget, f.what};
            if (o.on_fault) o.on_fault(fault);
            result.faults.push_back(std::move(fault));
          }
          if (!o.shots.isEmpty())
            game.window().grab().save(
                QStringLiteral("%1/%2-%3-%4-%5.png")
                    .arg(o.shots, QString::fromStdString(state.name + "_" + view.name))
                    .arg(width)
                    .arg(QString::fromStdString(scale_text(scale)), QString::fromStdString(theme)));
          ++result.cases;
        }
        // Back to the bare page for the next view.
        m->_clear_overlay(false);
        for (ToastCard* t : m->findChildren<ToastCard*>(Qt::FindDirectChildrenOnly)) t->deleteLater();
        if (auto* work = m->page(Kit::PAGE_WORK))
          if (auto* w = qobject_cast<WorkPage*>(work); w && w->showing_skills()) w->show_skills(false);
        m->_go_page(Kit::PAGE_VILLAGE);
        run_events(30);
      }
    }
  game.window().close();
  run_events(10);
  return result;
}

}  // namespace tarrowen::Sweep
