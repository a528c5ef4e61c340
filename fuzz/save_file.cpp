// Fuzzes reading one save file: the input is written as "save.json" into a
// scratch folder and loaded the way the game starts. A game that loads must
// save and load again unchanged, a newer version's file must be copied aside
// byte for byte, and any other refused file must come back whole for its
// damaged copy.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/game_state.hpp"
#include "core/save_system.hpp"

using namespace tarrowen;
namespace fs = std::filesystem;

namespace {

// A scratch folder for one input, in memory when the system offers it, removed
// when the input is done (libFuzzer may end the run without running atexit).
class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tarrowen_fuzz_save_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Scratch scratch;
  const fs::path& dir = scratch.path();
  {
    std::ofstream out(dir / "save.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  SaveSystem::LoadReport report;
  std::optional<GameState> got = SaveSystem::load_game(dir, &report);
  const std::optional<std::string>& rejected = report.main_bytes;
  // What the player is told agrees with what happened.
  if (report.main_refused != rejected.has_value()) __builtin_trap();
  if (got.has_value() == report.loaded.empty()) __builtin_trap();

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::ifstream copy(dir / "save.newer.json", std::ios::binary);
  if (copy) {
    const std::string kept((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    if (kept != input) __builtin_trap();
  }
  // A file that neither loads nor is kept as a newer game comes back whole.
  if (rejected && (got || copy.is_open())) __builtin_trap();
  if (!got && !copy.is_open() && (!rejected || *rejected != input)) __builtin_trap();

  if (!got) return 0;
  if (!SaveSystem::save_game(*got, dir, true)) __builtin_trap();
  std::optional<GameState> again = SaveSystem::load_game(dir);
  if (!again || !(*again == *got)) __builtin_trap();
  return 0;
}
