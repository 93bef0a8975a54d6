// The keyword vocabularies: the words the console accepts for keyword settings, and the enums of
// their codes that the settings table and the image steps share.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace quill {

// The vocabularies, numbered as the settings table has always numbered them.
enum class Vocabulary : int8_t {
  kDdsLoadAs,
  kRawLoadAs,
  kFrameLoading,
  kToneMapping,
  kCompression,  // the combined list of every format; each format has its own codes
  kColorTable,
  kColorModel,
  kChroma,
  kSaveAs,
  kRotationType,
  kUnit,
  kResizeType,
  kFilter,
  kFrame,
  kWatermark,
  kFontStyle,
  kFontEffect,
  kAlignment,
  kBoundary,
  kPosition,
  kSize,
  kTimestamp,
  kKeepMetadata,
};
inline constexpr int kVocabularyCount = 23;

// The codes of each vocabulary. The underlying type is the width the setting is stored in.
enum class DdsLoadAs : int32_t { kAuto, kBgra, kRgba };
enum class RawLoadAs : int32_t { kAuto, k8, k16, k24, k48Hs, k48 };
enum class FrameLoading : int32_t { kAll, kFirst, kMiddle, kLast, kRandom };
enum class ToneMapping : int32_t { kNone, kLinear, kAl, kDrr, kGd };
// Compression codes per format: BMP and TGA share theirs.
enum class RleCompression : int32_t { kNone, kRle };
enum class ExrCompression : int32_t { kNone, kZip, kPiz, kPxr24, kB44 };
enum class PngCompression : int32_t { kNone, kZlib1, kZlib6, kZlib9 };
enum class TiffCompression : int32_t {
  kNone,
  kCcittFax3,
  kCcittFax4,
  kPackBits,
  kDeflate,
  kAdobeDeflate,
  kLzw,
  kJpeg,
  kLogLuv,
};
enum class ColorTable : int32_t { kAuto, kExact };
enum class ColorModel : int32_t { kRgb, kCmyk, kLab };
enum class Chroma : int32_t { kNone, kLow, kMedium, kHigh };
enum class SaveAs : int32_t { kStandard, kSimple, kOptimized, kProgressive };
enum class RotationType : int8_t { kSimple, kAdvanced };
enum class SizeUnit : int8_t { kPixels, kPercent };
enum class ResizeType : int8_t { kAllImages, kLargeImages };
enum class ResizeFilter : int8_t { kBox, kBilinear, kBspline, kBicubic, kCatmullRom, kLanczos };
enum class FrameKind : int8_t { kNone, kSolid };
enum class WatermarkKind : int8_t { kNone, kText, kImage };
enum class FontStyle : int8_t { kRegular, kBold, kItalic, kBoldItalic };
enum class FontEffect : int8_t { kNone, kUnderline, kStrikethrough };
enum class Alignment : int8_t { kLeft, kCenter, kRight };
enum class Boundary : int8_t { kImage, kFrame };
enum class Position : int8_t {
  kTopLeft,
  kTopCenter,
  kTopRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kBottomLeft,
  kBottomCenter,
  kBottomRight,
};
enum class WatermarkSize : int8_t { kFixed };
enum class FileTimestamp : int8_t { kCurrent, kOriginal, kCustom };
enum class KeepMetadata : int32_t { kAll, kNoPrivate, kProfileOnly };

// One keyword of a vocabulary and its code.
struct Keyword {
  std::string_view word;  // upper case
  int32_t code;

  constexpr Keyword(std::string_view w, int32_t c) : word(w), code(c) {}
  template <typename Code>
  requires std::is_enum_v<Code>
  constexpr Keyword(std::string_view w, Code c)
      : word(w), code(static_cast<int32_t>(static_cast<std::underlying_type_t<Code>>(c))) {}
};

// The words of each code enum, in the order of the vocabulary.
inline constexpr Keyword kDdsLoadAsKeywords[] = {
    {"AUTO", DdsLoadAs::kAuto}, {"BGRA", DdsLoadAs::kBgra}, {"RGBA", DdsLoadAs::kRgba}};
