// The game run as the player's system runs it: the real program, started as
// child processes on one data folder. A second copy must refuse to start and
// write nothing; the system's quit signals must end the game as a close does,
// saving first; a file-size limit must fail the save, not kill the game.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/save_system.hpp"
#include "platform/data_folder_lock.hpp"
#include "support/save_fixtures.hpp"

namespace tarrowen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Platform::DataFolderLock;

// Long enough for a start on a loaded machine; a copy that takes longer has hung.
constexpr auto START_LIMIT = 30s;
constexpr auto EXIT_LIMIT = 30s;

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A home of its own for the game: the data folder, runtime, config and cache all inside.
class Home {
 public:
  Home() : dir_("process") { fs::create_directories(data()); }
  const fs::path& path() const { return dir_.path(); }
  /// Where the game keeps its saves under this home.
  fs::path data() const { return path() / "data" / "Tarrowen" / "Tarrowen"; }
  fs::path lock() const { return data() / std::string(DataFolderLock::FILE_NAME); }

  /// Every file of the data folder with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(data()))
      out[e.path().filename().string()] = read_text(e.path());
    return out;
  }

 private:
  testing::TempFolder dir_;
};

/// One run of the game as a child process, its error output kept in a file.
class Game {
 public:
  Game(const Home& home, std::vector<std::string> args = {}, rlim_t file_limit = RLIM_INFINITY)
      : home_(home), err_(home.path() / ("err." + std::to_string(++runs_))) {
    pid_ = ::fork();
    if (pid_ == 0) run(args, file_limit);
  }
  ~Game() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  pid_t pid() const { return pid_; }

  /// True once this copy holds the data folder's lock, so it is past its
  /// signal set-up and on its way to the event loop.
  bool wait_ready() {
    const auto end = std::chrono::steady_clock::now() + START_LIMIT;
    const std::string mine = std::to_string(pid_) + "\n";
    while (std::chrono::steady_clock::now() < end) {
      if (read_text(home_.lock()).rfind(mine, 0) == 0) return true;
      if (exited(0ms)) return false;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  /// The wait status once the copy has ended within `limit`, else nothing.
  std::optional<int> exited(std::chrono::milliseconds limit = EXIT_LIMIT) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!status_) {
      int st = 0;
      if (::waitpid(pid_, &st, WNOHANG) == pid_) {
        status_ = st;
        break;
      }
      if (std::chrono::steady_clock::now() >= end) break;
      std::this_thread::sleep_for(20ms);
    }
    return status_;
  }

  std::string errors() const { return read_text(err_); }

  /// Freezes the copy (it still holds its lock), so the data folder stays as it is.
  bool freeze() {
    int st = 0;
    return ::kill(pid_, SIGSTOP) == 0 && ::waitpid(pid_, &st, WUNTRACED) == pid_ && WIFSTOPPED(st);
  }
  void thaw() { ::kill(pid_, SIGCONT); }

