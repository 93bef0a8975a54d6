// A PNG stream checked before the library decodes it: its chunk structure is walked without
// inflating any image data, the declared size is held against the limits, and ancillary chunks
// that are too many or too large are marked to be left out of the stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/limits.h"

namespace quill {

// Bytes read at offsets: a file, or bytes in memory.
// The 32-bit number that PNG stores most significant byte first at `bytes`.
inline uint32_t PngNumber(const unsigned char* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 |
         uint32_t{bytes[3]};
}
inline uint32_t PngNumber(const char* bytes) {
  return PngNumber(reinterpret_cast<const unsigned char*>(bytes));
}

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Reads `count` bytes at `offset`; false when they are not all there.
  virtual bool ReadAt(uint64_t offset, char* out, size_t count) const = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  uint64_t size() const override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, char* out, size_t count) const override;

 private:
  std::string_view bytes_;
};

// What a PNG says about its picture beyond the pixels, which the image library leaves out (the
// Exif block) or does not keep in order (its texts).
struct PngMetadata {
  // The eXIf chunk's TIFF structure as the file has it, unchecked; empty when there is none or
  // it is larger than the limit.
  std::string exif;
  // The keywords of the text chunks that are kept, in file order.
  std::vector<std::string> text_keywords;
};

// What decides the library's gamma correction of a 16-bit PNG: its colour type (grey, grey with
// alpha, RGB or RGBA) and its gAMA and sBIT chunks, each whole as the file has it (length, type,
// data and check sum); `significant_bits` is empty when the file has no sBIT chunk.
struct WideGamma {
  int colour_type = 0;
  std::string gamma;
  std::string significant_bits;
};

struct PngCheck {
  // None when the stream may be decoded; otherwise why it is refused.
  Refusal refusal;
  uint32_t width = 0;
  uint32_t height = 0;
  // Whole chunks to leave out of the stream, as [first byte, end) in ascending order.
  std::vector<std::pair<uint64_t, uint64_t>> dropped;
  // The embedded colour profile (iCCP) inflated, when the stream has a whole, plausible one
  // within the limits and no sRGB chunk; empty otherwise (the image is sRGB).
  std::string colour_profile;
  PngMetadata metadata;
  // A 16-bit grey or colour image whose only gamma information is one gAMA chunk (and at most
  // one sBIT chunk) ahead of the palette and the image data, with no transparency chunk and
  // nothing dropped: the library's correction of it can be made from a shared table.
  std::optional<WideGamma> wide_gamma;
  // Whether a kept text chunk follows the image data: a reader that stops at the image data
  // (a header-only load) does not see it.
  bool text_after_image_data = false;
};

// Checks the PNG file in `source` on a machine with `physical_memory` bytes (0 when unknown: no
// memory limit). Only the chunk headers and the text, profile and Exif chunks are read. A stream
// that is no PNG at all is passed on as it is, for the decoder to refuse; one cut short ends before
// the chunk that claims more than is there.
PngCheck CheckPng(const ByteSource& source, uint64_t physical_memory);
PngCheck CheckPng(std::string_view bytes, uint64_t physical_memory);

// `bytes` without the chunks that the check drops.
std::string KeptStream(std::string_view bytes, const PngCheck& check);

// The memory a conversion of a `width` x `height` PNG of this bit depth and colour type may
// need at its peak, in bytes.
uint64_t EstimatedPeakMemory(uint32_t width, uint32_t height, int bit_depth, int colour_type);

}  // namespace quill
