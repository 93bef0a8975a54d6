// Reading an Exif block's directories with every offset checked, and writing them anew: a fresh
// structure is sound by construction, where a patched one keeps whatever was wrong with it.
#include "engine/exif.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/limits.h"

namespace quill {
namespace {

constexpr uint16_t kImageWidth = 0x0100;
constexpr uint16_t kImageLength = 0x0101;
constexpr uint16_t kOrientation = 0x0112;
constexpr uint16_t kExifPointer = 0x8769;
constexpr uint16_t kGpsPointer = 0x8825;
constexpr uint16_t kInteropPointer = 0xA005;
constexpr uint16_t kPixelXDimension = 0xA002;
constexpr uint16_t kPixelYDimension = 0xA003;

// Offsets into the file the block came from (strips, tiles, sub-images, a thumbnail), which
// mean nothing in the new block.
constexpr uint16_t kIntoTheOldFile[] = {0x0111, 0x0117, 0x0144, 0x0145, 0x014A, 0x0201, 0x0202};
// What names the owner or the very camera: the maker's note (makers hide serial numbers in
// it), the owner's name, the serial numbers of body and lens, and the camera serial number that
// raw files carry in IFD0. Kept, a maker's note keeps its bytes as they are, but offsets inside
// it that count from the start of the old block may not hold in the new one: it moves, and
// makers' formats are not known here. Readers of such notes cope or skip them.
constexpr uint16_t kPrivate[] = {0x927C, 0xA430, 0xA431, 0xA435, 0xC62F};

// More entries than this in all directories together is no camera's block.
constexpr uint32_t kMostEntries = 1000;

constexpr uint16_t kShort = 3;
constexpr uint16_t kLong = 4;
constexpr uint16_t kIfdType = 13;

// The bytes of one value of a TIFF type; 0 for a type this reader does not know. The IFD type
// (13) is known only as the type of a directory pointer.
uint32_t TypeSize(uint16_t type) {
  static constexpr uint8_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  return type < std::size(kSizes) ? kSizes[type] : 0;
}

// The directories, in the order they are written.
enum Directory { kIfd0, kExif, kInterop, kGps, kDirectoryCount };

// Which directory a pointer tag in `parent` leads to; none where the tag does not belong.
std::optional<Directory> ChildOf(Directory parent, uint16_t tag) {
  if (parent == kIfd0 && tag == kExifPointer) return kExif;
  if (parent == kIfd0 && tag == kGpsPointer) return kGps;
  if (parent == kExif && tag == kInteropPointer) return kInterop;
  return std::nullopt;
}

bool IsPointer(uint16_t tag) {
  return tag == kExifPointer || tag == kGpsPointer || tag == kInteropPointer;
}

struct Entry {
  uint16_t tag = 0;
  uint16_t type = 0;
  uint32_t count = 0;
  std::string_view value;  // the values in the block's byte order, in the block read
  std::string changed;     // a value this program set, which replaces `value` when not empty

  std::string_view bytes() const { return changed.empty() ? value : std::string_view(changed); }
};

struct Block {
  bool little_endian = false;
  std::array<std::vector<Entry>, kDirectoryCount> directories;
};

class ByteOrder {
 public:
  explicit ByteOrder(bool little_endian) : little_(little_endian) {}

  uint16_t Get16(std::string_view bytes, uint64_t at) const {
    const auto b = [&](uint64_t i) { return static_cast<uint16_t>(Byte(bytes, at + i)); };
    return little_ ? static_cast<uint16_t>(b(0) | b(1) << 8)
                   : static_cast<uint16_t>(b(0) << 8 | b(1));
  }
  uint32_t Get32(std::string_view bytes, uint64_t at) const {
    const uint32_t first = Get16(bytes, at);
    const uint32_t second = Get16(bytes, at + 2);
    return little_ ? first | second << 16 : first << 16 | second;
  }
  std::string Bytes16(uint16_t value) const {
    return little_ ? std::string{static_cast<char>(value), static_cast<char>(value >> 8)}
                   : std::string{static_cast<char>(value >> 8), static_cast<char>(value)};
  }
  std::string Bytes32(uint32_t value) const {
    const std::string low = Bytes16(static_cast<uint16_t>(value));
    const std::string high = Bytes16(static_cast<uint16_t>(value >> 16));
    return little_ ? low + high : high + low;
  }

 private:
  static uint8_t Byte(std::string_view bytes, uint64_t at) {
    return static_cast<uint8_t>(bytes[static_cast<size_t>(at)]);
  }

