// Exif blocks built entry by entry for the tests, blocks broken in every way a reader must
// survive, and the system's exiftool reading a file back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"

namespace quill::testing {

enum class ExifDirectory { kIfd0, kExif, kGps, kInterop, kIfd1 };

// Builds a TIFF structure: the header, then IFD0, the Exif, GPS, interoperability directories
// and IFD1, each followed by its larger values, then the thumbnail. The pointers to the
// directories that have entries, and IFD0's link to IFD1, are added by Build.
class ExifBuilder {
 public:
  explicit ExifBuilder(bool little_endian = false) : little_(little_endian) {}

  std::string U16(uint16_t value) const {
    const std::string big{static_cast<char>(value >> 8), static_cast<char>(value)};
    return little_ ? std::string(big.rbegin(), big.rend()) : big;
  }
  std::string U32(uint32_t value) const {
    const std::string high = U16(static_cast<uint16_t>(value >> 16));
    const std::string low = U16(static_cast<uint16_t>(value));
    return little_ ? low + high : high + low;
  }

  // Any entry: `value` holds its bytes as the block stores them.
  ExifBuilder& Entry(ExifDirectory directory, uint16_t tag, uint16_t type, uint32_t count,
                     std::string value) {
    entries_.push_back({directory, tag, type, count, std::move(value)});
    return *this;
  }
  ExifBuilder& Ascii(ExifDirectory directory, uint16_t tag, const std::string& text) {
    return Entry(directory, tag, 2, static_cast<uint32_t>(text.size() + 1), text + '\0');
  }
  ExifBuilder& Short(ExifDirectory directory, uint16_t tag, uint16_t value) {
    return Entry(directory, tag, 3, 1, U16(value));
  }
  ExifBuilder& Long(ExifDirectory directory, uint16_t tag, uint32_t value) {
    return Entry(directory, tag, 4, 1, U32(value));
  }
  ExifBuilder& Rationals(ExifDirectory directory, uint16_t tag,
                         const std::vector<std::pair<uint32_t, uint32_t>>& values) {
    std::string bytes;
    for (const auto& [numerator, denominator] : values) bytes += U32(numerator) + U32(denominator);
    return Entry(directory, tag, 5, static_cast<uint32_t>(values.size()), bytes);
  }
  ExifBuilder& Undefined(ExifDirectory directory, uint16_t tag, const std::string& bytes) {
    return Entry(directory, tag, 7, static_cast<uint32_t>(bytes.size()), bytes);
  }
  // A JPEG thumbnail in IFD1, as cameras store it.
  ExifBuilder& Thumbnail(std::string jpeg) {
    thumbnail_ = std::move(jpeg);
    return *this;
  }

  std::string Build() {
    std::vector<Item> items = entries_;
    const auto has = [&](ExifDirectory d) {
      return std::any_of(items.begin(), items.end(),
                         [&](const Item& i) { return i.directory == d; });
    };
    // Pointers and the thumbnail's entries get their values once the layout is known.
    if (has(ExifDirectory::kInterop)) items.push_back({ExifDirectory::kExif, 0xA005, 4, 1, ""});
    if (has(ExifDirectory::kExif)) items.push_back({ExifDirectory::kIfd0, 0x8769, 4, 1, ""});
    if (has(ExifDirectory::kGps)) items.push_back({ExifDirectory::kIfd0, 0x8825, 4, 1, ""});
    if (!thumbnail_.empty()) {
      items.push_back({ExifDirectory::kIfd1, 0x0103, 3, 1, U16(6)});
      items.push_back({ExifDirectory::kIfd1, 0x0201, 4, 1, ""});
      items.push_back(
          {ExifDirectory::kIfd1, 0x0202, 4, 1, U32(static_cast<uint32_t>(thumbnail_.size()))});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.tag < b.tag; });

