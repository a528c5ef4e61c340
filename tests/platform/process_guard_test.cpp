// The guards of the running process: one copy per data folder, and the
// system's signals turned into a quit on the event loop.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "core/game_manager.hpp"
#include "platform/data_folder_lock.hpp"
#include "platform/process_signals.hpp"
#include "support/fake_env.hpp"
#include "support/save_fixtures.hpp"

namespace tarrowen {
namespace {

namespace fs = std::filesystem;
using Platform::DataFolderLock;
using Platform::ProcessSignals;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A second lock on the folder is refused while the first is held, whatever
// the game does to its save files meanwhile; once it goes, the next one holds.
TEST(DataFolderLock, OneHolderPerFolderThroughSavesAndAStartOver) {
  testing::FakeEnv fake;
  ScopedEnv scoped(fake);
  testing::TempFolder dir("lock");
  std::optional<DataFolderLock> first(std::in_place, dir.path());
  ASSERT_TRUE(first->held());
  EXPECT_FALSE(first->open_elsewhere());
  const fs::path file = dir.path() / std::string(DataFolderLock::FILE_NAME);

  const std::string held_by = read_file(file);
  GameManager gm(dir.path());
  gm.start();
  for (int i = 0; i < 3; ++i) gm.save(true);
  gm.reset_game();
  EXPECT_EQ(read_file(file), held_by) << "a save or a start-over touched the lock";

  DataFolderLock second(dir.path());
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.open_elsewhere());

  first.reset();
  EXPECT_FALSE(fs::exists(file));
  DataFolderLock third(dir.path());
  EXPECT_TRUE(third.held());
}

// Age alone frees no lock a live copy holds; a left-over lock that names a
// running process (its id reused after a crash, here this very test) is
// taken over once it is old enough.
TEST(DataFolderLock, AnOldLockIsTakenOverOnlyWhenNobodyHoldsIt) {
  testing::TempFolder dir("lock");
  const fs::path file = dir.path() / std::string(DataFolderLock::FILE_NAME);
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  std::string left_over;
  {
    DataFolderLock holder(dir.path());
    ASSERT_TRUE(holder.held());
    fs::last_write_time(file, long_ago);
    DataFolderLock second(dir.path());
    EXPECT_TRUE(second.open_elsewhere()) << "an old lock of a live copy was taken";
    left_over = read_file(file);
  }
  { std::ofstream(file, std::ios::binary) << left_over; }
  DataFolderLock fresh(dir.path());
  EXPECT_TRUE(fresh.open_elsewhere()) << "a new lock naming a running process must wait";
  fs::last_write_time(file, long_ago);
  DataFolderLock next(dir.path());
  EXPECT_TRUE(next.held());
}

// A folder that cannot take the lock file refuses nothing: its saves report
// their own failure.
TEST(DataFolderLock, AFolderWithoutRoomForTheLockIsNoReasonToRefuse) {
  testing::TempFolder dir("lock");
  DataFolderLock lock(dir.path() / "missing" / "deeper");
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.open_elsewhere());
}

QCoreApplication& core_app() {
  static int argc = 1;
  static char name[] = "tarrowen_platform_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* a = new QCoreApplication(argc, argv);
  return *a;
}

void (*handler_of(int signo))(int) {
  struct sigaction sa {};
  ::sigaction(signo, nullptr, &sa);
  return sa.sa_handler;
}

// Each quit signal reaches the event loop once, as the signal that came
// first; more signals while quitting are dropped. Once the guard goes, the
// signals end the process again as usual, while SIGXFSZ stays ignored.
TEST(ProcessSignals, EachQuitSignalAsksOnceOnTheEventLoop) {
  core_app();
  for (int signo : ProcessSignals::QUIT_SIGNALS) {
    SCOPED_TRACE(signo);
    {
      ProcessSignals guard;
      std::vector<int> asked;
      QObject::connect(&guard, &ProcessSignals::quit_requested, [&](int s) { asked.push_back(s); });
      ASSERT_EQ(::raise(signo), 0);
      ASSERT_EQ(::raise(SIGTERM), 0);
      EXPECT_TRUE(asked.empty()) << "asked inside the signal handler";
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      ASSERT_EQ(asked, std::vector<int>{signo});
      EXPECT_EQ(guard.requested(), signo);
      EXPECT_EQ(handler_of(SIGXFSZ), SIG_IGN);
    }
    EXPECT_EQ(handler_of(signo), SIG_DFL);
    EXPECT_EQ(handler_of(SIGXFSZ), SIG_IGN);
  }
}

}  // namespace
}  // namespace tarrowen
