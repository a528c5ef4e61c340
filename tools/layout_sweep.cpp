// The layout sweep outside the test runner: every state of the sweep's table
// at every phone width, text size and theme, one line per fault and, last,
// "N cases, M faults"; exits 1 when there is any fault.
//   layout_sweep [--only=<state>] [--width=<px>] [--scale=<k>] [--theme=light|dark] [--shots=<folder>] [--list]
// --shots saves a picture of every case into the folder; --list prints the table instead, one "state/view|arguments" line per view (the screen tour reads it).
#include <QApplication>
#include <cstdio>
#include <string>

#include "sweep/sweep.hpp"

int main(int argc, char** argv) {
  using namespace tarrowen;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Sweep::Options options;
  std::string only;
  bool list = false;
  for (const QString& a : QApplication::arguments().mid(1)) {
    if (a.startsWith(QLatin1String("--only=")))
      only = a.mid(7).toStdString();
    else if (a.startsWith(QLatin1String("--width=")))
      options.widths = {a.mid(8).toInt()};
    else if (a.startsWith(QLatin1String("--scale=")))
      options.scales = {a.mid(8).toDouble()};
    else if (a.startsWith(QLatin1String("--theme=")))
      options.themes = {a.mid(8).toStdString()};
    else if (a.startsWith(QLatin1String("--shots=")))
      options.shots = a.mid(8);
    else if (a == QLatin1String("--list"))
      list = true;
    else {
      std::fprintf(
          stderr,
          "usage: layout_sweep [--only=<state>] [--width=<px>] [--scale=<k>] [--theme=<t>] [--list]\n");
      return 2;
    }
  }
  if (!only.empty() && !Sweep::find(only)) {
    std::fprintf(stderr, "layout_sweep: no state named %s (--list shows them)\n", only.c_str());
    return 2;
  }
  if (list) {
    for (const Sweep::State& s : Sweep::states())
      for (const Sweep::View& v : s.views)
        std::printf("%s/%s|%s\n", s.name.c_str(), v.name.c_str(), qPrintable(Sweep::command_line(s, v)));
    return 0;
  }
  options.on_fault = [](const Sweep::Fault& f) {
    std::printf("%s\n", f.line().c_str());
    std::fflush(stdout);
  };
  int cases = 0;
  size_t faults = 0;
  for (const Sweep::State& s : Sweep::states()) {
    if (!only.empty() && s.name != only) continue;
    const Sweep::Outcome out = Sweep::run(s, options);
    cases += out.cases;
    faults += out.faults.size();
  }
  std::printf("%d cases, %zu faults\n", cases, faults);
  return faults > 0 ? 1 : 0;
}
