#pragma once
// One running copy of the game per data folder. Two copies saving into one
// folder race over the temporary file, and whichever writes last wins, so the
// second copy must not start at all. The lock is a file beside the saves that
// no save, rotation or start-over ever touches; its holder removes it on the
// way out, and a lock left by a copy that died is taken over.

#include <QLockFile>
#include <filesystem>
#include <string_view>

namespace tarrowen::Platform {

class DataFolderLock {
 public:
  /// Name of the lock file inside the data folder.
  static constexpr std::string_view FILE_NAME = "tarrowen.lock";
  /// Exit status of a copy that found its village open elsewhere.
  static constexpr int REFUSED_EXIT = 3;
  /// Age after which a lock that names a running process may be looked at as left over.
  static constexpr int STALE_MS = 10'000;

  /// Tries once to take the lock of `folder` (which must exist); see held().
  explicit DataFolderLock(const std::filesystem::path& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// True when this copy holds the folder.
  bool held() const { return held_; }
  /// True when another live copy holds it: this one must not start. A folder
  /// that cannot take the lock file at all is no reason to refuse (its saves
  /// fail and say so anyway).
  bool open_elsewhere() const { return open_elsewhere_; }

 private:
  QLockFile file_;
  bool held_ = false;
  bool open_elsewhere_ = false;
};

}  // namespace tarrowen::Platform
