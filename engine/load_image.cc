// Loading an input file: its chunks checked through the file itself, then decoded by the library
// straight from the same open file, with any dropped chunks skipped on the way.
#include "engine/load_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/colour_profile.h"
#include "engine/limits.h"
#include "engine/metadata.h"
#include "engine/png_check.h"
#include "engine/png_gamma.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace quill {
namespace {

// The input file as the PNG check reads it. The check reads every chunk header on its own, so
// a small file (most icons, thumbnails and sprites) is read whole in one go and served from
// memory, both to the check and to the library.
class OpenFile : public ByteSource {
 public:
  static constexpr uint64_t kReadWholeUpTo = 64 * 1024;

  explicit OpenFile(const std::string& path) : reader_(path) {
    if (!reader_.is_open() || reader_.size() == 0 || reader_.size() > kReadWholeUpTo) return;
    whole_.resize(static_cast<size_t>(reader_.size()));
    // A file that shrank since it was opened reads short: the rest then comes from the file
    // itself, which gives the same short reads as without the copy.
    if (reader_.ReadAt(0, whole_.data(), whole_.size()) != whole_.size()) whole_.clear();
  }

  bool is_open() const { return reader_.is_open(); }
  uint64_t size() const override { return reader_.size(); }
  bool ReadAt(uint64_t offset, char* out, size_t count) const override {
    return ReadSome(offset, out, count) == count;
  }
  // Reads up to `count` bytes at `offset`; fewer at the end of the file or on an error.
  size_t ReadSome(uint64_t offset, char* out, size_t count) const {
    if (whole_.empty()) return reader_.ReadAt(offset, out, count);
    if (offset >= whole_.size()) return 0;
    const size_t take = std::min<uint64_t>(count, whole_.size() - offset);
    std::memcpy(out, whole_.data() + offset, take);
    return take;
  }

 private:
  platform::FileReader reader_;
  std::string whole_;  // the whole file when it is small, else empty
};

// The stream the library reads: the file without the dropped chunks, in the library's
// read-seek-tell terms. The decoder reads a few bytes at a time (chunk headers, check sums,
// pieces of image data), so reads go through a window of the stream read ahead in one go.
struct Stream {
  static constexpr uint64_t kWindow = 64 * 1024;

  const OpenFile* file = nullptr;
  const std::vector<std::pair<uint64_t, uint64_t>>* dropped = nullptr;
  uint64_t size = 0;      // of the stream
  uint64_t position = 0;  // in the stream
  std::unique_ptr<char[]>
      window;                 // made at the first read that needs it, never larger than the stream
  uint64_t window_start = 0;  // the stream position of the window's first byte
  uint64_t window_size = 0;   // how many bytes of it hold the stream

  // The file offset of a stream position, and how many bytes follow it before the next drop.
  std::pair<uint64_t, uint64_t> Locate(uint64_t at) const {
    uint64_t offset = at;
    for (const auto& [first, end] : *dropped) {
      if (first > offset) return {offset, first - offset};
      offset += end - first;
    }
    return {offset, file->size() > offset ? file->size() - offset : 0};
  }

  // Reads up to `count` bytes of the stream at `at` from the file; fewer at its end or on an
  // error.
  uint64_t ReadFromFile(uint64_t at, char* out, uint64_t count) const {
    uint64_t done = 0;
    while (done < count && at + done < size) {
      const auto [offset, run] = Locate(at + done);
      const uint64_t take = std::min({count - done, run, size - (at + done)});
      if (take == 0) break;
      const size_t got = file->ReadSome(offset, out + done, static_cast<size_t>(take));
      done += got;
      if (got < take) break;
    }
    return done;
  }