 private:
  [[noreturn]] void run(const std::vector<std::string>& args, rlim_t file_limit) {
    const fs::path run_dir = home_.path() / "run";
    fs::create_directories(run_dir);
    ::chmod(run_dir.c_str(), 0700);
    ::setenv("XDG_DATA_HOME", (home_.path() / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_.path() / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home_.path() / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", run_dir.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDWR);
    if (err < 0 || null < 0) ::_exit(120);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(err, 2);
    if (file_limit != RLIM_INFINITY) {
      rlimit lim{file_limit, file_limit};
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    std::vector<char*> argv{const_cast<char*>(TARROWEN_GAME)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TARROWEN_GAME, argv.data());
    ::_exit(121);
  }

  const Home& home_;
  fs::path err_;
  pid_t pid_ = -1;
  std::optional<int> status_;
  static inline int runs_ = 0;
};

/// A village of the player's own, saved just now, told apart by its marker.
void seed(const Home& home, int64_t mark) {
  GameState s = testing::numbered_game(mark);
  s.last_saved_unix = static_cast<int64_t>(std::time(nullptr));
  ASSERT_TRUE(SaveSystem::save_game(s, home.data()));
}

int64_t marker(const GameState& s) { return Js::whole(s.lifetime, "n", -1); }

std::string describe(const std::optional<int>& st) {
  if (!st) return "still running";
  if (WIFEXITED(*st)) return "exit " + std::to_string(WEXITSTATUS(*st));
  if (WIFSIGNALED(*st)) return "killed by signal " + std::to_string(WTERMSIG(*st));
  return "status " + std::to_string(*st);
}

bool exited_with(const std::optional<int>& st, int code) {
  return st && WIFEXITED(*st) && WEXITSTATUS(*st) == code;
}

// Lets a copy that just started reach its event loop and play a little.
void settle() { std::this_thread::sleep_for(1500ms); }

/// When the file was last written, in unix seconds (0 when it is missing).
double written(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0.0;
  return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) * 1e-9;
}

double unix_now() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(GameProcess, ASecondCopyOnOneFolderRefusesAndWritesNothing) {
  Home home;
  seed(home, 7);
  Game first(home);
  ASSERT_TRUE(first.wait_ready()) << describe(first.exited(0ms)) << "\n" << first.errors();
  // Frozen, the first copy writes nothing while the second runs, yet holds its village.
  ASSERT_TRUE(first.freeze());
  // Open for an hour already, as a village mostly is when a second copy starts.
  fs::last_write_time(home.lock(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  const auto before = home.files();

  Game second(home);
  const auto st = second.exited();
  EXPECT_TRUE(exited_with(st, DataFolderLock::REFUSED_EXIT)) << describe(st);
  EXPECT_NE(second.errors().find("Your village is already open in another window."), std::string::npos)
      << second.errors();
  EXPECT_EQ(home.files(), before) << "the refused copy wrote into the data folder";
  first.thaw();

  // The first copy plays on and keeps its village.
  ASSERT_EQ(::kill(first.pid(), SIGTERM), 0);
  EXPECT_TRUE(exited_with(first.exited(), 0)) << describe(first.exited(0ms));
  const auto got = SaveSystem::load_game(home.data());
  ASSERT_TRUE(got);
  EXPECT_EQ(marker(*got), 7);
  EXPECT_FALSE(fs::exists(home.lock())) << "the lock outlived its copy";
}

// Each signal a desktop or a terminal sends to end a program.
class QuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignal, EndsTheGameAsACloseDoesSavingTheLastState) {
  Home home;
  seed(home, 11);
  Game game(home);
  ASSERT_TRUE(game.wait_ready()) << describe(game.exited(0ms)) << "\n" << game.errors();
  settle();
  // The file clock may trail the system clock by a tick.
  const double sent = unix_now() - 0.05;
  ASSERT_EQ(::kill(game.pid(), GetParam()), 0);
  const auto st = game.exited();
  ASSERT_TRUE(exited_with(st, 0)) << describe(st) << "\n" << game.errors();

  // Written after the signal, not only at start-up, and the village is the one that was playing, up to date.
  EXPECT_GE(written(home.data() / "save.json"), sent);
  const auto got = SaveSystem::load_game(home.data());
  ASSERT_TRUE(got);
  EXPECT_EQ(marker(*got), 11);
  EXPECT_GE(static_cast<double>(got->last_saved_unix), sent - 1.0);
}

INSTANTIATE_TEST_SUITE_P(GameProcess, QuitSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(i.param == SIGTERM  ? "Term"
                                              : i.param == SIGINT ? "Int"
                                                                  : "Hup");
                         });

TEST(GameProcess, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
  Home home;
  seed(home, 13);
  const std::string seeded = read_text(home.data() / "save.json");
  ASSERT_GT(seeded.size(), 1024u);
  // Room for the lock file, none for a save.
  Game game(home, {}, 512);
  ASSERT_TRUE(game.wait_ready()) << describe(game.exited(0ms)) << "\n" << game.errors();
  settle();
  ASSERT_EQ(::kill(game.pid(), SIGTERM), 0);
  const auto st = game.exited();
  EXPECT_TRUE(exited_with(st, 0)) << describe(st);
  EXPECT_NE(game.errors().find("Your village could not be saved: file too large (save.tmp)."),
            std::string::npos)
      << game.errors();
  EXPECT_EQ(read_text(home.data() / "save.json"), seeded) << "a failed save touched the old file";
}

TEST(GameProcess, ALockLeftByAKilledCopyIsTakenOver) {
  Home home;
  seed(home, 17);
  {
    Game killed(home);
    ASSERT_TRUE(killed.wait_ready()) << describe(killed.exited(0ms));
    ASSERT_EQ(::kill(killed.pid(), SIGKILL), 0);
    ASSERT_TRUE(killed.exited());
  }
  ASSERT_TRUE(fs::exists(home.lock()));
  Game next(home);
  ASSERT_TRUE(next.wait_ready()) << describe(next.exited(0ms)) << "\n" << next.errors();
  ASSERT_EQ(::kill(next.pid(), SIGTERM), 0);
  EXPECT_TRUE(exited_with(next.exited(), 0)) << describe(next.exited(0ms));
  const auto got = SaveSystem::load_game(home.data());
  ASSERT_TRUE(got);
  EXPECT_EQ(marker(*got), 17);
}

// The demo saves nothing, so it takes no lock: a developer may look at it
// while the village is open.
TEST(GameProcess, TheDemoRunsBesideAnOpenVillageAndWritesNothing) {
  if (!TARROWEN_GAME_DEV_ARGS) GTEST_SKIP() << "the developer arguments exist only in debug builds";
  Home home;
  seed(home, 19);
  Game game(home);
  ASSERT_TRUE(game.wait_ready()) << describe(game.exited(0ms));
  ASSERT_TRUE(game.freeze());
  const auto before = home.files();
  const fs::path shot = home.path() / "demo.png";
  Game demo(home, {"--demo", "--wait=5", "--shot=" + shot.string()});
  const auto st = demo.exited();
  EXPECT_TRUE(exited_with(st, 0)) << describe(st) << "\n" << demo.errors();
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_EQ(home.files(), before);
  game.thaw();
  ::kill(game.pid(), SIGTERM);
  EXPECT_TRUE(exited_with(game.exited(), 0));
}

}  // namespace
}  // namespace tarrowen
