// Files and folders on POSIX.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/dates.h"
#include "platform/paths.h"
#include "platform/posix/files_internal.h"

namespace quill::platform {
namespace {

// A name for a new file that no other file of the folder is likely to have; its creation is
// exclusive, so a clash only means another try.
std::string TemporaryName() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = ".quillpix-";
  uint64_t bits = generator();
  for (int i = 0; i < 12; ++i, bits >>= 4) name += kDigits[bits & 0xF];
  return name + ".part";
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// True when `path` still leads to the file open as `fd`.
bool NamesOpenFile(const std::string& path, int fd) {
  struct stat named, open_file;
  return stat(path.c_str(), &named) == 0 && fstat(fd, &open_file) == 0 &&
         named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
}

}  // namespace

int64_t FileSize(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool FileExists(const std::string& path) { return FileSize(path) > 0; }

bool FolderExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& path) {
  if (path.empty()) return false;
  if (mkdir(path.c_str(), 0777) == 0) return true;
  return errno == EEXIST && FolderExists(path);
}

namespace {

FolderId IdentityOf(const struct stat& st) {
  return FolderId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FolderId> FolderIdentity(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return IdentityOf(st);
}

std::optional<FolderId> FileIdentity(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return std::nullopt;
  return IdentityOf(st);
}

std::optional<FolderId> ResolvedIdentity(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return IdentityOf(st);
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return entries;
  const std::string base = WithFinalSeparator(path);
  while (const dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    FolderEntry entry;
    entry.name = e->d_name;
    unsigned char type = e->d_type;
    if (type == DT_UNKNOWN || type == DT_LNK) {
      struct stat st;
      const std::string full = base + entry.name;
      if (lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) entry.is_link = true;
      if (stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) entry.is_folder = true;
    } else {
      entry.is_folder = type == DT_DIR;
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  return entries;
}

std::optional<int32_t> LastWriteTime(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return TimeToDate(st.st_mtim.tv_sec);
}

bool SetLastWriteTime(const std::string& path, int32_t date) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = DateToTime(date);
  times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace quill::platform

namespace quill::platform {

namespace {

// The name under which the system lets a program link a file that it opened without a name.
std::string OpenFileName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Takes the lock that marks a file as being written, again after a signal.
bool LockForWriting(int fd) {
  int locked;
  do {
    locked = flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  return locked == 0;
}

enum class UnnamedWrite { kWritten, kFailed, kUnavailable };

// The content goes into a new file of the folder that has no name yet, which is then linked
// under the target's name: no reader ever sees a partial file, a killed program leaves nothing
// behind, and a new target costs the folder one entry instead of a temporary one and a rename.
// A target that exists already is replaced from the same file, linked first under a temporary
// name and locked before that name appears, then renamed over the target. Unavailable when the
// file system cannot make such files or the system cannot name them (no /proc mounted).
UnnamedWrite WriteUnnamedThenLink(const std::string& folder, const std::string& path,
                                  std::string_view data, bool durable) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                      0666);
  if (fd < 0) return UnnamedWrite::kUnavailable;
  if (!WriteAll(fd, data) || (durable && fsync(fd) != 0)) {
    close(fd);  // the file had no name, so it goes with its handle
    return UnnamedWrite::kFailed;
  }
  const std::string content = OpenFileName(fd);
  if (linkat(AT_FDCWD, content.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    close(fd);
    return UnnamedWrite::kWritten;
  }
  if (errno != EEXIST) {
    close(fd);
    return UnnamedWrite::kUnavailable;
  }
  // Locked before it has a name, so that no run cleaning the folder can take it for abandoned.
  if (!LockForWriting(fd)) {
    close(fd);
    return UnnamedWrite::kFailed;
  }
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string temporary = folder + TemporaryName();
    if (linkat(AT_FDCWD, content.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      break;
    }
    // The rename replaces the existing file in one step while the lock is still held.
    const bool renamed = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!renamed) unlink(temporary.c_str());
    close(fd);
    return renamed ? UnnamedWrite::kWritten : UnnamedWrite::kFailed;
  }
  close(fd);
  return UnnamedWrite::kFailed;
}

// The way for file systems without unnamed files: a new file under a temporary name, locked,
// written and renamed over the target.
bool WriteThroughTemporaryName(const std::string& folder, const std::string& path,
                               std::string_view data, bool durable) {
  // Another run cleaning the same folder may take a fresh temporary file away before its lock is
  // on it; then the write starts again under a new name. A clean-up that loops over the folder
  // can win that race several times running on a loaded machine, hence the generous bound.
  for (int attempt = 0; attempt < 256; ++attempt) {
    const std::string temporary = folder + TemporaryName();
    // Created with the usual permissions (the umask applies), as a directly written file would
    // be; exclusive, so that no other file is ever opened by mistake.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return false;
      continue;
    }
    // The lock marks the file as being written: a run cleaning the folder removes only partial
    // files whose writer has gone (killed, or the machine stopped). Another run at work in the
    // same folder may have found this file before the lock was on it and removed it as
    // abandoned; then the name no longer leads to it, and a new one is taken.
    if (!LockForWriting(fd) || !NamesOpenFile(temporary, fd)) {
      close(fd);
      continue;
    }

    bool complete = WriteAll(fd, data);
    if (complete && durable) complete = fsync(fd) == 0;
    // The rename replaces an existing file of that name in one step: readers see the old file or
    // the new one, never a part. It happens while the lock is still held.
    if (complete && std::rename(temporary.c_str(), path.c_str()) == 0) {
      // A failed close after a complete write can only concern data already handed over.
      close(fd);
      return true;
    }
    const bool vanished = complete && errno == ENOENT && !NamesOpenFile(temporary, fd);
    unlink(temporary.c_str());
    close(fd);
    if (!vanished) return false;
  }
  return false;
}

}  // namespace

bool WriteFileReplacingBy(ReplacingWrite way, const std::string& path, std::string_view data,
                          bool durable) {
  if (path.empty() || IsPathSeparator(path.back())) return false;
  const std::string folder(PathFolder(path));
  if (way == ReplacingWrite::kUnnamedFirst) {
    const UnnamedWrite unnamed = WriteUnnamedThenLink(folder, path, data, durable);
    if (unnamed != UnnamedWrite::kUnavailable) return unnamed == UnnamedWrite::kWritten;
  }
  return WriteThroughTemporaryName(folder, path, data, durable);
}

bool WriteFileReplacing(const std::string& path, std::string_view data, bool durable) {
  return WriteFileReplacingBy(ReplacingWrite::kUnnamedFirst, path, data, durable);
}

bool IsPartialFileName(const std::string& name) {
  static constexpr char kPrefix[] = ".quillpix-";
  static constexpr char kSuffix[] = ".part";
  return name.size() > sizeof kPrefix + sizeof kSuffix - 2 && name.rfind(kPrefix, 0) == 0 &&
         name.compare(name.size() - (sizeof kSuffix - 1), sizeof kSuffix - 1, kSuffix) == 0;
}

int RemoveAbandonedPartialFiles(const std::string& folder) {
  int removed = 0;
  for (const FolderEntry& entry : ListFolder(folder)) {
    if (entry.is_folder || entry.is_link || !IsPartialFileName(entry.name)) continue;
    const std::string path = WithFinalSeparator(folder) + entry.name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // A writer that is still at work holds the lock.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0) ++removed;
    close(fd);
  }
  return removed;
}

FileReader::FileReader(const std::string& path) {
  // Without blocking, so that a FIFO is refused at once instead of waiting for a writer; reads
  // of a regular file are not affected.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return;
  }
  handle_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
}

FileReader::~FileReader() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

size_t FileReader::ReadAt(uint64_t offset, char* out, size_t count) const {
  if (handle_ < 0) return 0;
  size_t done = 0;
  while (done < count) {
    const ssize_t got = pread(static_cast<int>(handle_), out + done, count - done,
                              static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  // Read straight into a buffer of the file's size: no growing, no second copy. A file that
  // grows meanwhile is read on to its end.
  std::string content(static_cast<size_t>(st.st_size), '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == content.size()) content.resize(content.size() + 65536);
    const ssize_t got = read(fd, content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  close(fd);
  content.resize(filled);
  return content;
}

}  // namespace quill::platform