  uint64_t Read(char* out, uint64_t count) {
    uint64_t done = 0;
    while (done < count && position < size) {
      if (position >= window_start && position < window_start + window_size) {
        const uint64_t from = position - window_start;
        const uint64_t take = std::min(count - done, window_size - from);
        std::memcpy(out + done, window.get() + from, static_cast<size_t>(take));
        done += take;
        position += take;
        continue;
      }
      if (count - done >= kWindow) {
        // Large reads go straight to the caller.
        const uint64_t got = ReadFromFile(position, out + done, count - done);
        done += got;
        position += got;
        break;
      }
      if (!window) window.reset(new char[static_cast<size_t>(std::min(kWindow, size))]);
      window_start = position;
      window_size = ReadFromFile(position, window.get(), std::min(kWindow, size));
      if (window_size == 0) break;
    }
    return done;
  }
};

unsigned DLL_CALLCONV ReadStream(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  Stream& stream = *static_cast<Stream*>(handle);
  const uint64_t done = stream.Read(static_cast<char*>(buffer), uint64_t{size} * count);
  return size == 0 ? 0 : static_cast<unsigned>(done / size);
}

unsigned DLL_CALLCONV WriteStream(void*, unsigned, unsigned, fi_handle) { return 0; }

int DLL_CALLCONV SeekStream(fi_handle handle, long offset, int origin) {
  Stream& stream = *static_cast<Stream*>(handle);
  const int64_t base = origin == SEEK_SET   ? 0
                       : origin == SEEK_CUR ? static_cast<int64_t>(stream.position)
                                            : static_cast<int64_t>(stream.size);
  const int64_t target = base + offset;
  if (target < 0) return -1;
  stream.position = static_cast<uint64_t>(target);
  return 0;
}

long DLL_CALLCONV TellStream(fi_handle handle) {
  return static_cast<long>(static_cast<Stream*>(handle)->position);
}

// The text of every tag of a metadata model, in bytes.
int64_t MetadataBytes(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap) {
  FITAG* tag = nullptr;
  FIMETADATA* search = FreeImage_FindFirstMetadata(model, bitmap, &tag);
  if (search == nullptr) return 0;
  int64_t bytes = 0;
  do {
    bytes += FreeImage_GetTagLength(tag);
  } while (FreeImage_FindNextMetadata(search, &tag));
  FreeImage_FindCloseMetadata(search);
  return bytes;
}

}  // namespace

void LimitMetadata(const Image& image, std::span<const std::string> file_order) {
  if (!image) return;
  if (MetadataBytes(FIMD_XMP, image.get()) > kImageLimits.max_output_metadata_bytes) {
    FreeImage_SetMetadata(FIMD_XMP, image.get(), nullptr, nullptr);  // removes the whole model
  }
  // The comments that fit are kept, in file order; one that does not fit is left out and the
  // next is tried.
  int64_t total = 0;
  for (const std::string& key : CommentKeys(image, file_order)) {
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_COMMENTS, image.get(), key.c_str(), &tag)) continue;
    const int64_t bytes = FreeImage_GetTagLength(tag);
    if (total + bytes > kImageLimits.max_output_metadata_bytes) {
      FreeImage_SetMetadata(FIMD_COMMENTS, image.get(), key.c_str(), nullptr);  // removes the tag
    } else {
      total += bytes;
    }
  }
}

namespace {

// Decodes the checked file: the whole image, or its header alone.
LoadedImage LoadChecked(const std::string& path, bool header_only, PngCheck& check) {
  LoadedImage loaded;
  const OpenFile file(path);
  if (!file.is_open() || file.size() == 0) return loaded;
  check = CheckPng(file, platform::PhysicalMemoryBytes());
  if (check.refusal) {
    loaded.refusal = check.refusal;
    return loaded;
  }
  Stream stream;
  stream.file = &file;
  stream.dropped = &check.dropped;
  stream.size = file.size();
  for (const auto& [first, end] : check.dropped) stream.size -= end - first;
  FreeImageIO io{ReadStream, WriteStream, SeekStream, TellStream};
  if (header_only) {
    // No pixels, so no gamma table to apply.
    loaded.image = Image(FreeImage_LoadFromHandle(FIF_PNG, &io, &stream, FIF_LOAD_NOPIXELS));
  } else {
    // A 16-bit image with a gamma chunk is read without the library's correction and then
    // corrected through the library's own table, made once per process rather than once per
    // file.
    const std::shared_ptr<const GammaTable> gamma =
        check.wide_gamma ? LibraryGammaTable(*check.wide_gamma) : nullptr;
    loaded.image = Image(
        FreeImage_LoadFromHandle(FIF_PNG, &io, &stream, gamma ? PNG_IGNOREGAMMA : PNG_DEFAULT));
    if (gamma && loaded.image && !ApplyGammaTable(loaded.image, *gamma)) {
      // Not an image of 16-bit samples after all: read again, corrected by the library itself.
      stream.position = 0;
      loaded.image = Image(FreeImage_LoadFromHandle(FIF_PNG, &io, &stream, PNG_DEFAULT));
    }
  }
  // The library's PNG reader leaves the embedded profile out; the check has read it.
  AttachColourProfile(loaded.image, check.colour_profile);
  LimitMetadata(loaded.image, check.metadata.text_keywords);
  // Moved, not copied: the Exif block and the profile can be large, and this is every file's
  // path. What a caller keeps of the check (the dropped chunks) is not moved.
  if (loaded.image) {
    loaded.metadata = std::move(check.metadata);
    loaded.colour_profile = std::move(check.colour_profile);
  }
  return loaded;
}

}  // namespace

LoadedImage LoadCheckedPng(const std::string& path) {
  PngCheck check;
  return LoadChecked(path, /*header_only=*/false, check);
}

LoadedImage LoadCheckedPngHeader(const std::string& path, PngCheck& check) {
  return LoadChecked(path, /*header_only=*/true, check);
}

Image LoadPng(const std::string& path) { return LoadCheckedPng(path).image; }

}  // namespace quill