  bool little_;
};

// Reads the directories of a block; every read is checked against the block's size first.
class Reader {
 public:
  explicit Reader(std::string_view tiff) : tiff_(tiff), order_(tiff.substr(0, 2) == "II") {}

  std::optional<Block> Read() {
    if (tiff_.size() < 8 || (tiff_.substr(0, 2) != "II" && tiff_.substr(0, 2) != "MM") ||
        order_.Get16(tiff_, 2) != 42) {
      return std::nullopt;
    }
    Block block;
    block.little_endian = tiff_.substr(0, 2) == "II";
    // IFD0's link to the next directory, the thumbnail's, is never followed.
    if (!ReadDirectory(order_.Get32(tiff_, 4), kIfd0, block)) return std::nullopt;
    return block;
  }

 private:
  bool ReadDirectory(uint32_t offset, Directory which, Block& block) {
    // The header comes first; a directory reached a second time is a loop or a lie.
    if (offset < 8 || uint64_t{offset} + 2 > tiff_.size() || !visited_.insert(offset).second) {
      return false;
    }
    const uint32_t count = order_.Get16(tiff_, offset);
    entries_ += count;
    if (entries_ > kMostEntries || uint64_t{offset} + 2 + uint64_t{12} * count > tiff_.size()) {
      return false;
    }
    std::vector<std::pair<Directory, uint32_t>> children;
    std::vector<Entry>& entries = block.directories[which];
    for (uint32_t i = 0; i < count; ++i) {
      const uint64_t at = uint64_t{offset} + 2 + uint64_t{12} * i;
      Entry entry;
      entry.tag = order_.Get16(tiff_, at);
      entry.type = order_.Get16(tiff_, at + 2);
      entry.count = order_.Get32(tiff_, at + 4);
      const uint64_t field = at + 8;
      if (IsPointer(entry.tag)) {
        const std::optional<Directory> child = ChildOf(which, entry.tag);
        if (!child) continue;  // a pointer where none belongs is left out
        if ((entry.type != kLong && entry.type != kIfdType) || entry.count != 1) return false;
        const bool twice = std::any_of(children.begin(), children.end(),
                                       [&](const auto& c) { return c.first == *child; });
        if (twice) return false;
        children.emplace_back(*child, order_.Get32(tiff_, field));
        continue;
      }
      const uint32_t size = TypeSize(entry.type);
      if (size == 0) continue;  // a type this reader does not know is skipped
      const uint64_t bytes = uint64_t{size} * entry.count;
      // Values of up to four bytes stand in the entry itself, larger ones at an offset.
      const uint64_t from = bytes <= 4 ? field : order_.Get32(tiff_, field);
      if (from + bytes > tiff_.size()) return false;
      entry.value = tiff_.substr(static_cast<size_t>(from), static_cast<size_t>(bytes));
      // Of two entries with one tag the first counts.
      const bool known = std::any_of(entries.begin(), entries.end(),
                                     [&](const Entry& e) { return e.tag == entry.tag; });
      if (!known) entries.push_back(std::move(entry));
    }
    for (const auto& [child, at] : children) {
      if (!ReadDirectory(at, child, block)) return false;
    }
    return true;
  }

