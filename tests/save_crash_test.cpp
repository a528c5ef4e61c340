// A child process saves a changing game in a loop and is killed with SIGKILL
// at random moments. After every kill the game must load, and it must be one
// of the last two games the child wrote: the last one finished or the one in
// flight. Never nothing, never a fresh game.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <iostream>

#include "core/rng.hpp"
#include "core/save_system.hpp"
#include "support/save_fixtures.hpp"

namespace tarrowen {
namespace {

namespace fs = std::filesystem;

constexpr int KILLS = 200;
// Kills land anywhere in the first 30 ms of a child's life, which spans
// several saves including rotating ones.
constexpr int64_t LATEST_KILL_US = 30'000;

// The child: saves games from `first` on, rotating every fourth, and reports
// each finished save's number through the pipe. Never returns.
[[noreturn]] void save_forever(const fs::path& folder, int64_t first, int report) {
  for (int64_t n = first;; ++n) {
    if (SaveSystem::save_game(testing::numbered_game(n), folder, n % 4 == 0)) {
      if (::write(report, &n, sizeof n) != sizeof n) ::_exit(2);
    }
  }
}

TEST(SaveCrash, KillDuringSavingAlwaysLeavesOneOfTheLastTwoGames) {
  testing::TempFolder dir("crash");
  ASSERT_TRUE(SaveSystem::save_game(testing::numbered_game(0), dir.path()));
  int64_t on_disk = 0;
  Rng rng(20261231);
  int mid_save = 0;
  for (int round = 0; round < KILLS; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      save_forever(dir.path(), on_disk + 1, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(rng.range(0, LATEST_KILL_US)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own, status " << status;

    int64_t finished = on_disk;
    int64_t n = 0;
    while (::read(fds[0], &n, sizeof n) == sizeof n) finished = n;
    ::close(fds[0]);
    if (fs::exists(dir.path() / "save.tmp")) ++mid_save;

    std::optional<GameState> got = SaveSystem::load_game(dir.path());
    ASSERT_TRUE(got) << "round " << round << ": nothing loads";
    const int64_t loaded = Js::whole(got->lifetime, "n", -1);
    ASSERT_TRUE(loaded == finished || loaded == finished + 1)
        << "round " << round << ": loaded game " << loaded << ", last finished " << finished;
    ASSERT_EQ(*got, testing::numbered_game(loaded)) << "round " << round;
    on_disk = loaded;
  }
  std::cout << "[ crash    ] " << KILLS << " kills, " << mid_save << " inside a save, last game " << on_disk
            << "\n";
}

}  // namespace
}  // namespace tarrowen
