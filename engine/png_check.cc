// Walking a PNG's chunks. Nothing here allocates more than the file itself: image data is never
// inflated, and compressed text is inflated into a small buffer only to count it.
#include "engine/png_check.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/limits.h"

namespace quill {
namespace {

constexpr unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Inflates `length` bytes of `source` from `offset` on into a small buffer, counting what comes
// out, no further than `limit` + 1.
int64_t InflatedSize(const ByteSource& source, uint64_t offset, uint64_t length, int64_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return limit + 1;
  char input[16384];
  unsigned char scratch[16384];
  int64_t total = 0;
  int status = Z_OK;
  while (status == Z_OK && total <= limit) {
    if (stream.avail_in == 0) {
      if (length == 0) break;
      const size_t take = static_cast<size_t>(std::min<uint64_t>(length, sizeof input));
      if (!source.ReadAt(offset, input, take)) break;
      offset += take;
      length -= take;
      stream.next_in = reinterpret_cast<Bytef*>(input);
      stream.avail_in = static_cast<uInt>(take);
    }
    stream.next_out = scratch;
    stream.avail_out = sizeof scratch;
    status = inflate(&stream, Z_NO_FLUSH);
    total += static_cast<int64_t>(sizeof scratch - stream.avail_out);
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && length > 0) status = Z_OK;
  }
  inflateEnd(&stream);
  return total;
}

// Inflates `length` bytes of `source` from `offset` on: the whole output, when the compressed
// stream ends within them and gives at most `limit` bytes; empty otherwise.
std::string InflateWhole(const ByteSource& source, uint64_t offset, uint64_t length,
                         int64_t limit) {
  std::string compressed(static_cast<size_t>(length), '\0');
  if (!source.ReadAt(offset, compressed.data(), compressed.size())) return {};
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  int status = Z_OK;
  unsigned char scratch[16384];
  while (status == Z_OK && static_cast<int64_t>(out.size()) <= limit) {
    stream.next_out = scratch;
    stream.avail_out = sizeof scratch;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(reinterpret_cast<const char*>(scratch), sizeof scratch - stream.avail_out);
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END || static_cast<int64_t>(out.size()) > limit) return {};
  return out;
}

// Whether `profile` looks like an ICC profile: a header of 128 bytes and a tag count, the size it
// declares equal to its own, and the signature "acsp".
bool PlausibleProfile(std::string_view profile) {
  return profile.size() >= 132 && PngNumber(profile.data()) == profile.size() &&
         profile.substr(36, 4) == "acsp";
}

// Reads up to `most` bytes of a chunk's data, for the keyword and flags at its start.
std::string Head(const ByteSource& source, uint64_t offset, uint64_t length, size_t most) {
  std::string head(static_cast<size_t>(std::min<uint64_t>(length, most)), '\0');
  if (!source.ReadAt(offset, head.data(), head.size())) head.clear();
  return head;
}

// The text a text chunk carries once inflated, counted up to `limit` + 1.
int64_t TextSize(const ByteSource& source, std::string_view type, uint64_t offset, uint64_t length,
                 int64_t limit) {
  const auto whole = static_cast<int64_t>(length);
  if (type == "tEXt") return whole;
  // A keyword is at most 79 bytes; the language tag and translated keyword of iTXt are short
  // too, so the head holds everything before the text in any well-formed chunk.
  const std::string head = Head(source, offset, length, 1024);
  const size_t keyword_end = head.find('\0');
  if (keyword_end == std::string::npos) return whole;
  if (type == "zTXt") {
    // keyword, NUL, the method byte, then the compressed text
    if (keyword_end + 2 > length) return whole;
    return InflatedSize(source, offset + keyword_end + 2, length - keyword_end - 2, limit);
  }
  // iTXt: keyword, NUL, the compression flag and method, language tag, NUL, translated
  // keyword, NUL, then the text
  if (keyword_end + 3 > head.size()) return whole;
  const bool compressed = head[keyword_end + 1] != 0;
  const size_t language_end = head.find('\0', keyword_end + 3);
  if (language_end == std::string::npos) return whole;
  const size_t translated_end = head.find('\0', language_end + 1);
  if (translated_end == std::string::npos) return whole;
  const uint64_t text = translated_end + 1;
  return compressed ? InflatedSize(source, offset + text, length - text, limit)
                    : static_cast<int64_t>(length - text);
}

}  // namespace