    // The layout.
    constexpr ExifDirectory kOrder[] = {ExifDirectory::kIfd0, ExifDirectory::kExif,
                                        ExifDirectory::kGps, ExifDirectory::kInterop,
                                        ExifDirectory::kIfd1};
    directories_.clear();
    uint32_t end = 8;
    for (const ExifDirectory d : kOrder) {
      uint32_t count = 0;
      uint32_t values = 0;
      for (const Item& item : items) {
        if (item.directory != d) continue;
        ++count;
        if (item.value.size() > 4) values += static_cast<uint32_t>(item.value.size());
      }
      if (count == 0) continue;
      directories_[d] = end;
      end += 2 + 12 * count + 4 + values;
    }
    const uint32_t thumbnail_at = end;
    const auto at = [&](ExifDirectory d) { return directories_.count(d) ? directories_[d] : 0u; };
    for (Item& item : items) {
      if (item.tag == 0xA005) item.value = U32(at(ExifDirectory::kInterop));
      if (item.tag == 0x8769) item.value = U32(at(ExifDirectory::kExif));
      if (item.tag == 0x8825) item.value = U32(at(ExifDirectory::kGps));
      if (item.tag == 0x0201) item.value = U32(thumbnail_at);
    }

    std::string out = (little_ ? "II" : "MM") + U16(42) + U32(at(ExifDirectory::kIfd0));
    entry_offsets_.clear();
    for (const ExifDirectory d : kOrder) {
      if (!directories_.count(d)) continue;
      std::vector<const Item*> mine;
      for (const Item& item : items) {
        if (item.directory == d) mine.push_back(&item);
      }
      std::string values;
      const uint32_t values_at = directories_[d] + 2 + 12 * static_cast<uint32_t>(mine.size()) + 4;
      out += U16(static_cast<uint16_t>(mine.size()));
      for (const Item* item : mine) {
        entry_offsets_[{d, item->tag}] = static_cast<uint32_t>(out.size());
        out += U16(item->tag) + U16(item->type) + U32(item->count);
        if (item->value.size() <= 4) {
          out += item->value + std::string(4 - item->value.size(), '\0');
        } else {
          out += U32(values_at + static_cast<uint32_t>(values.size()));
          values += item->value;
        }
      }
      out += U32(d == ExifDirectory::kIfd0 ? at(ExifDirectory::kIfd1) : 0);
      out += values;
    }
    return out + thumbnail_;
  }

  // Where the last Build put a directory, and the 12 bytes of an entry.
  uint32_t DirectoryAt(ExifDirectory d) const { return directories_.at(d); }
  uint32_t EntryAt(ExifDirectory d, uint16_t tag) const { return entry_offsets_.at({d, tag}); }

 private:
  struct Item {
    ExifDirectory directory;
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::string value;
  };

  bool little_;
  std::vector<Item> entries_;
  std::string thumbnail_;
  std::map<ExifDirectory, uint32_t> directories_;
  std::map<std::pair<ExifDirectory, uint16_t>, uint32_t> entry_offsets_;
};

// A camera's block: make, model, orientation 6 (turn 90 degrees clockwise to show), the pixel
// size of the camera's picture, the owner, serial numbers and a maker's note, a position, an
// interoperability directory and a thumbnail.
inline ExifBuilder CameraExif(bool little_endian = false) {
  using D = ExifDirectory;
  ExifBuilder b(little_endian);
  b.Ascii(D::kIfd0, 0x010F, "Acme")
      .Ascii(D::kIfd0, 0x0110, "Snapper 7")
      .Short(D::kIfd0, 0x0112, 6)
      .Rationals(D::kIfd0, 0x011A, {{72, 1}})
      .Undefined(D::kExif, 0x9000, "0232")
      .Ascii(D::kExif, 0x9003, "2020:01:02 03:04:05")
      .Undefined(D::kExif, 0x927C, "ACME NOTE serial BODY123456")
      .Short(D::kExif, 0xA002, 4000)
      .Long(D::kExif, 0xA003, 3000)
      .Ascii(D::kExif, 0xA430, "Jo Owner")
      .Ascii(D::kExif, 0xA431, "BODY123456")
      .Ascii(D::kExif, 0xA435, "LENS654321")
      .Entry(D::kGps, 0x0000, 1, 4, std::string("\2\3\0\0", 4))
      .Ascii(D::kGps, 0x0001, "N")
      .Rationals(D::kGps, 0x0002, {{51, 1}, {30, 1}, {0, 1}})
      .Ascii(D::kInterop, 0x0001, "R98")
      .Thumbnail(std::string("\xFF\xD8\xFF\xD9", 4));
  return b;
}

