// The whole pipeline on synthetic PNG files and on the PNG test suite, checked with the system's
// image tools.
#include "engine/convert_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/conversion_job.h"
#include "engine/image_library.h"
#include "engine/png_test_chunks.h"
#include "engine/test_images.h"
#include "tests/support/corpus.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using testing::Colour;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;
using testing::MakeTestImage;
using testing::TestKind;

// Expected colour of the dark half of the 1-bit test image, which comes out as 8-bit grey.
constexpr Colour kBlack{0, 0, 0};
// Folder of the PNG test suite; a file whose name starts with 'x' counts as corrupt there, as the
// suite test sorts them.
constexpr const char* kSuite = testing::kPngSuite;

// The format string of the checks: size, colour space, sampling, quality estimate, coding.
constexpr char kDescription[] = "%w %h %[colorspace] %[jpeg:sampling-factor] %Q %[interlace]";

// Each test gets its own temporary folder with in/ and out/, console default settings, a fresh job
// whose output folder is out/, and the run fields for JPEG output. Convert passes no RunResources,
// so a text watermark would be left out.
class ConvertImageTest : public ::testing::Test {
 protected:
  // Settings are reset before StartRun because the run fields are filled from them; the output
  // folder is assigned after the job reset.
  void SetUp() override {
    InitialiseImageLibrary();
    fs::create_directory(folder_ / "in");
    fs::create_directory(folder_ / "out");
    ResetSettings(settings_, DefaultsFlavour::kConsole);
    RandomNumbers random;
    ResetJobState(job_, random);
    job_.output_folder = folder_ / "out/";
    StartRun();
  }

  // The run fields a front end fills from the settings before the worker starts.
  void StartRun() {
    // The conversion type is placed in job_ before FillRunFields, which receives job_ with it
    // already set.
    job_.conversion_type = "jpg";
    FillRunFields(settings_, formats_, job_);
  }

  // EXPECT rather than ASSERT: if the PNG cannot be saved the test still goes on, and the
  // conversion then fails with kNotLoaded.
  std::string WritePng(TestKind kind, const std::string& name) {
    const std::string path = folder_ / ("in/" + name);
    EXPECT_TRUE(testing::SavePng(MakeTestImage(kind), path));
    return path;
  }

  // job_ is not reset between calls, so each conversion sees what the previous one left; the
  // failure tests rely on that.
  ConvertResult Convert(const std::string& input) {
    job_.current_input_path = input;
    return ConvertImageWithResult(settings_, formats_, job_);
  }

  // Directory order is unspecified; callers only compare with an empty list or a single name, so
  // the order never matters.
  std::vector<std::string> OutputNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "out")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  testing::TempFolder folder_;
  Settings settings_;
  JobState job_;
  const FormatRegistry formats_;
};

// Depths are bits per pixel as FreeImage counts them, e.g. 48 for three 16-bit samples;
// output_depth is what automatic depth picks for JPEG.
struct KindCase {
  TestKind kind;
  int32_t source_depth;
  int32_t output_depth;
  const char* colour_space;  // "sRGB" for 24 bits, "Gray" for 8
  Colour left, right;        // expected colours of the two halves
};

// Gives gtest a readable parameter name instead of a byte dump of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << static_cast<int>(c.kind); }

class ConvertKindTest : public ConvertImageTest, public ::testing::WithParamInterface<KindCase> {};

