// The save flags of every output format, against the numbers the library documents.
#include "engine/save_flags.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quill {
namespace {

// One expectation: SaveFlags called with `extension` on settings changed by `set` must return
// exactly `flags`, which the cases write as library numbers rather than through the flag tables.
struct FlagCase {
  const char* extension;
  std::function<void(Settings&)> set;
  int32_t flags;
};

// Lets gtest label a failing parameter by its extension and expected flags instead of dumping the
// struct's bytes.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.extension << " -> " << c.flags; }

class SaveFlagsTest : public ::testing::TestWithParam<FlagCase> {};

// Each case starts from a fresh Settings, so options set by one case never carry into the next.
TEST_P(SaveFlagsTest, CombinesTheFormatsSettings) {
  Settings settings;  // every option 0 unless the case sets it
  GetParam().set(settings);
  EXPECT_EQ(SaveFlags(GetParam().extension, settings), GetParam().flags);
}

// Leaves every option at 0, so each table-driven setting picks the first entry of its list.
auto None = [](Settings&) {};

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, SaveFlagsTest,
    ::testing::Values(
        FlagCase{"bmp", None, 0},
        FlagCase{"bmp", [](Settings& s) { s.bmp_compression = RleCompression::kRle; }, 1},
        FlagCase{"bmp", [](Settings& s) { s.bmp_compression = static_cast<RleCompression>(2); }, 0},
        FlagCase{"exr", None, 2},
        FlagCase{"exr", [](Settings& s) { s.exr_compression = ExrCompression::kZip; }, 4},
        FlagCase{"exr", [](Settings& s) { s.exr_compression = ExrCompression::kPiz; }, 8},
        FlagCase{"exr", [](Settings& s) { s.exr_compression = ExrCompression::kPxr24; }, 16},
        FlagCase{"exr", [](Settings& s) { s.exr_compression = ExrCompression::kB44; }, 32},
        FlagCase{"exr", [](Settings& s) { s.exr_compression = static_cast<ExrCompression>(5); }, 0},
        // Quality itself, or the subsampling, or the coding.
        FlagCase{"jpg", [](Settings& s) { s.jpg_quality = 95; }, 0x1005F},
        FlagCase{"jpg",
                 [](Settings& s) {
                   // 80 is 0x50 in the low byte; the chroma and save-as entries supply the
                   // remaining 0x6000.
                   s.jpg_quality = 80;
                   s.jpg_chroma = Chroma::kMedium;
                   s.jpg_save_as = SaveAs::kProgressive;
                 },
                 0x6050},
        FlagCase{"jpg",
                 [](Settings& s) {
                   s.jpg_quality = 75;
                   s.jpg_chroma = Chroma::kLow;
                   s.jpg_save_as = SaveAs::kSimple;
                 },
                 75 | 0x8000 | 0x40000},
        FlagCase{"jpg",
                 [](Settings& s) {
                   s.jpg_quality = 100;
                   s.jpg_chroma = Chroma::kHigh;
                   s.jpg_save_as = SaveAs::kOptimized;
                 },
                 100 | 0x1000 | 0x20000},
        FlagCase{"jpg",
                 [](Settings& s) {
                   // Chroma 4 is one past the four-entry list and save-as -1 fails the
                   // non-negative check, so only the raw quality value 50 survives.
                   s.jpg_quality = 50;
                   s.jpg_chroma = static_cast<Chroma>(4);
                   s.jpg_save_as = static_cast<SaveAs>(-1);
                 },
                 50},
        FlagCase{"jxr", None, 100}, FlagCase{"png", None, 0x100},
        FlagCase{"png", [](Settings& s) { s.png_compression = PngCompression::kZlib1; }, 1},
        FlagCase{"png", [](Settings& s) { s.png_compression = PngCompression::kZlib6; }, 6},
        FlagCase{"png",
                 [](Settings& s) {
                   s.png_compression = PngCompression::kZlib9;
                   s.png_interlaced = 1;
                 },
                 0x209},
        FlagCase{"png",
                 [](Settings& s) {
                   // Compression 9 lies past the four-entry PNG list and is dropped; the interlace
                   // entry still adds 0x200.
                   s.png_compression = static_cast<PngCompression>(9);
                   s.png_interlaced = 1;
                 },
                 0x200},
        FlagCase{"tga", None, 0},
        FlagCase{"tga", [](Settings& s) { s.tga_compression = RleCompression::kRle; }, 2},
        FlagCase{"tiff", None, 0x800},
        FlagCase{"tiff", [](Settings& s) { s.tiff_compression = TiffCompression::kCcittFax3; },
                 0x1000},
        FlagCase{"tiff", [](Settings& s) { s.tiff_compression = TiffCompression::kCcittFax4; },
                 0x2000},
        FlagCase{"tiff", [](Settings& s) { s.tiff_compression = TiffCompression::kPackBits; },
                 0x100},
        FlagCase{"tiff", [](Settings& s) { s.tiff_compression = TiffCompression::kDeflate; },
                 0x200},
        FlagCase{"tiff", [](Settings& s) { s.tiff_compression = TiffCompression::kAdobeDeflate; },
                 0x400},
        FlagCase{"tiff", [](Settings& s) { s.tiff_compression = TiffCompression::kJpeg; }, 0x8000},
        FlagCase{"tiff", [](Settings& s) { s.tiff_compression = TiffCompression::kLogLuv; },
                 0x10000},
        FlagCase{"tiff",
                 [](Settings& s) {
                   // LZW is index 6 of the compression list and CMYK index 1 of the colour list;
                   // both contribute to 0x4001.
                   s.tiff_compression = TiffCompression::kLzw;
                   s.tiff_color_model = ColorModel::kCmyk;
                 },
                 0x4001},
        FlagCase{"tiff", [](Settings& s) { s.tiff_color_model = ColorModel::kLab; }, 0x800},
        FlagCase{"tiff", [](Settings& s) { s.tiff_compression = static_cast<TiffCompression>(9); },
                 0},
        FlagCase{"webp", None, 0x100}));

// Covers extensions that no rule or fixed flag names, so SaveFlags must return its starting 0 for
// them.
TEST(SaveFlags, FormatsWithoutSaveOptionsGetNothing) {
  // Every setting that gives flags to some format is set, so a rule that leaks into another
  // format shows here.
  Settings settings;
  settings.bmp_compression = RleCompression::kRle;
  settings.exr_compression = ExrCompression::kZip;
  settings.jpg_quality = 90;
  settings.jpg_chroma = Chroma::kLow;
  settings.jpg_save_as = SaveAs::kProgressive;
  settings.png_compression = PngCompression::kZlib9;
  settings.png_interlaced = 1;
  settings.tga_compression = RleCompression::kRle;
  settings.tiff_compression = TiffCompression::kLzw;
  settings.tiff_color_model = ColorModel::kCmyk;
  for (const char* extension : {"dds", "gif", "hdr", "ico", "j2k", "jng", "jp2", "pbm", "pcx",
                                "pfm", "pgm", "ppm", "psd", "wbmp", "xpm", "unknown", ""}) {
    EXPECT_EQ(SaveFlags(extension, settings), 0) << extension;
  }
}

TEST(SaveFlags, ConsoleDefaultsGiveQuality95At444) {
  Settings settings;
  // Checks the shipped console defaults through the same rules: quality 95 plus the 4:4:4 entry,
  // with save-as adding nothing.
  ResetSettings(settings, DefaultsFlavour::kConsole);
  EXPECT_EQ(SaveFlags("jpg", settings), 95 | 0x10000);
}

}  // namespace
}  // namespace quill
