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
#include "core/game_manager.hpp"
#include "core/rng.hpp"
#include "pages/work/work_page.hpp"
#include "platform/qt_env.hpp"
#include "shell/app_window.hpp"
#include "shell/frame_clock.hpp"
#include "shell/game_app.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/toast_card.hpp"
#include "sweep/sweep.hpp"

namespace tarrowen::Sweep {

namespace {

// Clocks the sweep moves itself (0.1 s a frame) and randomness from a fixed
// seed: every run meets the same travellers and reads the same quips.
class SweepEnv : public Platform::QtEnv {
 public:
  double unix_time() override { return 1'700'000'000.0 + static_cast<double>(ms) / 1000.0; }
  int64_t monotonic_ms() override { return ms; }
  uint64_t random_u64() override { return (static_cast<uint64_t>(rng_.next_u32()) << 32) | rng_.next_u32(); }
  int64_t ms = 0;

 private:
  Rng rng_{7};
};

SweepEnv* sweep_env = nullptr;

void frame(MainScreen* m) {
  if (sweep_env) sweep_env->ms += 100;
  m->frame(0.1);
}

void run_events(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Brings every slide, fade and count under `root` to its end, as if the player had waited.
void finish_animations(QWidget* root) {
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (QAbstractAnimation* a : root->findChildren<QAbstractAnimation*>()) {
      if (a->group() || a->state() != QAbstractAnimation::Running || a->totalDuration() < 0) continue;
      a->setCurrentTime(a->totalDuration());
      any = true;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (!any) return;
  }
}

// Lets the screen come to rest: `frames` UI frames of 0.1 s, queued work
// (sheets fit their height a few turns of the event loop after they open),
// then every animation at its end.
void settle(MainScreen* m, int frames = 1) {
  for (int i = 0; i < std::max(frames, 4); ++i) {
    if (i < frames) frame(m);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    finish_animations(m);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The game moved on by `seconds` of play in the simulation's own steps.
void play(GameManager& gm, double seconds) {
  for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
    if (sweep_env) sweep_env->ms += 100;
    gm.update(0.1);
  }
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

std::vector<QWidget*> toasts_of(MainScreen& m) {
  std::vector<QWidget*> out;
  for (ToastCard* t : m.findChildren<ToastCard*>(Qt::FindDirectChildrenOnly)) out.push_back(t);
  return out;
}

std::vector<QWidget*> roots_of(MainScreen& m) {
  if (m.overlay()->empty()) return {&m};
  std::vector<QWidget*> roots = toasts_of(m);
  roots.insert(roots.begin(), m.overlay());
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
  sweep_env = &env;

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
  // The game stands still while it is looked at: the sweep gives the frames
  // and whole steps of play itself, so every run sees the same screens.
  game.clock().stop();
  for (double scale : o.scales)
    for (const std::string& theme : o.themes) {
      game.window().resize(o.widths.front(), AppWindow::HEIGHT);
      // Built afresh even the first time: the splash's screen saw frames of the running clock.
      MainScreen* m = game.window().show_main(combo(scale, theme));
      play(game.game(), 2.0);
      // The first UI ticks fill the top bar and the pages; the slow pass runs in the first.
      settle(m, 3);
      for (int width : o.widths) {
        game.window().resize(width, AppWindow::HEIGHT);
        settle(m);
        for (const View& view : state.views) {
          const DevArgs::Record args = record(view.args);
          if (DevArgs::has(args, "page")) m->go_page(DevArgs::start_page(args));
          DevArgs::open_screens(*m, args);
          m->page(m->current_page())->refresh(m->state());
          settle(m);
          const bool gains =
              m->overlay()->empty() && m->current_page() == Kit::PAGE_WORK && !DevArgs::has(args, "skills");
          const bool on_page =
              DevArgs::has(args, "page") || DevArgs::has(args, "skills") || view.args.empty();
          const bool toast = DevArgs::has(args, "toast");
          const bool opened = on_page || (toast ? m->live_toast() != nullptr : !m->overlay()->empty());
          if (!opened) {
            // Balance opens only where the village's goal has a plan; anything else must open.
            if (!DevArgs::has(args, "balance")) {
              Fault f{state.name + "/" + view.name, width, scale, theme, "", "the view did not open"};
              if (o.on_fault) o.on_fault(f);
              result.faults.push_back(std::move(f));
            }
            m->go_page(Kit::PAGE_VILLAGE);
            settle(m);
            continue;
          }
          const std::vector<QWidget*> roots = toast ? toasts_of(*m) : roots_of(*m);
          std::vector<Finding> found = check(roots, m);
          int step_shot = 0;
          auto look = [&] {
            if (gains) {
              // Work done while the page is scrolled: each card's gain rises from where the card is.
              play(game.game(), 6.0);
              m->page(Kit::PAGE_WORK)->refresh(m->state());
              // The slow pass toasts what the work opened (a job, a specialty); the gains are still rising.
              for (int i = 0; i < 11; ++i) frame(m);
              QCoreApplication::processEvents();
              for (ToastCard* t : m->findChildren<ToastCard*>(Qt::FindDirectChildrenOnly))
                finish_animations(t);
              // Each gain is looked at where it appears, whatever the wall clock has moved it since.
              if (QWidget* fx = m->fx_layer())
                for (QAbstractAnimation* a : fx->findChildren<QAbstractAnimation*>())
                  if (!a->group() && a->state() == QAbstractAnimation::Running) {
                    a->pause();
                    a->setCurrentTime(0);
                  }
            }
            for (Finding& f : check(roots, m)) found.push_back(std::move(f));
            if (!o.shots.isEmpty())
              game.window().grab().save(
                  QStringLiteral("%1/%2-%3-%4-%5-%6.png")
                      .arg(o.shots, QString::fromStdString(state.name + "_" + view.name))
                      .arg(width)
                      .arg(QString::fromStdString(scale_text(scale)), QString::fromStdString(theme))
                      .arg(++step_shot));
          };
          if (gains) look();
          for (QScrollArea* sa : scrollers(roots)) {
            QScrollBar* bar = sa->verticalScrollBar();
            const int step = std::max(40, sa->viewport()->height() - 40);
            for (int v = step; v < bar->maximum() + step; v += step) {
              bar->setValue(std::min(v, bar->maximum()));
              QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
              QCoreApplication::processEvents();
              look();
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
          // Back to the bare page for the next view.
          m->clear_overlay(false);
          for (ToastCard* t : m->findChildren<ToastCard*>(Qt::FindDirectChildrenOnly)) t->deleteLater();
          if (QWidget* fx = m->fx_layer())
            for (QWidget* f : fx->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) f->deleteLater();
          if (auto* w = qobject_cast<WorkPage*>(m->page(Kit::PAGE_WORK)); w && w->showing_skills())
            w->show_skills(false);
          m->go_page(Kit::PAGE_VILLAGE);
          settle(m);
        }
      }
    }
  game.window().close();
  run_events(10);
  sweep_env = nullptr;
  return result;
}

}  // namespace tarrowen::Sweep