// The test images are 64 x 48 with two halves split at x = 32; the sample points stay at least 4
// pixels from that seam, where JPEG blurs the edge, and allow 12 levels of JPEG error.
TEST_P(ConvertKindTest, WritesTheExpectedJpeg) {
  const KindCase& c = GetParam();
  const std::string input = WritePng(c.kind, "photo.png");
  ASSERT_EQ(Convert(input), ConvertResult::kConverted);

  const std::string output = folder_ / "out/photo.jpg";
  EXPECT_EQ(job_.current_output_path, output);
  EXPECT_EQ(job_.source_bit_depth, c.source_depth);
  EXPECT_EQ(job_.output_bit_depth, c.output_depth);
  EXPECT_EQ(job_.image_width, 64);
  EXPECT_EQ(job_.image_height, 48);
  // A grey JPEG has one component, so its sampling is "1x1"; colour has three, all 1x1, meaning no
  // chroma subsampling at the default settings, with quality 95 and no interlace.
  const std::string sampling = std::string(c.colour_space) == "Gray" ? "1x1" : "1x1,1x1,1x1";
  EXPECT_EQ(testing::Identify(output, kDescription),
            "64 48 " + std::string(c.colour_space) + " " + sampling + " 95 None");

  const auto pixels = testing::DecodeJpeg(output);
  ASSERT_TRUE(pixels);
  // A grey output (depth 8) decodes to one channel per pixel, colour to three.
  EXPECT_EQ(pixels->channels, c.output_depth == 8 ? 1 : 3);
  for (int y : {2, 24, 45}) {
    for (int x : {2, 16, 28}) {
      EXPECT_TRUE(testing::Near(pixels->at(x, y), c.left, 12)) << x << "," << y;
    }
    for (int x : {36, 48, 61}) {
      EXPECT_TRUE(testing::Near(pixels->at(x, y), c.right, 12)) << x << "," << y;
    }
  }
  // Exactly one file in out/: the write leaves nothing else beside the JPEG.
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"photo.jpg"});
}

// RGBA 32 becomes 24 with its transparent half white; palette images become 24-bit colour; the
// 1-bit image becomes 8-bit grey; 16-bit RGB and RGBA count 48 and 64 bits on input.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfPng, ConvertKindTest,
    ::testing::Values(KindCase{TestKind::kRgb24, 24, 24, "sRGB", kRed, kBlue},
                      KindCase{TestKind::kRgba32, 32, 24, "sRGB", kWhite, kBlue},
                      // Colour palettes keep their colours, transparent or not.
                      KindCase{TestKind::kPalette8, 8, 24, "sRGB", kWhite, kGreen},
                      KindCase{TestKind::kPalette8Opaque, 8, 24, "sRGB", kRed, kGreen},
                      KindCase{TestKind::kBit4, 4, 24, "sRGB", kRed, kBlue},
                      KindCase{TestKind::kBit1, 1, 8, "Gray", kBlack, kWhite},
                      // 16-bit images: greyscale narrowed, colour tone-mapped, alpha kept.
                      KindCase{TestKind::kRgb16, 48, 24, "sRGB", kRed, kBlue},
                      KindCase{TestKind::kRgba16, 64, 24, "sRGB", kWhite, kBlue}));

// Both ramps must come out with the same levels; e.g. x = 20 expects 20 * 255 / 63 = 80 in integer
// division, x = 40 expects 161, within 6.
TEST_F(ConvertImageTest, GreyscaleRampsKeepTheirLevels) {
  // Grey is written as 8-bit grey, whether its samples had 8 or 16 bits.
  for (const auto& [kind, colour_space, depth] :
       {std::tuple{TestKind::kGrey8, "Gray 1x1", 8}, {TestKind::kGrey16, "Gray 1x1", 8}}) {
    const std::string input = WritePng(kind, "ramp.png");
    ASSERT_EQ(Convert(input), ConvertResult::kConverted);
    EXPECT_EQ(job_.output_bit_depth, depth);
    const std::string output = folder_ / "out/ramp.jpg";
    EXPECT_EQ(testing::Identify(output, "%w %h %[colorspace] %[jpeg:sampling-factor]"),
              std::string("64 48 ") + colour_space);
    const auto pixels = testing::DecodeJpeg(output);
    ASSERT_TRUE(pixels);
    for (int x : {0, 20, 40, 63}) {
      const int level = x * 255 / 63;
      EXPECT_TRUE(testing::Near(
          pixels->at(x, 10),
          Colour{static_cast<BYTE>(level), static_cast<BYTE>(level), static_cast<BYTE>(level)}, 6))
          << x;
    }
  }
}

