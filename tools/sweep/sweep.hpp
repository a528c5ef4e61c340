#pragma once
// The layout sweep: the states a player reaches (each page of each age for
// several villages, every sheet and card), built once each in the whole
// application and laid out again at every phone width, text size and theme,
// then searched for what a player would see cut, squeezed or out of reach.
// The layout test and the layout_sweep program share this table and these
// checks.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tarrowen {
class MainScreen;
}

namespace tarrowen::Sweep {

/// One thing to look at on a built state: developer arguments that open it
/// on the live screen ("page=1", "hire", "building=dock" ...).
struct View {
  std::string name;
  std::vector<std::string> args;
};

/// A state: the developer arguments that build the game, and the views
/// opened on it one after another.
struct State {
  std::string name;
  std::vector<std::string> args;
  std::vector<View> views;
};

/// Every state, in a fixed order; names are unique.
const std::vector<State>& states();
/// The state named `name`, or null.
const State* find(const std::string& name);

/// One fault: where it was seen and what is wrong.
struct Fault {
  std::string state;  ///< "state/view"
  int width = 0;
  double scale = 1.0;
  std::string theme;
  std::string widget;
  std::string what;
  /// "state width scale theme: widget: what".
  std::string line() const;
};

/// What is wrong with one widget, found by `check`.
struct Finding {
  std::string widget;
  std::string what;
};

/// The faults of the visible widgets under `roots` (one window's), and with
/// a `screen`, of its toasts and floaters against the controls they cover.
std::vector<Finding> check(const std::vector<QWidget*>& roots, MainScreen* screen = nullptr);

struct Options {
  std::vector<int> widths{320, 360, 390, 430};
  std::vector<double> scales{1.0, 1.15, 1.3};
  std::vector<std::string> themes{"light", "dark"};
  /// A folder for a picture of every case (none when empty).
  QString shots;
  /// Called with every fault as it is found.
  std::function<void(const Fault&)> on_fault;
};

struct Outcome {
  int cases = 0;
  std::vector<Fault> faults;
};

/// Builds `state` in a whole application (a fresh data folder, the offscreen
/// platform's window) and checks every view at every width, scale and theme.
Outcome run(const State& state, const Options& options = {});

/// The state's and the view's arguments together, as a command line ("--demo --era=3 --page=1").
QString command_line(const State& state, const View& view);

}  // namespace tarrowen::Sweep
