// The save files: the durable write through "save.tmp", the fixed order of
// deletions and renames, and reading in load order.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "core/save_system.hpp"

namespace tarrowen::SaveSystem {
namespace {

namespace fs = std::filesystem;

fs::path at(const fs::path& folder, std::string_view name) { return folder / fs::path(std::string(name)); }

// A file entry that saving may move or delete. A folder in a file's place is
// left alone: it is never moved into the backups nor removed.
bool present(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void remove_file(const fs::path& p) { ::unlink(p.c_str()); }

// How a step failed, for the player: the system's words and the file's name.
Saved failed(int error, const fs::path& p) {
  std::string reason = std::generic_category().message(error);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z')
    reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  return Saved{false, reason + " (" + p.filename().string() + ")"};
}

Saved rename_file(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return Saved{true, {}};
  return failed(errno, to);
}

// Writes the whole text into a new file and forces it to the disk before
// closing, so a rename that follows can never publish an empty or partial file
// after a power cut. Whatever held the name before is unlinked, never opened:
// writing into a FIFO would wait for a reader, and into a symlink would write
// wherever it points.
Saved write_synced(const fs::path& p, std::string_view text) {
  if (::unlink(p.c_str()) != 0 && errno != ENOENT) return failed(errno, p);
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return failed(errno, p);
  int error = 0;
  const char* data = text.data();
  std::size_t left = text.size();
  while (error == 0 && left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno != EINTR) error = errno;
    } else {
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return failed(error, p);
  return Saved{true, {}};
}

// Makes the renames themselves durable. Some file systems cannot sync a folder;
// the files are already in place then, so that is no failure of the save.
void sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reads a save file's bytes, refusing anything that is not a regular file of
// at most MAX_FILE_BYTES: a folder, a FIFO (opened without waiting for a
// writer), a device behind a symlink or a huge file counts as damaged, never
// as an exception or a start that hangs.
std::optional<std::string> read_whole(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string bytes;
  bool ok =
      ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= MAX_FILE_BYTES;
  if (ok) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[16 * 1024];
  // Bounded by the bytes read too: a file may grow after it was measured.
  while (ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno != EINTR) ok = false;
    } else if (n == 0) {
      break;
    } else if (bytes.size() + static_cast<std::size_t>(n) > MAX_FILE_BYTES) {
      ok = false;
    } else {
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

// What reading one slot found.
struct SlotRead {
  std::optional<Json> envelope;
  bool newer = false;                // written by a newer version, copied aside
  bool unread = false;               // a regular file too large (or failing) to read
  std::optional<std::string> bytes;  // a file read but refused, not the newer kind
};

bool regular_file(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

SlotRead read_slot(const fs::path& folder, std::string_view name) {
  SlotRead out;
  std::optional<std::string> bytes = read_whole(at(folder, name));
  if (!bytes) {
    out.unread = regular_file(at(folder, name));
    return out;
  }
  FileRead read = read_bytes(*bytes);
  if (read.newer && write_synced(at(folder, NEWER_COPY), *bytes)) sync_folder(folder);
  out.newer = read.newer;
  // A newer game's file is kept aside already; any other refused file is handed back.
  if (!read.envelope && !read.newer) out.bytes = std::move(*bytes);
  out.envelope = std::move(read.envelope);
  return out;
}

}  // namespace

std::optional<Json> read_file(const fs::path& folder, std::string_view name,
                              std::optional<std::string>* rejected) {
  SlotRead read = read_slot(folder, name);
  if (rejected && read.bytes) *rejected = std::move(read.bytes);
  return std::move(read.envelope);
}

std::optional<Json> load_envelope(const fs::path& folder, LoadReport* report) {
  LoadReport found;
  std::optional<Json> envelope;
  // The temporary file comes second: between a save's deletion of the old main
  // file and its last rename, the newest game lives only there.
  for (std::string_view name : {SLOTS[0], TEMP_FILE, SLOTS[1], SLOTS[2]}) {
    SlotRead read = read_slot(folder, name);
    found.newer = found.newer || read.newer;
    if (name == SLOTS[0] && !read.envelope && !read.newer && (read.bytes || read.unread)) {
      found.main_refused = true;
      found.main_bytes = std::move(read.bytes);
    }
    if (read.envelope) {
      found.loaded = std::string(name);
      envelope = std::move(read.envelope);
      break;
    }
  }
  if (report) *report = std::move(found);
  return envelope;
}

Saved keep_damaged(std::string_view bytes, const fs::path& folder) {
  Saved kept = write_synced(at(folder, DAMAGED_COPY), bytes);
  if (kept) sync_folder(folder);
  return kept;
}

Saved move_damaged(const fs::path& folder) {
  const fs::path main = at(folder, SLOTS[0]);
  if (!regular_file(main)) return Saved{true, {}};
  Saved moved = rename_file(main, at(folder, DAMAGED_COPY));
  if (moved) sync_folder(folder);
  return moved;
}

Saved write_text(std::string_view text, const fs::path& folder, bool rotate) {
  std::error_code ec;
  if (!fs::create_directories(folder, ec) && ec) return failed(ec.value(), folder);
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
  if (Saved written = write_synced(temp, text); !written) return written;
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
  Saved placed = rename_file(temp, main);
  sync_folder(folder);
  return placed;
}

void wipe(const fs::path& folder) {
  // The damaged copy stays: the game never loads it, and it may hold the only
  // trace of a village the player could not see when deciding to start over.
  for (std::string_view name : {SLOTS[0], SLOTS[1], SLOTS[2], TEMP_FILE, NEWER_COPY})
    remove_file(at(folder, name));
  sync_folder(folder);
}

}  // namespace tarrowen::SaveSystem