// Chroma 0 to 3 gives luma sampling 1x1, 2x1, 2x2 and 4x1; save_as 3 gives interlace "JPEG"
// (progressive) and the others "None". Every case rewrites the same photo.jpg, and StartRun
// carries the new settings into job_.
TEST_F(ConvertImageTest, EncodingFollowsTheJpegSettings) {
  struct Case {
    int32_t quality, chroma, save_as;
    const char* description;
  };
  const Case cases[] = {
      {95, 0, 0, "64 48 sRGB 1x1,1x1,1x1 95 None"}, {80, 1, 0, "64 48 sRGB 2x1,1x1,1x1 80 None"},
      {70, 2, 3, "64 48 sRGB 2x2,1x1,1x1 70 JPEG"}, {60, 3, 2, "64 48 sRGB 4x1,1x1,1x1 60 None"},
      {90, 0, 1, "64 48 sRGB 1x1,1x1,1x1 90 None"}, {85, 0, 3, "64 48 sRGB 1x1,1x1,1x1 85 JPEG"},
  };
  const std::string input = WritePng(TestKind::kRgb24, "photo.png");
  for (const Case& c : cases) {
    settings_.jpg_quality = c.quality;
    settings_.jpg_chroma = static_cast<Chroma>(c.chroma);
    settings_.jpg_save_as = static_cast<SaveAs>(c.save_as);
    StartRun();
    ASSERT_EQ(Convert(input), ConvertResult::kConverted);
    EXPECT_EQ(testing::Identify(folder_ / "out/photo.jpg", kDescription), c.description)
        << c.quality << " " << c.chroma << " " << c.save_as;
  }
}

// A nonzero jpg_bpp overrides the image: colour written at 8 bits becomes grey, and grey written
// at 24 bits becomes sRGB.
TEST_F(ConvertImageTest, AFixedDepthIsUsedForEveryFile) {
  settings_.jpg_bpp = 8;
  StartRun();
  ASSERT_EQ(Convert(WritePng(TestKind::kRgb24, "colour.png")), ConvertResult::kConverted);
  EXPECT_EQ(job_.output_bit_depth, 8);
  EXPECT_EQ(testing::Identify(folder_ / "out/colour.jpg", "%[colorspace]"), "Gray");

  settings_.jpg_bpp = 24;
  StartRun();
  ASSERT_EQ(Convert(WritePng(TestKind::kGrey8, "grey.png")), ConvertResult::kConverted);
  EXPECT_EQ(job_.output_bit_depth, 24);
  EXPECT_EQ(testing::Identify(folder_ / "out/grey.jpg", "%[colorspace]"), "sRGB");
}

// Every input must fail at loading: corrupt suite files, a real JPEG under a .png name, an empty
// file, text, a PNG cut to 60 bytes, a missing path and a folder.
TEST_F(ConvertImageTest, FilesThatAreNotPngAreNotConverted) {
  const std::string jpeg_named_png = folder_ / "in/jpeg.png";
  ASSERT_TRUE(testing::SavePng(MakeTestImage(TestKind::kRgb24), folder_ / "in/real.png"));
  ASSERT_TRUE(
      FreeImage_Save(FIF_JPEG, MakeTestImage(TestKind::kRgb24).get(), jpeg_named_png.c_str(), 90));
  testing::WriteFile(folder_ / "in/empty.png", "");
  testing::WriteFile(folder_ / "in/text.png", "this is not an image\n");
  const std::string truncated = folder_ / "in/truncated.png";
  testing::WriteFile(truncated, testing::ReadFile(folder_ / "in/real.png").substr(0, 60));
  fs::create_directory(folder_ / "in/folder.png");
  for (const std::string& input :
       {std::string(kSuite) + "/xcrn0g04.png", std::string(kSuite) + "/xd0n2c08.png",
        jpeg_named_png, folder_ / "in/empty.png", folder_ / "in/text.png", truncated,
        folder_ / "in/missing.png", folder_ / "in/folder.png"}) {
    // A stale path is planted so the check below proves that CommitImage clears it even when
    // nothing loaded.
    job_.current_output_path = "left over";
    EXPECT_EQ(Convert(input), ConvertResult::kNotLoaded) << input;
    // Nothing decoded, so the image has no bits per pixel and the source depth reported is 0.
    EXPECT_EQ(job_.source_bit_depth, 0) << input;
    EXPECT_EQ(job_.current_output_path, "") << input;
  }
  EXPECT_TRUE(OutputNames().empty());
}