uint64_t EstimatedPeakMemory(uint32_t width, uint32_t height, int bit_depth, int colour_type) {
  // Bytes per pixel as the library holds the decoded image.
  uint64_t decoded = 1;
  const bool deep = bit_depth == 16;
  switch (colour_type) {
    case 0:
      decoded = deep ? 2 : 1;
      break;  // grey
    case 2:
      decoded = deep ? 6 : 3;
      break;  // RGB
    case 3:
      decoded = 1;
      break;  // palette
    case 4:   // grey with alpha, widened to RGBA
    case 6:
      decoded = deep ? 8 : 4;
      break;  // RGBA
    default:
      decoded = 8;
      break;
  }
  // The decoded image, the widest image a step makes from it (32 bits a pixel) while the first
  // still lives, and the encoded output.
  const uint64_t pixels = uint64_t{width} * height;
  return pixels * (decoded + 4 + 3);
}

bool MemorySource::ReadAt(uint64_t offset, char* out, size_t count) const {
  if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
  std::memcpy(out, bytes_.data() + offset, count);
  return true;
}

PngCheck CheckPng(const ByteSource& source, uint64_t physical_memory) {
  PngCheck check;
  char header[33];
  const bool png = source.ReadAt(0, header, sizeof header) &&
                   std::memcmp(header, kSignature, 8) == 0 && PngNumber(header + 8) == 13 &&
                   std::memcmp(header + 12, "IHDR", 4) == 0;
  if (!png) return check;
  check.width = PngNumber(header + 16);
  check.height = PngNumber(header + 20);
  const int bit_depth = static_cast<unsigned char>(header[24]);
  const int colour_type = static_cast<unsigned char>(header[25]);
  check.refusal.width = check.width;
  check.refusal.height = check.height;
  if (check.width == 0 || check.height == 0) {
    check.refusal.reason = RefusalReason::kNoPixels;
    return check;
  }
  if (!WithinImageLimits(check.width, check.height)) {
    check.refusal.reason = RefusalReason::kBeyondLimits;
    return check;
  }
  const uint64_t needed = EstimatedPeakMemory(check.width, check.height, bit_depth, colour_type);
  if (physical_memory != 0 &&
      static_cast<double>(needed) >
          kImageLimits.max_memory_share * static_cast<double>(physical_memory)) {
    check.refusal.reason = RefusalReason::kBeyondMemory;
    check.refusal.needed_bytes = needed;
    return check;
  }

  // The chunks: each is a length, a type, the data and a check sum.
  int text_chunks = 0;
  int64_t text_bytes = 0;
  bool srgb = false;
  // The chunks that decide the library's gamma correction of a 16-bit image (see wide_gamma).
  int gamma_chunks = 0;
  int bits_chunks = 0;
  bool late_gamma = false;    // a gAMA or sBIT chunk after the palette or the image data
  bool other_colour = false;  // iCCP, sRGB or tRNS
  bool palette_or_data = false;
  WideGamma wide{colour_type, {}, {}};
  bool image_data_seen = false;
  const uint64_t size = source.size();
  uint64_t at = 8;
  char chunk[8];
  while (at + 12 <= size && source.ReadAt(at, chunk, sizeof chunk)) {
    const uint32_t length = PngNumber(chunk);
    if (length > 0x7FFFFFFFu || at + 12 + length > size) {
      // A chunk that claims more than the file holds: the stream ends before it. The decoder
      // would otherwise allocate what the length claims (gigabytes) before finding the end.
      check.dropped.emplace_back(at, size);
      break;
    }
    const std::string_view type(chunk + 4, 4);
    const uint64_t data = at + 8;
    const uint64_t end = at + 12 + length;
    bool drop = false;
    if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
      const int64_t budget = kImageLimits.max_text_bytes - text_bytes;
      const int64_t text = TextSize(source, type, data, length, budget);
      if (text_chunks >= kImageLimits.max_text_chunks || text > budget) {
        drop = true;
      } else {
        ++text_chunks;
        text_bytes += text;
        const std::string head = Head(source, data, length, 80);
        check.metadata.text_keywords.push_back(head.substr(0, head.find('\0')));
        if (image_data_seen) check.text_after_image_data = true;
      }
    } else if (type == "iCCP") {
      const std::string head = Head(source, data, length, 81);
      const size_t name_end = head.find('\0');
      const int64_t profile = name_end != std::string::npos && name_end + 2 <= length
                                  ? InflatedSize(source, data + name_end + 2, length - name_end - 2,
                                                 kImageLimits.max_icc_bytes)
                                  : static_cast<int64_t>(length);
      drop = profile > kImageLimits.max_icc_bytes;
      // Compression method 0, deflate, is the only one there is.
      // Deflate never makes data much larger, so a compressed profile far beyond the limit
      // cannot inflate to one within it; it is not read into memory at all.
      if (!drop && name_end != std::string::npos && name_end + 2 <= length &&
          length <= static_cast<uint64_t>(kImageLimits.max_icc_bytes) + (64 << 10) &&
          head.size() > name_end + 1 && head[name_end + 1] == 0 && check.colour_profile.empty()) {
        std::string inflated = InflateWhole(source, data + name_end + 2, length - name_end - 2,
                                            kImageLimits.max_icc_bytes);
        if (PlausibleProfile(inflated)) check.colour_profile = std::move(inflated);
      }
    } else if (type == "sRGB") {
      srgb = true;
    } else if ((type == "gAMA" || type == "sBIT") && bit_depth == 16) {
      late_gamma = late_gamma || palette_or_data;
      std::string& whole = type == "gAMA" ? wide.gamma : wide.significant_bits;
      ++(type == "gAMA" ? gamma_chunks : bits_chunks);
      if (length <= 8) {
        whole.resize(12 + length);
        if (!source.ReadAt(at, whole.data(), whole.size())) late_gamma = true;
      } else {
        late_gamma = true;  // no valid chunk of either type is this long
      }
    } else if (type == "eXIf") {
      // Some writers put it after the image data; it counts wherever it stands before the end.
      // There is only one; a larger one than any output could carry is not read.
      if (check.metadata.exif.empty() && length <= kImageLimits.max_exif_bytes) {
        check.metadata.exif.resize(length);
        if (!source.ReadAt(data, check.metadata.exif.data(), length)) check.metadata.exif.clear();
      }
    }
    if (type == "PLTE" || type == "IDAT") palette_or_data = true;
    if (type == "iCCP" || type == "sRGB" || type == "tRNS") other_colour = true;
    if (type == "IDAT") image_data_seen = true;
    if (drop) check.dropped.emplace_back(at, end);
    at = end;
    if (type == "IEND") break;
  }
  // An sRGB chunk says the samples are sRGB, whatever profile stands beside it.
  if (srgb) check.colour_profile.clear();
  if (bit_depth == 16 && colour_type != 3 && gamma_chunks == 1 && bits_chunks <= 1 && !late_gamma &&
      !other_colour && check.dropped.empty()) {
    check.wide_gamma = std::move(wide);
  }
  return check;
}

PngCheck CheckPng(std::string_view bytes, uint64_t physical_memory) {
  return CheckPng(MemorySource(bytes), physical_memory);
}

std::string KeptStream(std::string_view bytes, const PngCheck& check) {
  std::string kept;
  uint64_t from = 0;
  for (const auto& [first, end] : check.dropped) {
    kept.append(bytes.substr(from, first - from));
    from = end;
  }
  kept.append(bytes.substr(std::min<uint64_t>(from, bytes.size())));
  return kept;
}

}  // namespace quill
