// Reading entries of ZIP archives, from a file or from memory, with bounds on what an archive
// can cost however it was made: the entries looked at, the bytes read from each and in all, and
// the ways of compression accepted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace quill {

namespace platform {
class FileReader;
}

// A larger archive is not opened: the reader takes in the whole directory of an archive before
// its first entry, at a cost in memory and time that grows with the size of the archive.
inline constexpr int64_t kMaxZipArchiveFileBytes = int64_t{16} << 20;
// Entries after the first kMaxZipEntries of an archive are not looked at.
inline constexpr int kMaxZipEntries = 512;
// At most this much of one entry is read, uncompressed...
inline constexpr int64_t kMaxZipEntryBytes = int64_t{4} << 20;
// ...and of all entries of one archive together, over every walk through it.
inline constexpr int64_t kMaxZipArchiveBytes = int64_t{64} << 20;

// One entry as the archive's directory declares it.
struct ZipEntry {
  std::string
      name;  // as stored in the archive, valid UTF-8 (an entry whose name is not is left out)
  int64_t size = 0;  // the uncompressed size it declares; 0 when it declares none
};

class ZipArchive {
 public:
  // The archive in the file at `path`; a missing file or one that is no regular file opens as
  // no archive.
  explicit ZipArchive(const std::string& path);
  // The archive in `bytes`, which must outlive it.
  explicit ZipArchive(std::span<const uint8_t> bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // How many bytes of an entry to read from its start: 0 for none, its size for all of it.
  using Wanted = std::function<int64_t(const ZipEntry&)>;
  // The bytes read of an entry that was wanted.
  using Received = std::function<void(const ZipEntry&, std::string_view bytes)>;

  // Goes through the entries once, in the order of the archive's directory, and asks `wanted`
  // about each; the bytes of a wanted entry reach `received`. An entry wanted whole arrives
  // only when it is exactly its declared size long and intact; one wanted in part arrives with
  // the bytes it has up to that length. An entry that is not stored or deflated, one wanted
  // beyond kMaxZipEntryBytes or beyond what is left of kMaxZipArchiveBytes, and one that cannot
  // be read are not received. False when the bytes do not open as a ZIP archive with a
  // directory that can be read, or are more than kMaxZipArchiveFileBytes.
  bool Walk(const Wanted& wanted, const Received& received);

  // The uncompressed bytes that walks have read so far.
  int64_t bytes_read() const { return bytes_read_; }

 private:
  std::unique_ptr<platform::FileReader> file_;  // a file archive's file, open while it lives
  std::span<const uint8_t> memory_;             // a memory archive's bytes
  int64_t bytes_read_ = 0;
};

}  // namespace quill