// The mask names the output exactly like the input, so the output lands on the input whenever the
// output folder is the input's folder.
TEST_F(ConvertImageTest, TheInputFileIsNeverOverwritten) {
  settings_.filename_mask = "%filename%.png";
  const std::string input = WritePng(TestKind::kRgb24, "photo.png");
  const std::string before = testing::ReadFile(input);
  // The output folder spelled differently from the input's folder, and the input's own folder.
  for (const std::string& output_folder : {folder_ / "in/../in/", folder_ / "in/"}) {
    job_.output_folder = output_folder;
    EXPECT_EQ(Convert(input), ConvertResult::kOutputIsInput) << output_folder;
    // The refused path is still reported, since CommitImage sets it before the check.
    EXPECT_EQ(job_.current_output_path, output_folder + "photo.png");
    EXPECT_EQ(testing::ReadFile(input), before);
  }
  // Another file of the same name elsewhere is replaced as usual.
  job_.output_folder = folder_ / "out/";
  // A file named like the output in another folder is replaced; %m below reports the format from
  // the content, so it shows JPEG despite the .png name.
  testing::WriteFile(folder_ / "out/photo.png", "old");
  EXPECT_EQ(Convert(input), ConvertResult::kConverted);
  EXPECT_EQ(testing::Identify(folder_ / "out/photo.png", "%m"), "JPEG");
}

TEST_F(ConvertImageTest, AFailedSaveWritesNothingAndKeepsTheOldFile) {
  const std::string input = WritePng(TestKind::kRgb24, "photo.png");
  testing::WriteFile(folder_ / "out/photo.jpg", "old");
  // The JPEG writer refuses 4-bit images, so the save itself fails.
  settings_.jpg_bpp = 4;
  StartRun();
  EXPECT_EQ(Convert(input), ConvertResult::kNotSaved);
  EXPECT_EQ(testing::ReadFile(folder_ / "out/photo.jpg"), "old");
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"photo.jpg"});

  // An output folder that does not exist.
  StartRun();
  // The fixed depth of 4 is dropped here so that only the missing folder can make the save fail.
  settings_.jpg_bpp = 0;
  StartRun();
  job_.output_folder = folder_ / "nowhere/";
  EXPECT_EQ(Convert(input), ConvertResult::kNotSaved);
  EXPECT_EQ(job_.current_output_path, folder_ / "nowhere/photo.jpg");
  // The write does not create missing folders.
  EXPECT_FALSE(fs::exists(folder_ / "nowhere"));

  // No output folder at all gives no path.
  job_.output_folder.clear();
  // An empty output folder makes OutputPath return an empty path, and the bool wrapper reports
  // false.
  EXPECT_EQ(Convert(input), ConvertResult::kNoOutputPath);
  EXPECT_FALSE(ConvertImage(settings_, formats_, job_));
}

// The size guards make the test fail when the suite folder is missing or nearly empty instead of
// passing on no files.
TEST_F(ConvertImageTest, EveryValidFileOfThePngSuiteConverts) {
  std::vector<std::string> valid, corrupt;
  for (const auto& entry : fs::directory_iterator(kSuite)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png") continue;
    (name[0] == 'x' ? corrupt : valid).push_back(name);
  }
  ASSERT_GT(valid.size(), 100u);
  ASSERT_GT(corrupt.size(), 5u);
  for (const std::string& name : valid) {
    EXPECT_EQ(Convert(std::string(kSuite) + "/" + name), ConvertResult::kConverted) << name;
  }
  for (const std::string& name : corrupt) {
    EXPECT_EQ(Convert(std::string(kSuite) + "/" + name), ConvertResult::kNotLoaded) << name;
  }

  // Each output has the size of its input, as ImageMagick reads both.
  auto sizes = [](const std::string& folder, const char* extension) {
    // In the shell, $0 is the folder argument; %t is the file name without its extension, so each
    // line reads "stem width height format".
    const std::string listing =
        testing::RunProgram(
            {"/bin/sh", "-c",
             "cd \"$0\" && identify -format '%t %w %h %m\\n' *" + std::string(extension), folder})
            .out;
    std::map<std::string, std::string> result;
    std::istringstream lines(listing);
    std::string stem, rest;
    while (lines >> stem && std::getline(lines, rest)) result[stem] = rest;
    return result;
  };
  const auto outputs = sizes(folder_ / "out", ".jpg");
  // One JPEG per valid input: no two valid names share a stem, so no output overwrote another.
  EXPECT_EQ(outputs.size(), valid.size());
  for (const std::string& name : valid) {
    // Drops the four characters of ".png" to get the stem ImageMagick reports.
    const std::string stem = name.substr(0, name.size() - 4);
    const auto input = testing::Identify(std::string(kSuite) + "/" + name, "%w %h");
    ASSERT_TRUE(outputs.count(stem)) << name;
    EXPECT_EQ(outputs.at(stem), " " + input + " JPEG") << name;
  }
}

