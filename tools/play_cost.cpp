// The cost of play: the whole game (the same GameApp as the program) on one page
// of a ten-villager village where everyone is busy, for a number of seconds at a
// frame cap. The Work page shows the busy villagers' cards; the Village page a
// built late-age village with walkers, a visitor always on show and a level rise
// every few seconds; the Ages page that village's road and cards. Prints CPU use
// (percent of one core), peak memory and the frame costs the frame clock measured
// (median, 99th percentile, longest). Run under a display (tools/play_cost.sh
// starts a virtual one); saves nothing.
// Usage: play_cost [--page=work|village|ages] [--fps=30|60] [--seconds=20]
//                  [--shot=FILE.png (the screen at the end)]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/simulation/tick.hpp"
#include "pages/common/portrait.hpp"
#include "platform/qt_env.hpp"
#include "scenes/art.hpp"
#include "scenes/job_scene/blit.hpp"
#include "scenes/job_scene/haze.hpp"
#include "scenes/job_scene/job_paint.hpp"
#include "scenes/village_view.hpp"
#include "shell/app_window.hpp"
#include "shell/dev_args.hpp"
#include "shell/frame_clock.hpp"
#include "shell/game_app.hpp"
#include "shell/main_screen.hpp"
#include "ui/icons.hpp"
#include "ui/style_box.hpp"

