// PNG streams built chunk by chunk for the tests of the PNG check and of loading.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

#include "engine/image_library.h"
#include "engine/save_image.h"
#include "engine/test_images.h"

namespace quill::testing {

inline std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// One chunk with its length and check sum.
inline std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return BigEndian(static_cast<uint32_t>(data.size())) + body +
         BigEndian(static_cast<uint32_t>(crc));
}

inline std::string Deflated(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
  out.resize(size);
  return out;
}

// A real 16 x 16 PNG with `extra` chunks placed right after its header.
inline std::string PngWith(const std::string& extra = "") {
  InitialiseImageLibrary();
  const std::string png(EncodeImage(MakeTestImage(TestKind::kRgb24, 16, 16), FIF_PNG, 0).bytes());
  return png.substr(0, 33) + extra + png.substr(33);
}

// A file that is no more than a header claiming `width` x `height` pixels, one tiny data chunk
// and the end.
inline std::string Claiming(uint32_t width, uint32_t height) {
  const std::string header =
      BigEndian(width) + BigEndian(height) + std::string("\x08\x02\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", Deflated("")) +
         Chunk("IEND", "");
}

inline constexpr uint64_t kMemory = uint64_t{16} << 30;

}  // namespace quill::testing