inline constexpr Keyword kRawLoadAsKeywords[] = {
    {"AUTO", RawLoadAs::kAuto}, {"8", RawLoadAs::k8},       {"16", RawLoadAs::k16},
    {"24", RawLoadAs::k24},     {"48HS", RawLoadAs::k48Hs}, {"48", RawLoadAs::k48}};
inline constexpr Keyword kFrameLoadingKeywords[] = {{"ALL", FrameLoading::kAll},
                                                    {"FIRST", FrameLoading::kFirst},
                                                    {"MIDDLE", FrameLoading::kMiddle},
                                                    {"LAST", FrameLoading::kLast},
                                                    {"RANDOM", FrameLoading::kRandom}};
inline constexpr Keyword kToneMappingKeywords[] = {{"NONE", ToneMapping::kNone},
                                                   {"LINEAR", ToneMapping::kLinear},
                                                   {"AL", ToneMapping::kAl},
                                                   {"DRR", ToneMapping::kDrr},
                                                   {"GD", ToneMapping::kGd}};
inline constexpr Keyword kRleCompressionKeywords[] = {{"NONE", RleCompression::kNone},
                                                      {"RLE", RleCompression::kRle}};
inline constexpr Keyword kExrCompressionKeywords[] = {{"NONE", ExrCompression::kNone},
                                                      {"ZIP", ExrCompression::kZip},
                                                      {"PIZ", ExrCompression::kPiz},
                                                      {"PXR24", ExrCompression::kPxr24},
                                                      {"B44", ExrCompression::kB44}};
inline constexpr Keyword kPngCompressionKeywords[] = {{"NONE", PngCompression::kNone},
                                                      {"ZLIB1", PngCompression::kZlib1},
                                                      {"ZLIB6", PngCompression::kZlib6},
                                                      {"ZLIB9", PngCompression::kZlib9}};
inline constexpr Keyword kTiffCompressionKeywords[] = {
    {"NONE", TiffCompression::kNone},
    {"CCITTFAX3", TiffCompression::kCcittFax3},
    {"CCITTFAX4", TiffCompression::kCcittFax4},
    {"PACKBITS", TiffCompression::kPackBits},
    {"DEFLATE", TiffCompression::kDeflate},
    {"ADOBEDEFLATE", TiffCompression::kAdobeDeflate},
    {"LZW", TiffCompression::kLzw},
    {"JPEG", TiffCompression::kJpeg},
    {"LOGLUV", TiffCompression::kLogLuv}};
// Every compression word of every format with its code there, for the console, which takes any
// of them for any format.
inline constexpr Keyword kCompressionKeywords[] = {
    {"NONE", 0},      {"RLE", 1},      {"ZIP", 1},     {"PIZ", 2},          {"PXR24", 3},
    {"B44", 4},       {"ZLIB1", 1},    {"ZLIB6", 2},   {"ZLIB9", 3},        {"CCITTFAX3", 1},
    {"CCITTFAX4", 2}, {"PACKBITS", 3}, {"DEFLATE", 4}, {"ADOBEDEFLATE", 5}, {"LZW", 6},
    {"JPEG", 7},      {"LOGLUV", 8}};
inline constexpr Keyword kColorTableKeywords[] = {{"AUTO", ColorTable::kAuto},
                                                  {"EXACT", ColorTable::kExact}};
inline constexpr Keyword kColorModelKeywords[] = {
    {"RGB", ColorModel::kRgb}, {"CMYK", ColorModel::kCmyk}, {"LAB", ColorModel::kLab}};
inline constexpr Keyword kChromaKeywords[] = {{"NONE", Chroma::kNone},
                                              {"LOW", Chroma::kLow},
                                              {"MEDIUM", Chroma::kMedium},
                                              {"HIGH", Chroma::kHigh}};
