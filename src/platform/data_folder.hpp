#pragma once
// Where the game keeps its save files: the per-user application data folder
// that the system provides (on Linux ~/.local/share/Tarrowen/Tarrowen).

#include <filesystem>

namespace tarrowen::Platform {

/// The per-user data folder, created when missing. An override (tests, tools)
/// takes its place; when the system offers no writable location the current
/// directory's "tarrowen-data" folder is used.
std::filesystem::path data_folder();

/// Points data_folder() at `folder` (empty restores the system's).
void set_data_folder(const std::filesystem::path& folder);

}  // namespace tarrowen::Platform
