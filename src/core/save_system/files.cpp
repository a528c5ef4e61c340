// The save files: the durable write through "save.tmp", the fixed order of
// deletions and renames, and reading in load order.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/save_system.hpp"

namespace tarrowen::SaveSystem {
namespace {

namespace fs = std::filesystem;

fs::path at(const fs::path& folder, std::string_view name) { return folder / fs::path(std::string(name)); }

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

void remove_file(const fs::path& p) { ::unlink(p.c_str()); }

bool rename_file(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

// Writes the whole text and forces it to the disk before closing, so a rename
// that follows can never publish an empty or partial file after a power cut.
bool write_synced(const fs::path& p, std::string_view text) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  const char* data = text.data();
  std::size_t left = text.size();
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

// Makes the renames themselves durable. Some file systems cannot sync a folder;
// the files are already in place then, so that is no failure of the save.
void sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<std::string> read_whole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<Json> read_file(const fs::path& folder, std::string_view name) {
  std::optional<std::string> bytes = read_whole(at(folder, name));
  if (!bytes) return std::nullopt;
  FileRead read = read_bytes(*bytes);
  if (read.newer && write_synced(at(folder, NEWER_COPY), *bytes)) sync_folder(folder);
  return std::move(read.envelope);
}

std::optional<Json> load_envelope(const fs::path& folder) {
  // The temporary file comes second: between a save's deletion of the old main
  // file and its last rename, the newest game lives only there.
  for (std::string_view name : {SLOTS[0], TEMP_FILE, SLOTS[1], SLOTS[2]}) {
    if (std::optional<Json> envelope = read_file(folder, name)) return envelope;
  }
  return std::nullopt;
}

bool write_text(std::string_view text, const fs::path& folder, bool rotate) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path main = at(folder, SLOTS[0]);
  const fs::path first = at(folder, SLOTS[1]);
  const fs::path second = at(folder, SLOTS[2]);
  const fs::path temp = at(folder, TEMP_FILE);
  // A save cut off between deleting the old main file and its last rename
  // leaves the newest game only in the temporary file, which this save is
  // about to overwrite: finish that rename first.
  if (!present(main) && present(temp) && read_file(folder, TEMP_FILE)) {
    if (rename_file(temp, main)) sync_folder(folder);
  }
  if (!write_synced(temp, text)) return false;
  if (!rotate) {
    remove_file(main);
  } else {
    // A damaged main file must never be rotated into the backups.
    if (present(main) && !read_file(folder, SLOTS[0])) remove_file(main);
    if (present(first)) {
      remove_file(second);
      rename_file(first, second);
    }
    if (present(main)) {
      remove_file(first);
      rename_file(main, first);
    }
  }
  const bool ok = rename_file(temp, main);
  sync_folder(folder);
  return ok;
}

void wipe(const fs::path& folder) {
  for (std::string_view name : {SLOTS[0], SLOTS[1], SLOTS[2], TEMP_FILE, NEWER_COPY})
    remove_file(at(folder, name));
  sync_folder(folder);
}

}  // namespace tarrowen::SaveSystem
