// Saving and the save code on a late-game village: the full durable save (real
// disk with fsync), the same save where fsync costs nothing (tmpfs), the
// encoding alone, loading, and export and import of the code.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "core/save_system.hpp"
#include "support/save_fixtures.hpp"

namespace {

using namespace tarrowen;
namespace fs = std::filesystem;

// A folder on the in-memory file system, where fsync returns at once.
fs::path memory_folder() { return fs::path("/dev/shm") / "tarrowen_bench_save"; }

void BM_save_game(benchmark::State& st) {
  const GameState s = testing::late_game();
  testing::TempFolder dir("bench");
  for (auto _ : st) benchmark::DoNotOptimize(SaveSystem::save_game(s, dir.path()));
  st.counters["file_bytes"] = static_cast<double>(fs::file_size(dir.path() / "save.json"));
}
BENCHMARK(BM_save_game)->Unit(benchmark::kMicrosecond);

void BM_save_game_no_fsync(benchmark::State& st) {
  const GameState s = testing::late_game();
  const fs::path dir = memory_folder();
  if (!fs::is_directory("/dev/shm")) {
    st.SkipWithError("no /dev/shm");
    return;
  }
  for (auto _ : st) benchmark::DoNotOptimize(SaveSystem::save_game(s, dir));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_save_game_no_fsync)->Unit(benchmark::kMicrosecond);

void BM_save_encode(benchmark::State& st) {
  const GameState s = testing::late_game();
  for (auto _ : st) benchmark::DoNotOptimize(SaveSystem::encode(SaveSystem::make_envelope(s.to_dict())));
}
BENCHMARK(BM_save_encode)->Unit(benchmark::kMicrosecond);

void BM_load_game(benchmark::State& st) {
  testing::TempFolder dir("bench");
  SaveSystem::save_game(testing::late_game(), dir.path());
  for (auto _ : st) {
    std::optional<GameState> got = SaveSystem::load_game(dir.path());
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_load_game)->Unit(benchmark::kMicrosecond);

void BM_export_code(benchmark::State& st) {
  const GameState s = testing::late_game();
  std::size_t size = 0;
  for (auto _ : st) {
    std::string code = SaveSystem::export_code(s);
    size = code.size();
    benchmark::DoNotOptimize(code);
  }
  st.counters["code_chars"] = static_cast<double>(size);
}
BENCHMARK(BM_export_code)->Unit(benchmark::kMicrosecond);

void BM_import_code(benchmark::State& st) {
  const std::string code = SaveSystem::export_code(testing::late_game());
  const GameState current;
  for (auto _ : st) {
    std::optional<GameState> got = SaveSystem::import_code(code, current);
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_import_code)->Unit(benchmark::kMicrosecond);

}  // namespace
