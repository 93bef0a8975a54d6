// The library's 16-bit gamma tables, made once per process from a probe image.
#include "engine/png_gamma.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace quill {
namespace {

// More distinct sets of chunks than this in one process are read by the library as they come;
// real batches have a handful, and each table takes 128 KiB.
constexpr size_t kMaxTables = 64;

constexpr int kProbeSide = 256;  // 256 x 256 pixels: every 16-bit value once

// Samples per pixel of a 16-bit PNG colour type; 0 for a type without 16-bit samples here.
int SamplesPerPixel(int colour_type) {
  switch (colour_type) {
    case 0:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 0;
  }
}

void AppendBigEndian(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

void AppendChunk(std::string& out, const char* type, const std::string& data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t type_at = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + type_at);
  AppendBigEndian(out,
                  static_cast<uint32_t>(crc32(0, checked, static_cast<uInt>(4 + data.size()))));
}

// The significant bits the library takes from the file's sBIT chunk for its gamma table: the
// most of the colour channels (of grey for grey images; alpha does not count); 0 when there is
// no chunk, or one that the library ignores: a wrong check sum, a length that does not fit the
// colour type, or 0 or more than 16 bits for a channel.
int TableSignificantBits(const WideGamma& key) {
  const std::string& chunk = key.significant_bits;
  const int channels = SamplesPerPixel(key.colour_type);
  if (channels == 0 || chunk.size() != 12 + static_cast<size_t>(channels) ||
      PngNumber(chunk.data()) != static_cast<uint32_t>(channels)) {
    return 0;
  }
  const auto* checked = reinterpret_cast<const Bytef*>(chunk.data() + 4);
  if (crc32(0, checked, static_cast<uInt>(4 + channels)) !=
      PngNumber(chunk.data() + 8 + channels)) {
    return 0;
  }
  const int colours = (key.colour_type & 2) != 0 ? 3 : 1;
  int bits = 0;
  for (int channel = 0; channel < channels; ++channel) {
    const int significant = static_cast<unsigned char>(chunk[8 + static_cast<size_t>(channel)]);
    if (significant == 0 || significant > 16) return 0;
    if (channel < colours) bits = std::max(bits, significant);
  }
  return bits;
}

std::mutex tables_lock;
std::map<std::string, std::shared_ptr<const GammaTable>>& Tables() {
  static std::map<std::string, std::shared_ptr<const GammaTable>> tables;
  return tables;
}

// The table of a gamma chunk and a number of significant bits, read from a grey probe: the
// library corrects every colour channel of every colour type through the same table.
std::shared_ptr<const GammaTable> ReadProbe(const std::string& gamma, int significant_bits) {
  WideGamma grey{0, gamma, {}};
  // All 16 bits significant builds the same table as no sBIT chunk.
  if (significant_bits > 0 && significant_bits < 16) {
    AppendChunk(grey.significant_bits, "sBIT", std::string(1, static_cast<char>(significant_bits)));
  }
  std::string png = GammaProbePng(grey);
  if (png.empty()) return nullptr;
  FIMEMORY* memory =
      FreeImage_OpenMemory(reinterpret_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()));
  if (memory == nullptr) return nullptr;
  const Image probe(FreeImage_LoadFromMemory(FIF_PNG, memory, PNG_DEFAULT));
  FreeImage_CloseMemory(memory);
  // The first sample of each pixel is the colour (grey or red) the probe gave that pixel's
  // value; grey with alpha is read as RGBA.
  int step = 0;
  switch (probe.type()) {
    case FIT_UINT16:
      step = 1;
      break;
    case FIT_RGB16:
      step = 3;
      break;
    case FIT_RGBA16:
      step = 4;
      break;
    default:
      return nullptr;
  }
  if (probe.width() != kProbeSide || probe.height() != kProbeSide) return nullptr;
  auto table = std::make_shared<GammaTable>(65536);
  for (int row = 0; row < kProbeSide; ++row) {
    // The library keeps rows bottom up: the file's row `row` is its scan line 255 - row.
    const auto* samples =
        reinterpret_cast<const uint16_t*>(FreeImage_GetScanLine(probe.get(), kProbeSide - 1 - row));
    for (int column = 0; column < kProbeSide; ++column) {
      (*table)[static_cast<size_t>(row * kProbeSide + column)] = samples[column * step];
    }
  }
  return table;
}

template <int kStep, int kColours>
void MapSamples(const Image& image, const GammaTable& table) {
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    auto* samples = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(image.get(), y));
    for (int x = 0; x < width; ++x, samples += kStep) {
      for (int c = 0; c < kColours; ++c) samples[c] = table[samples[c]];
    }
  }
}

}  // namespace

std::string GammaProbePng(const WideGamma& key) {
  const int samples = SamplesPerPixel(key.colour_type);
  if (samples == 0) return {};
  const bool alpha = key.colour_type == 4 || key.colour_type == 6;
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, kProbeSide);
  AppendBigEndian(header, kProbeSide);
  header += {16, static_cast<char>(key.colour_type), 0, 0, 0};
  AppendChunk(png, "IHDR", header);
  // The file's own chunks, whole, so that the library judges them as it judged the file's.
  png += key.significant_bits;
  png += key.gamma;
  // Each row is its filter byte (none) and its samples, two bytes each, most significant first.
  const size_t row_bytes = 1 + static_cast<size_t>(kProbeSide) * samples * 2;
  std::string rows(row_bytes * kProbeSide, '\0');
  for (int row = 0; row < kProbeSide; ++row) {
    char* out = rows.data() + row * row_bytes + 1;
    for (int column = 0; column < kProbeSide; ++column) {
      for (int s = 0; s < samples; ++s) {
        const bool is_alpha = alpha && s == samples - 1;
        *out++ = static_cast<char>(is_alpha ? 0xFF : row);
        *out++ = static_cast<char>(is_alpha ? 0xFF : column);
      }
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                Z_NO_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(packed_size);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

std::shared_ptr<const GammaTable> LibraryGammaTable(const WideGamma& key) {
  const int significant_bits = TableSignificantBits(key);
  std::string name(1, static_cast<char>(significant_bits));
  name += key.gamma;
  {
    const std::lock_guard<std::mutex> guard(tables_lock);
    const auto found = Tables().find(name);
    if (found != Tables().end()) return found->second;
    if (Tables().size() >= kMaxTables) return nullptr;
  }
  // Made outside the lock: two workers that need the same new table both make it, and the
  // first one kept is the one used from then on; both are the same.
  std::shared_ptr<const GammaTable> table = ReadProbe(key.gamma, significant_bits);
  if (!table) return nullptr;
  const std::lock_guard<std::mutex> guard(tables_lock);
  return Tables().emplace(std::move(name), std::move(table)).first->second;
}

bool ApplyGammaTable(const Image& image, const GammaTable& table) {
  if (table.size() != 65536) return false;
  switch (image.type()) {
    case FIT_UINT16:
      MapSamples<1, 1>(image, table);
      return true;
    case FIT_RGB16:
      MapSamples<3, 3>(image, table);
      return true;
    case FIT_RGBA16:
      MapSamples<4, 3>(image, table);
      return true;
    default:
      return false;
  }
}

}  // namespace quill
