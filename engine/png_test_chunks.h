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

// A real PNG (16 x 16 unless told) with `extra` chunks placed right after its header.
inline std::string PngWith(const std::string& extra = "", int width = 16, int height = 16) {
  InitialiseImageLibrary();
  const std::string png(
      EncodeImage(MakeTestImage(TestKind::kRgb24, width, height), FIF_PNG, 0).bytes());
  return png.substr(0, 33) + extra + png.substr(33);
}

// A real 16 x 16 PNG with `extra` chunks placed after its image data, just before its end.
inline std::string PngEndingWith(const std::string& extra) {
  const std::string png = PngWith();
  return png.substr(0, png.size() - 12) + extra + png.substr(png.size() - 12);
}

// A file that is no more than a header claiming `width` x `height` pixels, one tiny data chunk
// and the end.
inline std::string Claiming(uint32_t width, uint32_t height) {
  const std::string header =
      BigEndian(width) + BigEndian(height) + std::string("\x08\x02\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", Deflated("")) +
         Chunk("IEND", "");
}

// The bytes of a plausible ICC profile of `size` bytes (at least 132) in the colour space
// `space` ("RGB " or "GRAY"): the header's size, space and signature, the rest a pattern.
inline std::string FakeProfile(const std::string& space, uint32_t size = 400) {
  std::string profile(size, '\0');
  for (uint32_t i = 128; i < size; ++i) profile[i] = static_cast<char>(i * 7);
  profile.replace(0, 4, BigEndian(size));
  profile.replace(16, 4, space);
  profile.replace(36, 4, "acsp");
  return profile;
}

// An iCCP chunk holding `profile` under the name "icc".
inline std::string ProfileChunk(const std::string& profile) {
  return Chunk("iCCP", "icc" + std::string(2, '\0') + Deflated(profile));
}

inline constexpr uint64_t kMemory = uint64_t{16} << 30;

}  // namespace quill::testing
