// The shared gamma tables of 16-bit images give exactly the pixels of the library's own reading.
#include "engine/png_gamma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image_library.h"
#include "engine/load_image.h"
#include "engine/png_check.h"
#include "engine/png_test_chunks.h"
#include "engine/test_images.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using testing::BigEndian;
using testing::Chunk;

constexpr const char* kSuite = testing::kPngSuite;
constexpr uint64_t kMemory = uint64_t{8} << 30;

// What the library reads from `path` with its own gamma correction.
Image LibraryReading(const std::string& path) {
  return Image(FreeImage_Load(FIF_PNG, path.c_str(), PNG_DEFAULT));
}

// A probe image (every 16-bit value once) with `chunks` after its header.
std::string ProbeWith(int colour_type, const std::string& chunks) {
  const std::string plain = GammaProbePng(WideGamma{colour_type, {}, {}});
  return plain.substr(0, 33) + chunks + plain.substr(33);
}

TEST(PngGammaTest, EveryValueOfEveryColourTypeIsCorrectedAsTheLibraryDoes) {
  InitialiseImageLibrary();
  testing::TempFolder folder;
  // Gammas the library corrects (0.35, 1.0, 2.5), one it leaves as it is (sRGB's, whose
  // product with the screen's is about 1) and two it refuses (0 and beyond its range).
  const std::vector<uint32_t> gammas = {35000, 100000, 250000, 45455, 0, 0x7FFFFFFF};
  // sBIT: none, all 16 bits significant, 12, 1, channels of different depths (alpha the
  // deepest), an invalid depth, a wrong length and a wrong check sum.
  const std::vector<std::string> bits = {"", "16", "12", "1", "mixed", "0", "long", "damaged"};
  for (const int colour_type : {0, 2, 4, 6}) {
    const int channels = colour_type == 0 ? 1 : colour_type == 4 ? 2 : colour_type == 2 ? 3 : 4;
    for (const uint32_t gamma : gammas) {
      for (const std::string& significant : bits) {
        std::string sbit;
        if (significant == "mixed") {
          sbit = Chunk("sBIT", std::string("\x09\x0C\x0A\x10").substr(0, channels));
        } else if (significant == "long") {
          sbit = Chunk("sBIT", std::string(channels + 1, '\x0C'));
        } else if (significant == "damaged") {
          sbit = Chunk("sBIT", std::string(channels, '\x0C'));
          sbit.back() ^= 1;
        } else if (!significant.empty()) {
          sbit = Chunk("sBIT", std::string(channels, static_cast<char>(std::stoi(significant))));
        }
        const std::string bytes = ProbeWith(colour_type, sbit + Chunk("gAMA", BigEndian(gamma)));
        const std::string label = "colour type " + std::to_string(colour_type) + ", gamma " +
                                  std::to_string(gamma) + ", sBIT " + significant;
        ASSERT_TRUE(CheckPng(bytes, kMemory).wide_gamma.has_value()) << label;
        const std::string path = folder / "probe.png";
        testing::WriteFile(path, bytes);
        const Image ours = LoadCheckedPng(path).image;
        ASSERT_TRUE(ours) << label;
        EXPECT_EQ(ours.type(), LibraryReading(path).type()) << label;
        EXPECT_TRUE(testing::SamePixels(ours, LibraryReading(path))) << label;
      }
    }
  }
}

TEST(PngGammaTest, TheTestSuiteReadsAsTheLibraryReadsIt) {
  InitialiseImageLibrary();
  int shared_tables = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSuite)) {
    const std::string path = entry.path().string();
    if (entry.path().extension() != ".png" || entry.path().filename().string()[0] == 'x') continue;
    if (CheckPng(testing::ReadFile(path), kMemory).wide_gamma) ++shared_tables;
    const Image ours = LoadCheckedPng(path).image;
    const Image library = LibraryReading(path);
    ASSERT_TRUE(ours) << path;
    EXPECT_EQ(ours.type(), library.type()) << path;
    EXPECT_TRUE(testing::SamePixels(ours, library)) << path;
  }
  // The suite's 16-bit images with a gamma chunk took the shared tables.
  EXPECT_GE(shared_tables, 10);
}

TEST(PngGammaTest, OtherColourInformationLeavesTheCorrectionToTheLibrary) {
  const std::string gamma = Chunk("gAMA", BigEndian(100000));
  const std::string plain = GammaProbePng(WideGamma{2, {}, {}});
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no gamma chunk", plain},
      {"two gamma chunks", ProbeWith(2, gamma + Chunk("gAMA", BigEndian(45455)))},
      {"an sRGB chunk", ProbeWith(2, gamma + Chunk("sRGB", std::string(1, '\0')))},
      {"a transparent colour", ProbeWith(2, gamma + Chunk("tRNS", std::string(6, '\0')))},
      {"gamma after the palette", ProbeWith(2, Chunk("PLTE", std::string(3, '\0')) + gamma)},
      {"gamma after the data",
       plain.substr(0, plain.size() - 12) + gamma + plain.substr(plain.size() - 12)},
      {"8-bit samples", testing::PngWith(gamma)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(CheckPng(c.bytes, kMemory).wide_gamma.has_value()) << c.what;
  }
}

}  // namespace
}  // namespace quill
