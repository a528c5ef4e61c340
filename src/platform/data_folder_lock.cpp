#include "platform/data_folder_lock.hpp"

#include <QString>

namespace tarrowen::Platform {

namespace {
QString lock_path(const std::filesystem::path& folder) {
  return QString::fromStdString((folder / std::string(DataFolderLock::FILE_NAME)).string());
}
}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(lock_path(folder)) {
  // A lock whose process is gone is stale at once. One whose process id is in
  // use again (a restart inside a sandbox often gets the same id) counts as
  // stale once it is this old; even then a live holder keeps it, since the
  // system lock it holds on the file makes removing it fail.
  file_.setStaleLockTime(STALE_MS);
  held_ = file_.tryLock(0);
  open_elsewhere_ = !held_ && file_.error() == QLockFile::LockFailedError;
}

}  // namespace tarrowen::Platform