  std::string_view tiff_;
  ByteOrder order_;
  std::set<uint32_t> visited_;
  uint32_t entries_ = 0;
};

// Sets a number tag to `value`, as a SHORT where it was one and the value fits, else a LONG.
void SetNumber(Entry& entry, uint32_t value, const ByteOrder& order) {
  const bool short_value = entry.type == kShort && value <= 0xFFFF;
  entry.type = short_value ? kShort : kLong;
  entry.count = 1;
  entry.changed = short_value ? order.Bytes16(static_cast<uint16_t>(value)) : order.Bytes32(value);
}

void Apply(Block& block, const ExifEdit& edit) {
  const ByteOrder order(block.little_endian);
  const auto is_one_of = [](uint16_t tag, const auto& tags) {
    return std::find(std::begin(tags), std::end(tags), tag) != std::end(tags);
  };
  for (std::vector<Entry>& entries : block.directories) {
    std::erase_if(entries, [&](const Entry& e) {
      return is_one_of(e.tag, kIntoTheOldFile) || (edit.drop_private && is_one_of(e.tag, kPrivate));
    });
  }
  if (edit.drop_private) block.directories[kGps].clear();
  for (Entry& entry : block.directories[kIfd0]) {
    if (entry.tag == kOrientation && edit.reset_orientation) {
      entry.type = kShort;
      SetNumber(entry, 1, order);
    }
    if (entry.tag == kImageWidth) SetNumber(entry, edit.width, order);
    if (entry.tag == kImageLength) SetNumber(entry, edit.height, order);
  }
  for (Entry& entry : block.directories[kExif]) {
    if (entry.tag == kPixelXDimension) SetNumber(entry, edit.width, order);
    if (entry.tag == kPixelYDimension) SetNumber(entry, edit.height, order);
  }
}

// The block written out: IFD0, then the Exif, interoperability and GPS directories, each
// followed by its larger values, everything on even offsets. A directory that is left with no
// entries is not written, nor the pointer to it.
std::string Write(Block& block) {
  const ByteOrder order(block.little_endian);
  auto& directories = block.directories;
  // A pointer entry: its value, the child's offset, is set once the layout is known.
  const auto add_pointer = [&](Directory parent, uint16_t tag, Directory child) {
    if (directories[child].empty()) return;
    Entry pointer;
    pointer.tag = tag;
    pointer.type = kLong;
    pointer.count = 1;
    pointer.changed = std::string(4, '\0');
    directories[parent].push_back(std::move(pointer));
  };
  add_pointer(kExif, kInteropPointer, kInterop);
  add_pointer(kIfd0, kExifPointer, kExif);
  add_pointer(kIfd0, kGpsPointer, kGps);
  if (directories[kIfd0].empty()) return {};

  // The layout: where each directory and each larger value goes.
  const auto limit = static_cast<uint64_t>(kImageLimits.max_exif_bytes);
  std::array<uint64_t, kDirectoryCount> offsets{};
  std::array<std::vector<uint64_t>, kDirectoryCount> value_offsets;
  uint64_t end = 8;
  for (int d = 0; d < kDirectoryCount; ++d) {
    std::vector<Entry>& entries = directories[d];
    if (entries.empty()) continue;
    // Readers expect the tags in ascending order.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    end += end & 1;
    offsets[d] = end;
    end += 2 + 12 * uint64_t{entries.size()} + 4;
    for (const Entry& entry : entries) {
      const uint64_t size = entry.bytes().size();
      end += size > 4 ? end & 1 : 0;
      value_offsets[d].push_back(end);
      if (size > 4) end += size;
      if (end > limit) return {};
    }
  }
  const auto offset_of = [&](Directory d) { return static_cast<uint32_t>(offsets[d]); };
  const auto set_pointer = [&](Directory parent, uint16_t tag, Directory child) {
    for (Entry& entry : directories[parent]) {
      if (entry.tag == tag) entry.changed = order.Bytes32(offset_of(child));
    }
  };
  set_pointer(kExif, kInteropPointer, kInterop);
  set_pointer(kIfd0, kExifPointer, kExif);
  set_pointer(kIfd0, kGpsPointer, kGps);

  std::string out(static_cast<size_t>(end), '\0');
  const auto put = [&](uint64_t at, std::string_view bytes) {
    out.replace(static_cast<size_t>(at), bytes.size(), bytes);
  };
  put(0, block.little_endian ? "II" : "MM");
  put(2, order.Bytes16(42));
  put(4, order.Bytes32(offset_of(kIfd0)));
  for (int d = 0; d < kDirectoryCount; ++d) {
    const std::vector<Entry>& entries = directories[d];
    if (entries.empty()) continue;
    uint64_t at = offsets[d];
    put(at, order.Bytes16(static_cast<uint16_t>(entries.size())));
    at += 2;
    for (size_t i = 0; i < entries.size(); ++i, at += 12) {
      const Entry& entry = entries[i];
      put(at, order.Bytes16(entry.tag));
      put(at + 2, order.Bytes16(entry.type));
      put(at + 4, order.Bytes32(entry.count));
      const std::string_view bytes = entry.bytes();
      if (bytes.size() <= 4) {
        put(at + 8, bytes);
      } else {
        put(at + 8, order.Bytes32(static_cast<uint32_t>(value_offsets[d][i])));
        put(value_offsets[d][i], bytes);
      }
    }
    // The link to a next directory stays 0: there is none.
  }
  return out;
}

}  // namespace

std::string RebuildExif(std::string_view tiff, const ExifEdit& edit) {
  if (static_cast<int64_t>(tiff.size()) > kImageLimits.max_exif_bytes) return {};
  std::optional<Block> block = Reader(tiff).Read();
  if (!block) return {};
  Apply(*block, edit);
  return Write(*block);
}

}  // namespace quill
