#include "platform/data_folder_lock.hpp"

#include <QString>

namespace tarrowen::Platform {

namespace {
QString lock_path(const std::filesystem::path& folder) {
  return QString::fromStdString((folder / std::string(DataFolderLock::FILE_NAME)).string());
}
}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(lock_path(folder)) {
  // Never stale by age: a copy left open for days still holds its village. A
  // lock whose process is gone is stale whatever its age.
  file_.setStaleLockTime(0);
  held_ = file_.tryLock(0);
  open_elsewhere_ = !held_ && file_.error() == QLockFile::LockFailedError;
}

}  // namespace tarrowen::Platform
