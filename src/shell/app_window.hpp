#pragma once
// The application's one window: a portrait phone shape, resizable, holding
// the current screen (the splash, then the main screen) and feeding it the
// frame clock's ticks, the back key and the close request.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "shell/dev_args.hpp"
#include "shell/shell_services.hpp"

namespace tarrowen {

class MainScreen;
class BootSplash;

/// The window. It makes the screens and switches between them.
class AppWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int WIDTH = 390, HEIGHT = 844;  ///< logical px of the default phone shape

  /// `services` must hold the game manager and the frame clock.
  AppWindow(ShellServices services, DevArgs::Record args, QWidget* parent = nullptr);

  /// Shows the splash; the main screen follows when it is done.
  void show_splash();
  /// Builds a fresh main screen and makes it the current screen.
  MainScreen* show_main();
  /// The same, shaped by developer arguments (the layout sweep rebuilds a state at each text size).
  MainScreen* show_main(DevArgs::Record args);
  /// The current screen.
  QWidget* current() const { return current_; }
  MainScreen* main_screen() const;

  /// Called when the window is asked to close (the application then saves and quits).
  std::function<void()> on_close;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void set_screen(QWidget* w);

  ShellServices services_;
  DevArgs::Record args_;
  QPointer<QWidget> current_;
  bool quitting_ = false;  // the back key quit: the close that follows saves nothing more
};

}  // namespace tarrowen