namespace {

using namespace tarrowen;

// Ten villagers, one of each gathering and making job and a second fighter,
// with every store half full so that nobody waits for an input.
GameState busy_village(int age) {
  GameState s = DevArgs::demo_state(age);
  for (auto& level : s.buildings) level = 6;
  s.villagers.clear();
  const char* names[] = {"Edda",  "Oswin", "Mira",    "Brann", "Tilde",
                         "Corin", "Yara",  "Halvard", "Nell",  "Aldric"};
  const char* classes[] = {"ranger", "knight", "ranger",  "mage", "artisan",
                           "mage",   "ranger", "artisan", "bard", "knight"};
  const char* jobs[] = {"woodcutter", "miner",  "fisher", "herbalist", "smith",
                        "alchemist",  "farmer", "cook",   "fighter",   "fighter"};
  for (int i = 0; i < 10; ++i) {
    VillagerRecord v = new_villager(names[i], classes[i]);
    v.job = jobs[i];
    s.villagers.push_back(std::move(v));
  }
  s.max_villagers = 10;
  for (auto r : Defs::RESOURCES)
    if (double* amount = s.res_ptr(r)) *amount = r == "gold" ? 5000.0 : 0.5 * Simulation::cap(s, r);
  return s;
}

// The late-age village of the Village and Ages pages: the monuments of the ages
// behind it raised, so that their trophies stand too.
GameState late_village() {
  GameState s = busy_village(8);
  for (int a = 0; a < s.age; ++a) {
    GameState at;
    at.age = a;
    s.monuments.emplace_back(Eras::id(at));
  }
  return s;
}

// Keeps the Village page busy: a visitor always on show and, every few seconds,
// a building one level higher, which the picture celebrates.
void stir_village(MainScreen* m, GameState& s, double& since_rise, size_t& next, double dt) {
  if (auto* view = m->findChild<VillageView*>()) {
    auto& visit = view->surprise();
    if (!visit) {
      static int n = 0;
      const char* kinds[] = {"bard", "animal", "cart", "drone"};
      visit = SurpriseVisit{kinds[n % 4], 30.0, n % 2 ? -1 : 1, 30.0};
      ++n;
    }
  }
  since_rise += dt;
  if (since_rise >= 3.0) {
    since_rise = 0;
    s.buildings[next % s.buildings.size()] += 1;
    ++next;
  }
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Lets the event loop run for `ms` milliseconds.
void run_for(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double arg_number(const QStringList& args, const QString& key, double fallback) {
  for (const QString& a : args)
    if (a.startsWith(key + QLatin1Char('='))) return a.mid(key.size() + 1).toDouble();
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarrowen"));
  QApplication::setOrganizationName(QStringLiteral("Tarrowen"));
  const QStringList args = QApplication::arguments();
  const int fps = arg_number(args, QStringLiteral("--fps"), 30) >= 60 ? 60 : 30;
  const double seconds = std::max(1.0, arg_number(args, QStringLiteral("--seconds"), 20));
  QString page_name = QStringLiteral("work");
  for (const QString& a : args)
    if (a.startsWith(QStringLiteral("--page="))) page_name = a.mid(7);
  const int page = page_name == QLatin1String("village") ? Kit::PAGE_VILLAGE
                   : page_name == QLatin1String("ages")  ? Kit::PAGE_AGES
                                                         : Kit::PAGE_WORK;
  if (page == Kit::PAGE_WORK) page_name = QStringLiteral("work");

  Platform::QtEnv qt_env;
  set_env(&qt_env);
  int rc = 0;
  {
    GameApp game({});
    game.game().saving_enabled = false;
    game.game().state = page == Kit::PAGE_WORK ? busy_village(3) : late_village();
    game.game().state.settings["fps"] = fps;
    game.game().state.last_saved_unix = static_cast<int64_t>(qt_env.unix_time());
    game.game().game_replaced();  // its open jobs are no news
    game.show();
    QElapsedTimer wait;
    wait.start();
    while (!game.window().main_screen() && wait.elapsed() < 20000) run_for(20);
    MainScreen* m = game.window().main_screen();
    if (!m) {
      std::fprintf(stderr, "the main screen never came\n");
      return 1;
    }
    m->go_page(page);
    double since_rise = 0;
    size_t next = 0;
    QElapsedTimer step;
    step.start();
    auto stir = [&] {
      const double dt = static_cast<double>(step.restart()) / 1000.0;
      if (page == Kit::PAGE_VILLAGE) stir_village(m, game.game().state, since_rise, next, dt);
    };
    for (int i = 0; i < 60; ++i) {  // the page is built and its first scenes drawn
      run_for(50);
      stir();
    }

    const double cpu0 = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    game.clock().set_timing(true);
    while (wall.elapsed() < static_cast<qint64>(seconds * 1000)) {
      run_for(50);
      stir();
    }
    game.clock().set_timing(false);
    const double cpu = (cpu_seconds() - cpu0) / (static_cast<double>(wall.nsecsElapsed()) / 1e9) * 100.0;

    std::vector<double> ms = game.clock().frame_ms();
    std::sort(ms.begin(), ms.end());
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto at = [&ms](double q) {
      return ms.empty()
                 ? 0.0
                 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    const QByteArray name = page_name.toUtf8();
    std::printf("%s page, %d fps cap, %.0f s, %zu villagers busy, ratio %.0f\n", name.constData(), fps,
                seconds, game.game().state.villagers.size(), game.window().devicePixelRatioF());
    std::printf("  frames: %zu (%.1f a second)\n", ms.size(), static_cast<double>(ms.size()) / seconds);
    std::printf("  CPU: %.1f %% of one core\n", cpu);
    std::printf("  peak memory: %.1f MB\n", static_cast<double>(u.ru_maxrss) / 1024.0);
    std::printf("  frame cost: median %.2f ms, p99 %.2f ms, longest %.2f ms\n", at(0.5), at(0.99),
                ms.empty() ? 0.0 : ms.back());
    {
      const Art::CacheUse use = Art::sprite_cache_use();
      const auto mb = [](size_t b) { return static_cast<double>(b) / double(1 << 20); };
      std::printf(
          "  image caches: sprites %.1f MB, tints %.1f, job copies %.1f, layers %.1f, haze %.1f, icons %.1f, "
          "portraits %.1f, shadows %.1f MB\n",
          mb(use.sprites), mb(use.tinted), mb(JobBlit::kept_bytes()), mb(JobPaint::layer_bytes()),
          mb(JobHaze::composed_bytes()), mb(Icons::cache_bytes()), mb(portrait_bytes()), mb(shadow_bytes()));
    }
    for (const QString& a : args)
      if (a.startsWith(QStringLiteral("--shot="))) game.window().grab().save(a.mid(7), "PNG");
    game.window().close();
  }
  set_env(nullptr);
  return rc;
}