TEST_F(ConvertImageTest, SixteenBitSuiteFilesComeOutRight) {
  // basn0g16: 16-bit grey; basn6a16: 16-bit colour with alpha; tbbn2c16: 16-bit colour with a
  // transparent colour. Transparent parts come out white.
  ASSERT_EQ(Convert(std::string(kSuite) + "/basn0g16.png"), ConvertResult::kConverted);
  // A 16-bit grey file counts as 16 bits on input and is written as 8-bit grey.
  EXPECT_EQ(job_.source_bit_depth, 16);
  EXPECT_EQ(job_.output_bit_depth, 8);
  ASSERT_EQ(Convert(std::string(kSuite) + "/basn6a16.png"), ConvertResult::kConverted);
  EXPECT_EQ(job_.source_bit_depth, 64);
  // The top left corner of basn6a16 is fully transparent.
  const auto pixels = testing::DecodeJpeg(folder_ / "out/basn6a16.jpg");
  ASSERT_TRUE(pixels);
  EXPECT_TRUE(testing::Near(pixels->at(0, 0), kWhite, 12));
}

// A 48-bit PNG of `width` x `height` whose samples `sample(x, y, channel)` gives.
std::string WriteSixteenBitPng(const std::string& path, int width, int height,
                               uint16_t (*sample)(int x, int y, int channel)) {
  Image image(FreeImage_AllocateT(FIT_RGB16, width, height));
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(image.get(), height - 1 - y));
    for (int x = 0; x < width; ++x) row[x] = {sample(x, y, 0), sample(x, y, 1), sample(x, y, 2)};
  }
  EXPECT_TRUE(testing::SavePng(image, path));
  return path;
}

// 20000 * 255 / 65535 = 77.8, which rounds to 78; a tolerance of 1 leaves no room for a different
// mapping.
TEST_F(ConvertImageTest, SixteenBitPhotographsKeepTheirTonesAsAViewerShowsThem) {
  // A flat grey of 20000/65535 (30 %) is 78 of 255, not white.
  const std::string flat = WriteSixteenBitPng(folder_ / "in/flat.png", 16, 16,
                                              [](int, int, int) -> uint16_t { return 20000; });
  ASSERT_EQ(Convert(flat), ConvertResult::kConverted);
  EXPECT_EQ(job_.source_bit_depth, 48);
  const auto grey = testing::DecodeJpeg(folder_ / "out/flat.jpg");
  ASSERT_TRUE(grey);
  EXPECT_TRUE(testing::Near(grey->at(8, 8), Colour{78, 78, 78}, 1));

  // A dark colour gradient matches ImageMagick's own reduction of the same file to 8 bits
  // within the JPEG's error.
  const std::string dark = WriteSixteenBitPng(
      folder_ / "in/dark.png", 64, 32, [](int x, int y, int channel) -> uint16_t {
        // The largest sample is 63 * 200 + 31 * 100 + 2 * 1500 = 18700, so the value fits in 16
        // bits and stays dark.
        return static_cast<uint16_t>(x * 200 + y * 100 + channel * 1500);
      });
  ASSERT_EQ(Convert(dark), ConvertResult::kConverted);
  const auto ours = testing::DecodeJpeg(folder_ / "out/dark.jpg");
  const testing::ProgramResult theirs =
      testing::RunProgram({"convert", dark, "-depth", "8", "rgb:-"});
  ASSERT_TRUE(ours);
  // The raw rgb output is 8-bit interleaved RGB, rows from the top, which the comparison assumes
  // matches the decoded JPEG byte for byte.
  ASSERT_EQ(theirs.out.size(), 64u * 32u * 3u);
  int worst = 0;
  for (size_t i = 0; i < theirs.out.size(); ++i) {
    worst = std::max(worst, std::abs(static_cast<int>(ours->bytes[i]) -
                                     static_cast<int>(static_cast<uint8_t>(theirs.out[i]))));
  }
  EXPECT_LE(worst, 3);
}