inline constexpr Keyword kSaveAsKeywords[] = {{"STANDARD", SaveAs::kStandard},
                                              {"SIMPLE", SaveAs::kSimple},
                                              {"OPTIMIZED", SaveAs::kOptimized},
                                              {"PROGRESSIVE", SaveAs::kProgressive}};
inline constexpr Keyword kRotationTypeKeywords[] = {{"SIMPLE", RotationType::kSimple},
                                                    {"ADVANCED", RotationType::kAdvanced}};
inline constexpr Keyword kUnitKeywords[] = {{"PIXELS", SizeUnit::kPixels},
                                            {"PERCENT", SizeUnit::kPercent}};
inline constexpr Keyword kResizeTypeKeywords[] = {{"ALLIMAGES", ResizeType::kAllImages},
                                                  {"LARGEIMAGES", ResizeType::kLargeImages}};
inline constexpr Keyword kFilterKeywords[] = {{"BOX", ResizeFilter::kBox},
                                              {"BILINEAR", ResizeFilter::kBilinear},
                                              {"BSPLINE", ResizeFilter::kBspline},
                                              {"BICUBIC", ResizeFilter::kBicubic},
                                              {"CATMULLROM", ResizeFilter::kCatmullRom},
                                              {"LANCZOS", ResizeFilter::kLanczos}};
inline constexpr Keyword kFrameKeywords[] = {{"NONE", FrameKind::kNone},
                                             {"SOLID", FrameKind::kSolid}};
inline constexpr Keyword kWatermarkKeywords[] = {{"NONE", WatermarkKind::kNone},
                                                 {"TEXT", WatermarkKind::kText},
                                                 {"IMAGE", WatermarkKind::kImage}};
inline constexpr Keyword kFontStyleKeywords[] = {{"REGULAR", FontStyle::kRegular},
                                                 {"BOLD", FontStyle::kBold},
                                                 {"ITALIC", FontStyle::kItalic},
                                                 {"BOLDITALIC", FontStyle::kBoldItalic}};
inline constexpr Keyword kFontEffectKeywords[] = {{"NONE", FontEffect::kNone},
                                                  {"UNDERLINE", FontEffect::kUnderline},
                                                  {"STRIKETHROUGHT", FontEffect::kStrikethrough}};
inline constexpr Keyword kAlignmentKeywords[] = {
    {"LEFT", Alignment::kLeft}, {"CENTER", Alignment::kCenter}, {"RIGHT", Alignment::kRight}};
inline constexpr Keyword kBoundaryKeywords[] = {{"IMAGE", Boundary::kImage},
                                                {"FRAME", Boundary::kFrame}};
inline constexpr Keyword kPositionKeywords[] = {
    {"TOPLEFT", Position::kTopLeft},           {"TOPCENTER", Position::kTopCenter},
    {"TOPRIGHT", Position::kTopRight},         {"MIDDLELEFT", Position::kMiddleLeft},
    {"MIDDLECENTER", Position::kMiddleCenter}, {"MIDDLERIGHT", Position::kMiddleRight},
    {"BOTTOMLEFT", Position::kBottomLeft},     {"BOTTOMCENTER", Position::kBottomCenter},
    {"BOTTOMRIGHT", Position::kBottomRight}};
inline constexpr Keyword kSizeKeywords[] = {{"FIXED", WatermarkSize::kFixed}};
inline constexpr Keyword kTimestampKeywords[] = {{"CURRENT", FileTimestamp::kCurrent},
                                                 {"ORIGINAL", FileTimestamp::kOriginal},
                                                 {"CUSTOM", FileTimestamp::kCustom}};
// NOPRIVATE keeps all but the location, serial numbers and owner; PROFILEONLY only the colour
// profile.
inline constexpr Keyword kKeepMetadataKeywords[] = {{"ALL", KeepMetadata::kAll},
                                                    {"NOPRIVATE", KeepMetadata::kNoPrivate},
                                                    {"PROFILEONLY", KeepMetadata::kProfileOnly}};

