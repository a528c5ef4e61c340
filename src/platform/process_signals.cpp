#include "platform/process_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>

namespace tarrowen::Platform {

namespace {

// The handler may only do what is safe inside a signal: one write to a pipe
// that the event loop watches. Full or closed pipes lose the byte, which is
// fine: one byte already waiting is enough to quit.
volatile std::sig_atomic_t write_end = -1;

extern "C" void on_quit_signal(int signo) {
  const int saved = errno;
  const int fd = write_end;
  if (fd >= 0) {
    const unsigned char b = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);
  }
  errno = saved;
}

void set_action(int signo, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  // Restarted calls: a save in progress is not cut short by the signal itself.
  sa.sa_flags = SA_RESTART;
  ::sigaction(signo, &sa, nullptr);
}

}  // namespace

void ProcessSignals::ignore_file_size_limit() { set_action(SIGXFSZ, SIG_IGN); }

ProcessSignals::ProcessSignals(QObject* parent) : QObject(parent) {
  ignore_file_size_limit();
  if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
    // Without the pipe the signals keep their default action: no worse than before.
    fds_[0] = fds_[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
  write_end = fds_[1];
  for (int s : QUIT_SIGNALS) set_action(s, on_quit_signal);
}

ProcessSignals::~ProcessSignals() {
  if (fds_[1] < 0) return;
  for (int s : QUIT_SIGNALS) set_action(s, SIG_DFL);
  write_end = -1;
  ::close(fds_[1]);
  ::close(fds_[0]);
}

void ProcessSignals::drain() {
  unsigned char buf[64];
  int first = 0;
  for (;;) {
    const ssize_t n = ::read(fds_[0], buf, sizeof buf);
    if (n > 0) {
      if (first == 0) first = buf[0];
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  if (first == 0 || requested_ != 0) return;
  requested_ = first;
  emit quit_requested(first);
}

}  // namespace tarrowen::Platform