// Blocks that are malformed somewhere, each named; none may be trusted.
inline std::vector<std::pair<std::string, std::string>> MalformedExifBlocks() {
  using D = ExifDirectory;
  std::vector<std::pair<std::string, std::string>> blocks;
  for (const bool little : {false, true}) {
    ExifBuilder b = CameraExif(little);
    const std::string good = b.Build();
    const std::string order = little ? " (II)" : " (MM)";
    const auto patched = [&](uint32_t at, const std::string& bytes) {
      std::string copy = good;
      copy.replace(at, bytes.size(), bytes);
      return copy;
    };
    const uint32_t size = static_cast<uint32_t>(good.size());
    const uint32_t ifd0 = b.DirectoryAt(D::kIfd0);
    const uint32_t exif = b.DirectoryAt(D::kExif);
    const uint32_t model = b.EntryAt(D::kIfd0, 0x0110);
    const uint32_t gps = b.EntryAt(D::kGps, 0x0002);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"only a header", good.substr(0, 8)},
        {"no byte order", patched(0, "XX")},
        {"not 42", patched(2, b.U16(43))},
        {"IFD0 past the end", patched(4, b.U32(size + 100))},
        {"IFD0 inside the header", patched(4, b.U32(2))},
        {"IFD0 at the very end", patched(4, b.U32(size - 1))},
        {"more entries than there are", patched(ifd0, b.U16(500))},
        {"a value past the end", patched(model + 8, b.U32(size - 4))},
        {"a count past the end", patched(model + 4, b.U32(0x00100000))},
        {"a count whose size overflows 32 bits", patched(gps + 4, b.U32(0x20000001))},
        {"the Exif pointer past the end", patched(b.EntryAt(D::kIfd0, 0x8769) + 8, b.U32(size))},
        {"the Exif pointer back at IFD0", patched(b.EntryAt(D::kIfd0, 0x8769) + 8, b.U32(ifd0))},
        {"the GPS pointer at the Exif directory",
         patched(b.EntryAt(D::kIfd0, 0x8825) + 8, b.U32(exif))},
        {"the interoperability pointer back at its parent",
         patched(b.EntryAt(D::kExif, 0xA005) + 8, b.U32(exif))},
        {"a pointer of text", patched(b.EntryAt(D::kIfd0, 0x8769) + 2, b.U16(2))},
        {"two Exif pointers", patched(b.EntryAt(D::kIfd0, 0x8825), b.U16(0x8769))},
        {"cut in the Exif directory", good.substr(0, exif + 20)},
    };
    for (const auto& [name, bytes] : cases) blocks.emplace_back(name + order, bytes);
  }

  // More entries than any camera writes.
  ExifBuilder many;
  for (uint16_t tag = 0x1000; tag < 0x1000 + 1001; ++tag) many.Short(D::kExif, tag, 1);
  blocks.emplace_back("1001 entries", many.Build());

  // A block within the limit whose entries all point at one large value: written out, each
  // would need its own copy, far beyond what one segment holds.
  ExifBuilder shared;
  for (uint16_t tag = 0x1000; tag < 0x1000 + 40; ++tag) shared.Undefined(D::kExif, tag, "small");
  shared.Undefined(D::kExif, 0x2000, std::string(4000, 'v'));
  std::string bytes = shared.Build();
  const std::string value_at = bytes.substr(shared.EntryAt(D::kExif, 0x2000) + 8, 4);
  for (uint16_t tag = 0x1000; tag < 0x1000 + 40; ++tag) {
    bytes.replace(shared.EntryAt(D::kExif, tag) + 4, 8, shared.U32(4000) + value_at);
  }
  blocks.emplace_back("forty entries sharing one 4000-byte value", bytes);
  return blocks;
}

// What exiftool reads from a file: "Group:Tag" (groups of family 1, values as numbers where
// they are numbers) to the value; the first of two equal names counts.
inline std::map<std::string, std::string> ExifToolTags(const std::string& path) {
  std::map<std::string, std::string> tags;
  const ProgramResult read = RunProgram({"exiftool", "-a", "-G1", "-s", "-n", path});
  for (const std::string& line : Lines(read.out)) {
    const size_t close = line.find(']');
    const size_t colon = line.find(" : ");
    if (line.empty() || line[0] != '[' || close == std::string::npos ||
        colon == std::string::npos) {
      continue;
    }
    std::string name = line.substr(close + 1, colon - close - 1);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    tags.emplace(line.substr(1, close - 1) + ":" + name, line.substr(colon + 3));
  }
  return tags;
}

}  // namespace quill::testing