// A JPEG marker segment holds under 64 KiB, so the 100 000-byte profile needs several segments. A
// grey profile on a colour image is dropped, and so is any profile when an sRGB chunk is present.
TEST_F(ConvertImageTest, AnEmbeddedColourProfileIsWrittenWhereItFits) {
  // A profile larger than one JPEG segment holds is split over several.
  const std::string wide = testing::FakeProfile("RGB ", 100'000);
  const std::string grey = testing::FakeProfile("GRAY");
  const struct {
    const char* name;
    TestKind kind;
    std::string extra;
    std::string expected;
  } cases[] = {
      {"colour with RGB", TestKind::kRgb24, testing::ProfileChunk(wide), wide},
      {"colour with GRAY", TestKind::kRgb24, testing::ProfileChunk(grey), ""},
      {"grey with GRAY", TestKind::kGrey8, testing::ProfileChunk(grey), grey},
      {"sRGB chunk", TestKind::kRgb24,
       testing::Chunk("sRGB", std::string(1, '\0')) + testing::ProfileChunk(wide), ""},
  };
  for (const auto& c : cases) {
    const std::string png(EncodeImage(MakeTestImage(c.kind, 16, 16), FIF_PNG, 0).bytes());
    const std::string input = folder_ / "in/profiled.png";
    // Byte 33 is the end of the 8-byte signature plus the 25-byte IHDR chunk (4 length, 4 type, 13
    // data, 4 CRC), so the extra chunks follow IHDR.
    testing::WriteFile(input, png.substr(0, 33) + c.extra + png.substr(33));
    ASSERT_EQ(Convert(input), ConvertResult::kConverted) << c.name;
    // ImageMagick reads the profile out of the JPEG file.
    const testing::ProgramResult read =
        testing::RunProgram({"convert", folder_ / "out/profiled.jpg", "icc:-"});
    // Compared with == rather than EXPECT_EQ so that a mismatch prints sizes instead of 100 000
    // bytes.
    EXPECT_TRUE(read.out == c.expected) << c.name << ": " << read.out.size() << " bytes";
  }
  // Turning and resizing make new images, which the library makes without the profile.
  settings_.do_image_rotation = 1;
  settings_.transform_image_rotation = 90;
  settings_.do_image_resize = 1;
  settings_.image_width = 10;
  settings_.image_height = 12;
  const std::string input = folder_ / "in/turned.png";
  testing::WriteFile(input, testing::PngWith(testing::ProfileChunk(wide)));
  ASSERT_EQ(Convert(input), ConvertResult::kConverted);
  EXPECT_EQ(testing::Identify(folder_ / "out/turned.jpg", "%w %h"), "10 12");
  EXPECT_TRUE(testing::RunProgram({"convert", folder_ / "out/turned.jpg", "icc:-"}).out == wide);
}

// Shows the clearing across two runs: a successful path must not survive a later file that fails
// to load.
TEST_F(ConvertImageTest, AFailureClearsThePreviousOutputPath) {
  ASSERT_EQ(Convert(WritePng(TestKind::kRgb24, "photo.png")), ConvertResult::kConverted);
  EXPECT_FALSE(job_.current_output_path.empty());
  EXPECT_EQ(Convert(folder_ / "in/missing.png"), ConvertResult::kNotLoaded);
  EXPECT_EQ(job_.current_output_path, "");
}

}  // namespace
}  // namespace quill
