#pragma once
// A fresh, empty data folder for one page test's game manager.

#include <filesystem>

namespace tarrowen::test {

/// test_data/pages/<name> under the build folder, emptied.
inline std::filesystem::path page_folder(const char* name) {
  const auto p = std::filesystem::path(TARROWEN_BINARY_DIR) / "test_data" / "pages" / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace tarrowen::test