// The vocabulary of each code enum and the words of its codes.
template <typename Code>
struct VocabularyOf;
#define QUILL_VOCABULARY_OF(Code, vocabulary, words)            \
  template <>                                                   \
  struct VocabularyOf<Code> {                                   \
    static constexpr Vocabulary value = Vocabulary::vocabulary; \
    static constexpr std::span<const Keyword> keywords = words; \
  }
QUILL_VOCABULARY_OF(DdsLoadAs, kDdsLoadAs, kDdsLoadAsKeywords);
QUILL_VOCABULARY_OF(RawLoadAs, kRawLoadAs, kRawLoadAsKeywords);
QUILL_VOCABULARY_OF(FrameLoading, kFrameLoading, kFrameLoadingKeywords);
QUILL_VOCABULARY_OF(ToneMapping, kToneMapping, kToneMappingKeywords);
QUILL_VOCABULARY_OF(RleCompression, kCompression, kRleCompressionKeywords);
QUILL_VOCABULARY_OF(ExrCompression, kCompression, kExrCompressionKeywords);
QUILL_VOCABULARY_OF(PngCompression, kCompression, kPngCompressionKeywords);
QUILL_VOCABULARY_OF(TiffCompression, kCompression, kTiffCompressionKeywords);
QUILL_VOCABULARY_OF(ColorTable, kColorTable, kColorTableKeywords);
QUILL_VOCABULARY_OF(ColorModel, kColorModel, kColorModelKeywords);
QUILL_VOCABULARY_OF(Chroma, kChroma, kChromaKeywords);
QUILL_VOCABULARY_OF(SaveAs, kSaveAs, kSaveAsKeywords);
QUILL_VOCABULARY_OF(RotationType, kRotationType, kRotationTypeKeywords);
QUILL_VOCABULARY_OF(SizeUnit, kUnit, kUnitKeywords);
QUILL_VOCABULARY_OF(ResizeType, kResizeType, kResizeTypeKeywords);
QUILL_VOCABULARY_OF(ResizeFilter, kFilter, kFilterKeywords);
QUILL_VOCABULARY_OF(FrameKind, kFrame, kFrameKeywords);
QUILL_VOCABULARY_OF(WatermarkKind, kWatermark, kWatermarkKeywords);
QUILL_VOCABULARY_OF(FontStyle, kFontStyle, kFontStyleKeywords);
QUILL_VOCABULARY_OF(FontEffect, kFontEffect, kFontEffectKeywords);
QUILL_VOCABULARY_OF(Alignment, kAlignment, kAlignmentKeywords);
QUILL_VOCABULARY_OF(Boundary, kBoundary, kBoundaryKeywords);
QUILL_VOCABULARY_OF(Position, kPosition, kPositionKeywords);
QUILL_VOCABULARY_OF(WatermarkSize, kSize, kSizeKeywords);
QUILL_VOCABULARY_OF(FileTimestamp, kTimestamp, kTimestampKeywords);
QUILL_VOCABULARY_OF(KeepMetadata, kKeepMetadata, kKeepMetadataKeywords);
#undef QUILL_VOCABULARY_OF

// A code enum of a vocabulary.
template <typename Code>
concept KeywordCode = requires {
  VocabularyOf<Code>::value;
};

// The number a code is stored and written as.
template <KeywordCode Code>
constexpr int32_t CodeNumber(Code code) {
  return static_cast<int32_t>(static_cast<std::underlying_type_t<Code>>(code));
}

// The keywords of a vocabulary in order; for kCompression the combined list of every format.
std::span<const Keyword> VocabularyKeywords(Vocabulary vocabulary);

// The compression keywords of one format ("bmp", "tga", "exr", "png", "tiff", any case); empty
// for a format without compression settings.
std::span<const Keyword> CompressionKeywords(std::string_view format);

// The code of the first keyword equal to the upper-cased text, 0 when none is.
int32_t KeywordToCode(Vocabulary vocabulary, std::string_view text);

// The keyword of a code; kCompression looks in the list of `format`. Empty for an unknown code.
std::string CodeToKeyword(Vocabulary vocabulary, int32_t code, std::string_view format = {});

}  // namespace quill
