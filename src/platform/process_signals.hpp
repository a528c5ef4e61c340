#pragma once
// The system's signals, turned into the game's own ways of ending. A desktop
// logging out, a closed terminal or Ctrl-C would otherwise end the game at
// once and lose up to one autosave period: here they ask the event loop to
// quit as a window close does, so the game saves first on the main thread. A
// file-size limit would otherwise kill the game in the middle of a save; with
// its signal ignored the write fails and the save reports it like any other
// failure.

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

namespace tarrowen::Platform {

/// One at a time per process; needs the Qt application (its event loop).
class ProcessSignals : public QObject {
  Q_OBJECT
 public:
  /// The signals that end the game as a close does.
  static constexpr std::array<int, 3> QUIT_SIGNALS = {SIGTERM, SIGINT, SIGHUP};

  explicit ProcessSignals(QObject* parent = nullptr);
  /// Gives the quit signals back their default action (SIGXFSZ stays ignored).
  ~ProcessSignals() override;
  ProcessSignals(const ProcessSignals&) = delete;
  ProcessSignals& operator=(const ProcessSignals&) = delete;

  /// Ignores SIGXFSZ for the whole process, so a write past the file-size
  /// limit fails with EFBIG. Safe to call before the application exists.
  static void ignore_file_size_limit();

  /// The quit signal that arrived first, 0 while none has: a signal that came
  /// before anyone listened is not lost.
  int requested() const { return requested_; }

 signals:
  /// The first quit signal arrived (on the main thread, from the event loop).
  /// Later ones are dropped: the game is already on its way out.
  void quit_requested(int signo);

 private:
  void drain();

  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  int requested_ = 0;
};

}  // namespace tarrowen::Platform
