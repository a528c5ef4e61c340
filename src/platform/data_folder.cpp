#include "platform/data_folder.hpp"

#include <QStandardPaths>
#include <system_error>

namespace tarrowen::Platform {

namespace {
std::filesystem::path& override_folder() {
  // Set once at start by a developer argument or a test; the data folder is one for the process.
  static std::filesystem::path f;
  return f;
}
}  // namespace

std::filesystem::path data_folder() {
  std::filesystem::path folder = override_folder();
  if (folder.empty()) {
    const QString loc = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    folder =
        loc.isEmpty() ? std::filesystem::path("tarrowen-data") : std::filesystem::path(loc.toStdString());
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows later as a save that cannot be written
  return folder;
}

void set_data_folder(const std::filesystem::path& folder) { override_folder() = folder; }

}  // namespace tarrowen::Platform
