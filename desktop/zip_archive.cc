// Reading ZIP archives with libarchive's ZIP reader, fed from a file or from memory.
#include "desktop/zip_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "settings/utf8_text.h"
#include "platform/files.h"
#include "platform/text_locale.h"

namespace quill {
namespace {

constexpr size_t kReadBlock = size_t{64} << 10;

// Where the reader takes the archive's bytes from during one walk.
struct Source {
  const platform::FileReader* file = nullptr;
  std::span<const uint8_t> memory;
  int64_t size = 0;
  int64_t position = 0;
  std::vector<char> block;
};

la_ssize_t ReadBytes(archive*, void* data, const void** out) {
  auto& source = *static_cast<Source*>(data);
  if (source.position >= source.size) return 0;
  const auto left = static_cast<size_t>(source.size - source.position);
  if (source.file == nullptr) {
    *out = source.memory.data() + source.position;
    source.position = source.size;
    return static_cast<la_ssize_t>(left);
  }
  source.block.resize(kReadBlock);
  const size_t got = source.file->ReadAt(static_cast<uint64_t>(source.position),
                                         source.block.data(), std::min(left, kReadBlock));
  source.position += static_cast<int64_t>(got);
  *out = source.block.data();
  return static_cast<la_ssize_t>(got);
}

la_int64_t SeekBytes(archive*, void* data, la_int64_t offset, int whence) {
  auto& source = *static_cast<Source*>(data);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source.position : source.size;
  int64_t target = 0;
  // Offsets come from the archive itself, so they may be anything.
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return ARCHIVE_FATAL;
  source.position = target;
  return target;
}

la_int64_t SkipBytes(archive*, void* data, la_int64_t request) {
  auto& source = *static_cast<Source*>(data);
  if (request <= 0 || source.position >= source.size) return 0;
  const int64_t skipped = std::min<int64_t>(request, source.size - source.position);
  source.position += skipped;
  return skipped;
}

// The reader names each entry's way of compression in the format name it reports for it.
// Theme archives need no other ways than these two, and each other way brings a decoder whose
// memory the archive chooses (dictionaries of up to gigabytes).
bool StoredOrDeflated(archive* reader) {
  const char* format = archive_format_name(reader);
  if (format == nullptr) return false;
  const std::string_view name(format);
  return name.ends_with("(uncompressed)") || name.ends_with("(deflation)");
}

struct ReaderDeleter {
  void operator()(archive* reader) const { archive_read_free(reader); }
};

}  // namespace

ZipArchive::ZipArchive(const std::string& path)
    : file_(std::make_unique<platform::FileReader>(path)) {}

ZipArchive::ZipArchive(std::span<const uint8_t> bytes) : memory_(bytes) {}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::Walk(const Wanted& wanted, const Received& received) {
  Source source;
  if (file_ != nullptr) {
    if (!file_->is_open()) return false;
    source.file = file_.get();
    source.size = static_cast<int64_t>(file_->size());
  } else {
    source.memory = memory_;
    source.size = static_cast<int64_t>(memory_.size());
  }
  if (source.size > kMaxZipArchiveFileBytes) return false;

  // Entry names marked as UTF-8 reach us only through the locale's character set.
  const platform::Utf8ThreadLocale utf8;
  const std::unique_ptr<archive, ReaderDeleter> reader(archive_read_new());
  if (reader == nullptr) return false;
  // The reader of archives with their central directory alone: it takes every entry's sizes
  // from that directory and passes over the entries it is not asked for by seeking. Archives
  // without a directory (streamed, or cut short) are not themes.
  archive_read_support_format_zip_seekable(reader.get());
  archive_read_set_callback_data(reader.get(), &source);
  archive_read_set_read_callback(reader.get(), ReadBytes);
  archive_read_set_seek_callback(reader.get(), SeekBytes);
  archive_read_set_skip_callback(reader.get(), SkipBytes);
  if (archive_read_open1(reader.get()) != ARCHIVE_OK) return false;

  for (int count = 0; count < kMaxZipEntries; ++count) {
    archive_entry* header = nullptr;
    const int status = archive_read_next_header(reader.get(), &header);
    if (status == ARCHIVE_EOF) break;
    // A directory that cannot be read from its first entry on is no archive.
    if (status == ARCHIVE_FATAL) return count > 0;
    if (status < ARCHIVE_WARN || header == nullptr) continue;
    const char* name = archive_entry_pathname(header);
    if (name == nullptr || !IsUtf8(name)) continue;
    ZipEntry entry;
    entry.name = name;
    if (archive_entry_size_is_set(header))
      entry.size = std::max<int64_t>(0, archive_entry_size(header));

    const int64_t asked = wanted(entry);
    const bool whole = asked >= entry.size;
    const int64_t length = std::min(asked, entry.size);
    if (length <= 0 || length > kMaxZipEntryBytes || length > kMaxZipArchiveBytes - bytes_read_ ||
        !StoredOrDeflated(reader.get())) {
      continue;
    }
    // Reading stops at the length asked for: the reader goes on giving the data of an entry
    // past the size it declares.
    std::string bytes(static_cast<size_t>(length), '\0');
    size_t got = 0;
    la_ssize_t step = 0;
    while (got < bytes.size()) {
      step = archive_read_data(reader.get(), bytes.data() + got, bytes.size() - got);
      if (step <= 0) break;
      got += static_cast<size_t>(step);
    }
    bytes_read_ += static_cast<int64_t>(got);
    if (step < 0) continue;
    if (whole) {
      // Whole means all of it and nothing more: one more byte must find the entry's end, where
      // the reader also checks the entry's checksum.
      char more = 0;
      if (got != bytes.size() || archive_read_data(reader.get(), &more, 1) != 0) continue;
    }
    bytes.resize(got);
    received(entry, bytes);
  }
  return true;
}

}  // namespace quill
