// The save-flag rules as one table.
#include "engine/save_flags.h"

#include <FreeImage.h>

#include <array>
#include <span>

namespace quill {
namespace {

// One contribution to a format's flags, from one setting of the format (its row in the settings
// table names the format). With `flags` empty the setting's value itself is added; otherwise the
// code picks one entry of `flags` (codes outside the list add nothing).
struct FlagRule {
  const SettingInfo& (*row)();
  std::span<const int32_t> flags;
};

// A flag that a format is always saved with.
struct FixedFlag {
  std::string_view extension;
  int32_t flag;
};

constexpr int32_t kBmpCompression[] = {0, BMP_SAVE_RLE};
constexpr int32_t kExrCompression[] = {EXR_NONE, EXR_ZIP, EXR_PIZ, EXR_PXR24, EXR_B44};
constexpr int32_t kJpgChroma[] = {JPEG_SUBSAMPLING_444, JPEG_SUBSAMPLING_422, JPEG_SUBSAMPLING_420,
                                  JPEG_SUBSAMPLING_411};
constexpr int32_t kJpgSaveAs[] = {0, JPEG_BASELINE, JPEG_OPTIMIZE, JPEG_PROGRESSIVE};
constexpr int32_t kPngCompression[] = {PNG_Z_NO_COMPRESSION, PNG_Z_BEST_SPEED,
                                       PNG_Z_DEFAULT_COMPRESSION, PNG_Z_BEST_COMPRESSION};
constexpr int32_t kPngInterlaced[] = {0, PNG_INTERLACED};
constexpr int32_t kTgaCompression[] = {0, TARGA_SAVE_RLE};
constexpr int32_t kTiffCompression[] = {TIFF_NONE,     TIFF_CCITTFAX3, TIFF_CCITTFAX4,
                                        TIFF_PACKBITS, TIFF_DEFLATE,   TIFF_ADOBE_DEFLATE,
                                        TIFF_LZW,      TIFF_JPEG,      TIFF_LOGLUV};
// RGB and LAB add nothing; CMYK asks for separated colour.
constexpr int32_t kTiffColorModel[] = {0, TIFF_CMYK, 0};

using S = Settings;
constexpr FlagRule kFlagRules[] = {
    {&SettingRow<&S::bmp_compression>, kBmpCompression},
    {&SettingRow<&S::exr_compression>, kExrCompression},
    {&SettingRow<&S::jpg_quality>, {}},
    {&SettingRow<&S::jpg_chroma>, kJpgChroma},
    {&SettingRow<&S::jpg_save_as>, kJpgSaveAs},
    {&SettingRow<&S::png_compression>, kPngCompression},
    {&SettingRow<&S::png_interlaced>, kPngInterlaced},
    {&SettingRow<&S::tga_compression>, kTgaCompression},
    {&SettingRow<&S::tiff_compression>, kTiffCompression},
    {&SettingRow<&S::tiff_color_model>, kTiffColorModel},
};

constexpr FixedFlag kFixedFlags[] = {{"jxr", JXR_LOSSLESS}, {"webp", WEBP_LOSSLESS}};

}  // namespace

int32_t SaveFlags(std::string_view extension, const Settings& settings) {
  int32_t flags = 0;
  for (const FlagRule& rule : kFlagRules) {
    const SettingInfo& row = rule.row();
    if (row.format != extension) continue;
    const int64_t value = GetNumber(settings, row);
    if (rule.flags.empty()) {
      flags |= static_cast<int32_t>(value);
    } else if (value >= 0 && value < static_cast<int64_t>(rule.flags.size())) {
      flags |= rule.flags[static_cast<size_t>(value)];
    }
  }
  for (const FixedFlag& fixed : kFixedFlags) {
    if (fixed.extension == extension) flags |= fixed.flag;
  }
  return flags;
}

}  // namespace quill
