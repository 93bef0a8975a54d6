// Plain conversions row by row against the library's own path: the same bytes for every kind of
// PNG the pipeline takes, the library's path for every other kind, the same failures for
// damaged files, and the same run with one worker or two.
#include "engine/row_pipeline.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/conversion_job.h"
#include "engine/conversion_worker.h"
#include "engine/convert_image.h"
#include "engine/exif_test_blocks.h"
#include "engine/image_library.h"
#include "engine/png_test_chunks.h"
#include "engine/test_images.h"
#include "inputs/add_input_file.h"
#include "tests/support/corpus.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using testing::BigEndian;
using testing::Chunk;
using testing::Deflated;
using testing::MakeTestImage;
using testing::PatternImage;
using testing::TestKind;

constexpr const char* kSuite = testing::kPngSuite;

// A PNG file of `image` written by the library with `flags`, with `before` placed right after
// its header and `after` right before its end.
std::string PngOf(const Image& image, const std::string& before = "", const std::string& after = "",
                  int flags = PNG_DEFAULT) {
  InitialiseImageLibrary();
  const std::string png(EncodeImage(image, FIF_PNG, flags).bytes());
  return png.substr(0, 33) + before + png.substr(33, png.size() - 45) + after +
         png.substr(png.size() - 12);
}

// An 8-bit greyscale image with a pattern in every byte.
Image GreyPattern(int width, int height) {
  Image image = PatternImage(width, height, 8);
  RGBQUAD* palette = FreeImage_GetPalette(image.get());
  for (int i = 0; i < 256; ++i) {
    palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
  }
  return image;
}

// A PNG written by libpng itself: its colour type and bit depth, the row filters it may use
// (PNG_FILTER_NONE ... PNG_ALL_FILTERS), its size, and for palettes a transparent entry or not.
struct PngRecipe {
  int colour_type = PNG_COLOR_TYPE_RGB;
  int bit_depth = 8;
  int filters = PNG_ALL_FILTERS;
  uint32_t width = 77;
  uint32_t height = 53;
  bool transparent_palette = false;
};

// The file of `recipe`, from a pattern with a smooth upper half and a rough lower one, so that
// every filter has something to predict and every alpha value from 0 to 255 turns up.
std::string LibpngFile(const PngRecipe& recipe) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), size);
      },
      nullptr);
  png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bit_depth, recipe.colour_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // At 8 bits, fewer colours than the indices can name.
  const int colours = recipe.bit_depth == 8 ? 200 : 1 << recipe.bit_depth;
  uint32_t state = 99;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<png_byte>(state >> 16);
  };
  if (recipe.colour_type == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette(static_cast<size_t>(colours));
    for (png_color& c : palette) c = {next(), next(), next()};
    png_set_PLTE(png, info, palette.data(), colours);
    if (recipe.transparent_palette) {
      const png_byte alpha[3] = {0, 128, 255};
      png_set_tRNS(png, info, alpha, 3, nullptr);
    }
  }
  png_set_filter(png, 0, recipe.filters);
  png_write_info(png, info);
  std::vector<png_byte> row(png_get_rowbytes(png, info));
  for (uint32_t y = 0; y < recipe.height; ++y) {
    for (uint32_t i = 0; i < row.size(); ++i) {
      row[i] = y < recipe.height / 2 ? static_cast<png_byte>(i * 3 + y * 5) : next();
      if (recipe.colour_type == PNG_COLOR_TYPE_PALETTE && recipe.bit_depth == 8) row[i] %= colours;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// `png` with `chunks` placed right after its header.
std::string With(const std::string& png, const std::string& chunks) {
  return png.substr(0, 33) + chunks + png.substr(33);
}

std::string Gamma(uint32_t gamma) { return Chunk("gAMA", BigEndian(gamma)); }
std::string Text(const std::string& keyword, const std::string& text) {
  return Chunk("tEXt", keyword + std::string(1, '\0') + text);
}

class RowPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiseImageLibrary();
    ResetSettings(settings_, DefaultsFlavour::kConsole);
    RandomNumbers random;
    ResetJobState(job_, random);
    job_.conversion_type = "jpg";
    FillRunFields(settings_, formats_, job_);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.path() + "/" + name;
    testing::WriteFile(path, bytes);
    return path;
  }

  // Converts `path` on the library's path and with a second thread allowed, expects the same
  // outcome and bytes from both, and tells whether the rows went through the pipeline, whose
  // bytes must be the library's too.
  bool ExpectLibraryBytes(const std::string& path, const std::string& label) {
    job_.current_input_path = path;
    const PreparedImage library = PrepareImage(settings_, formats_, job_);
    const PreparedImage two = PrepareImage(settings_, formats_, job_, nullptr, true);
    EXPECT_EQ(two.result, library.result) << label;
    EXPECT_TRUE(two.encoded.bytes() == library.encoded.bytes()) << label;
    EXPECT_EQ(two.source_bit_depth, library.source_bit_depth) << label;
    EXPECT_EQ(two.output_bit_depth, library.output_bit_depth) << label;
    EXPECT_EQ(two.image_width, library.image_width) << label;
    EXPECT_EQ(two.image_height, library.image_height) << label;
    const std::optional<PreparedImage> rows = PrepareImageByRows(settings_, formats_, job_);
    if (!rows) return false;
    EXPECT_EQ(library.result, ConvertResult::kConverted) << label;
    EXPECT_TRUE(rows->encoded.bytes() == library.encoded.bytes()) << label;
    return true;
  }

  testing::TempFolder folder_;
  Settings settings_;
  JobState job_;
  const FormatRegistry formats_;
};

TEST_F(RowPipelineTest, EveryKindOfPngComesOutAsTheLibraryWritesIt) {
  const std::string profile_chunk = testing::ProfileChunk(testing::FakeProfile("RGB "));
  const std::string grey_profile_chunk = testing::ProfileChunk(testing::FakeProfile("GRAY"));
  // Larger than one marker holds, so that it is cut in three.
  const std::string large_profile_chunk =
      testing::ProfileChunk(testing::FakeProfile("RGB ", 150000));
  const std::string exif = Chunk("eXIf", testing::CameraExif().Build());
  const std::string xmp =
      Chunk("iTXt", std::string("XML:com.adobe.xmp\0\0\0\0\0", 22) + "<x:xmpmeta>GPS</x:xmpmeta>");
  const std::string texts = Text("Comment", "a comment") + Text("Author", "Jo") +
                            Chunk("zTXt", std::string("Title\0\0", 7) + Deflated("packed"));
  Image dotted = PatternImage(40, 30);
  FreeImage_SetDotsPerMeterX(dotted.get(), 3780);  // 96 dots per inch
  FreeImage_SetDotsPerMeterY(dotted.get(), 5906);  // 150

  struct Case {
    const char* name;
    std::function<std::string()> png;
    bool by_rows;  // whether the pipeline takes it
  };
  const Case cases[] = {
      // Sizes that are no multiple of a block, and more blocks than the ring holds.
      {"rgb small", [] { return PngOf(PatternImage(37, 45)); }, true},
      {"rgb one row", [] { return PngOf(PatternImage(301, 1)); }, true},
      {"rgb many blocks", [] { return PngOf(PatternImage(203, 517)); }, true},
      {"grey", [] { return PngOf(GreyPattern(61, 150)); }, true},
      {"rgb resolution", [&] { return PngOf(dotted); }, true},
      // Gamma that cancels out, and gamma that the library corrects.
      {"rgb gamma 1/2.2", [] { return PngOf(PatternImage(33, 20), Gamma(45455)); }, true},
      {"rgb gamma 1", [] { return PngOf(PatternImage(33, 20), Gamma(100000)); }, true},
      {"grey gamma 0.7", [] { return PngOf(GreyPattern(33, 20), Gamma(70000)); }, true},
      // Profiles that fit, that do not and that take several markers.
      {"rgb profile", [&] { return PngOf(PatternImage(20, 20), profile_chunk); }, true},
      {"grey profile", [&] { return PngOf(GreyPattern(20, 20), grey_profile_chunk); }, true},
      {"rgb grey profile", [&] { return PngOf(PatternImage(20, 20), grey_profile_chunk); }, true},
      {"rgb large profile", [&] { return PngOf(PatternImage(20, 20), large_profile_chunk); }, true},
      {"rgb srgb", [] { return PngOf(PatternImage(20, 20), Chunk("sRGB", "\0")); }, true},
      // Metadata: Exif before or after the pixels, texts, XMP, all at once.
      {"rgb exif", [&] { return PngOf(PatternImage(20, 20), exif); }, true},
      {"rgb exif after", [&] { return PngOf(PatternImage(20, 20), "", exif); }, true},
      {"rgb texts", [&] { return PngOf(PatternImage(20, 20), texts + xmp); }, true},
      {"rgb everything",
       [&] { return PngOf(PatternImage(20, 20), profile_chunk + texts + xmp + exif); }, true},
      // Texts after the pixels, which a header does not see.
      {"rgb text after", [] { return PngOf(PatternImage(20, 20), "", Text("Comment", "late")); },
       false},
      // Kinds the library changes on the way: transparency, palettes, 16 bits, interlacing.
      {"rgb colour key",
       [] { return PngOf(PatternImage(20, 20), Chunk("tRNS", std::string(6, '\0'))); }, false},
      {"grey colour key",
       [] { return PngOf(GreyPattern(20, 20), Chunk("tRNS", std::string(2, '\0'))); }, false},
      {"rgba", [] { return PngOf(MakeTestImage(TestKind::kRgba32)); }, true},
      // The library writes a 32-bit image without transparency as an RGB file.
      {"rgba opaque", [] { return PngOf(MakeTestImage(TestKind::kRgba32Opaque)); }, true},
      {"palette", [] { return PngOf(MakeTestImage(TestKind::kPalette8Opaque)); }, true},
      {"palette transparent", [] { return PngOf(MakeTestImage(TestKind::kPalette8)); }, false},
      {"grey 16", [] { return PngOf(MakeTestImage(TestKind::kGrey16)); }, true},
      {"rgb 16", [] { return PngOf(MakeTestImage(TestKind::kRgb16)); }, true},
      {"rgba 16", [] { return PngOf(MakeTestImage(TestKind::kRgba16)); }, true},
      // Grey and alpha, which the library widens to RGBA.
      {"grey alpha",
       [] {
         return LibpngFile({PNG_COLOR_TYPE_GRAY_ALPHA, 8});
       },
       true},
      {"grey alpha 16",
       [] {
         return LibpngFile({PNG_COLOR_TYPE_GRAY_ALPHA, 16});
       },
       true},
      // A palette shorter than its indices reach, with and without transparency.
      {"short palette",
       [] {
         return LibpngFile({PNG_COLOR_TYPE_PALETTE, 8});
       },
       true},
      {"transparent palette",
       [] {
         PngRecipe recipe{PNG_COLOR_TYPE_PALETTE, 8};
         recipe.transparent_palette = true;
         return LibpngFile(recipe);
       },
       false},
      // Gamma in a palette, in 16-bit samples, beside alpha.
      {"palette gamma",
       [] {
         return With(LibpngFile({PNG_COLOR_TYPE_PALETTE, 8}), Gamma(70000));
       },
       true},
      {"rgba 16 gamma",
       [] {
         return With(LibpngFile({PNG_COLOR_TYPE_RGB_ALPHA, 16}), Gamma(100000));
       },
       true},
      {"grey alpha gamma",
       [] {
         return With(LibpngFile({PNG_COLOR_TYPE_GRAY_ALPHA, 8}), Gamma(60000));
       },
       true},
      // Resolution and profiles of images that the library makes anew on the way.
      {"rgba resolution profile",
       [&] {
         return With(LibpngFile({PNG_COLOR_TYPE_RGB_ALPHA, 8}),
                     Chunk("pHYs", BigEndian(3780) + BigEndian(5906) + "\x01") + profile_chunk);
       },
       true},
      {"palette resolution profile",
       [&] {
         return With(LibpngFile({PNG_COLOR_TYPE_PALETTE, 8}),
                     Chunk("pHYs", BigEndian(3780) + BigEndian(5906) + "\x01") + profile_chunk);
       },
       true},
      {"grey 16 profile",
       [&] {
         return With(LibpngFile({PNG_COLOR_TYPE_GRAY, 16}), grey_profile_chunk + exif);
       },
       true},
      // Fewer than 8 bits a sample.
      {"grey 2 bit",
       [] {
         return LibpngFile({PNG_COLOR_TYPE_GRAY, 2});
       },
       false},
      {"palette 4 bit",
       [] {
         return LibpngFile({PNG_COLOR_TYPE_PALETTE, 4});
       },
       false},
      {"1 bit", [] { return PngOf(MakeTestImage(TestKind::kBit1)); }, false},
      {"4 bit", [] { return PngOf(MakeTestImage(TestKind::kBit4)); }, false},
      {"rgb interlaced", [] { return PngOf(PatternImage(37, 45), "", "", PNG_INTERLACED); }, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpectLibraryBytes(Write("case.png", c.png()), c.name), c.by_rows) << c.name;
  }
}

TEST_F(RowPipelineTest, EveryRowFilterIsUndoneAsTheLibraryUndoesIt) {
  const struct {
    const char* name;
    int filters;
  } filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},
                 {"up", PNG_FILTER_UP},       {"average", PNG_FILTER_AVG},
                 {"paeth", PNG_FILTER_PAETH}, {"all", PNG_ALL_FILTERS}};
  // Every size of pixel: 1 to 4 bytes at 8 bits a sample, 2 to 8 at 16.
  const struct {
    int colour_type;
    int bit_depth;
  } kinds[] = {{PNG_COLOR_TYPE_GRAY, 8},   {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
               {PNG_COLOR_TYPE_RGB, 8},    {PNG_COLOR_TYPE_RGB_ALPHA, 8},
               {PNG_COLOR_TYPE_GRAY, 16},  {PNG_COLOR_TYPE_GRAY_ALPHA, 16},
               {PNG_COLOR_TYPE_RGB, 16},   {PNG_COLOR_TYPE_RGB_ALPHA, 16},
               {PNG_COLOR_TYPE_PALETTE, 8}};
  for (const auto& f : filters) {
    for (const auto& k : kinds) {
      const std::string label = std::string(f.name) + " type " + std::to_string(k.colour_type) +
                                " depth " + std::to_string(k.bit_depth);
      const PngRecipe recipe{k.colour_type, k.bit_depth, f.filters};
      EXPECT_TRUE(ExpectLibraryBytes(Write("filtered.png", LibpngFile(recipe)), label)) << label;
    }
  }
  // One pixel wide, where the filters have no left neighbour at all.
  PngRecipe thin;
  thin.width = 1;
  EXPECT_TRUE(ExpectLibraryBytes(Write("thin.png", LibpngFile(thin)), "thin"));
}

TEST_F(RowPipelineTest, EncoderSettingsAndMetadataChoicesAreTheLibrarys) {
  const std::string rgb = Write(
      "rgb.png", PngOf(PatternImage(45, 37), testing::ProfileChunk(testing::FakeProfile("RGB ")) +
                                                 Text("Comment", "c") +
                                                 Chunk("eXIf", testing::CameraExif().Build())));
  const std::string grey = Write("grey.png", PngOf(GreyPattern(45, 37), Text("Comment", "c")));
  struct Case {
    int32_t flags;
    KeepMetadata keep;
  };
  const Case cases[] = {
      {95 | JPEG_SUBSAMPLING_444, KeepMetadata::kAll},
      {80 | JPEG_SUBSAMPLING_420 | JPEG_PROGRESSIVE, KeepMetadata::kNoPrivate},
      {75 | JPEG_SUBSAMPLING_422 | JPEG_OPTIMIZE, KeepMetadata::kProfileOnly},
      {50 | JPEG_SUBSAMPLING_411, KeepMetadata::kAll},
      {90 | JPEG_BASELINE, KeepMetadata::kAll},
      {0, KeepMetadata::kAll},
      {JPEG_QUALITYSUPERB, KeepMetadata::kAll},
  };
  for (const Case& c : cases) {
    job_.output_save_flags = c.flags;
    settings_.keep_metadata = c.keep;
    const std::string label = "flags " + std::to_string(c.flags);
    EXPECT_TRUE(ExpectLibraryBytes(rgb, label)) << label;
    EXPECT_TRUE(ExpectLibraryBytes(grey, label)) << label;
  }

  // A fixed depth that differs from the file's makes the library convert: not plain.
  job_.automatic_depth = 0;
  job_.output_bit_depth = 8;
  EXPECT_FALSE(ExpectLibraryBytes(rgb, "rgb to 8 bits"));
  job_.output_bit_depth = 24;
  EXPECT_FALSE(ExpectLibraryBytes(grey, "grey to 24 bits"));
  EXPECT_TRUE(ExpectLibraryBytes(rgb, "rgb at 24 bits"));
}

TEST_F(RowPipelineTest, AnyStepThatChangesPixelsLeavesTheFileToTheLibrary) {
  const std::string rgb = Write("rgb.png", PngOf(PatternImage(30, 20)));
  const std::vector<std::pair<const char*, std::function<void(Settings&)>>> steps = {
      {"rotation", [](Settings& s) { s.do_image_rotation = 1; }},
      {"resize", [](Settings& s) { s.do_image_resize = 1; }},
      {"flip", [](Settings& s) { s.do_image_flip_horizontal = 1; }},
      {"flop", [](Settings& s) { s.do_image_flip_vertical = 1; }},
      {"colours", [](Settings& s) { s.do_image_color_correction = 1; }},
      {"greyscale", [](Settings& s) { s.do_image_greyscale = 1; }},
      {"threshold", [](Settings& s) { s.do_image_threshold = 1; }},
      {"frame", [](Settings& s) { s.do_frame = FrameKind::kSolid; }},
  };
  job_.current_input_path = rgb;
  ASSERT_TRUE(PrepareImageByRows(settings_, formats_, job_));
  for (const auto& [name, turn_on] : steps) {
    Settings settings = settings_;
    turn_on(settings);
    EXPECT_FALSE(IsPlainConversion(settings, job_)) << name;
    EXPECT_FALSE(PrepareImageByRows(settings, formats_, job_)) << name;
  }
  // Another output format is the library's too.
  JobState png_job = job_;
  png_job.output_library_format = FIF_PNG;
  EXPECT_FALSE(IsPlainConversion(settings_, png_job));
}

TEST_F(RowPipelineTest, DamagedFilesFailAsOnTheLibrarysPath) {
  const std::string good = PngOf(PatternImage(203, 517));
  const size_t end = good.size() - 12;  // where IEND starts
  std::string bad_crc = good;
  bad_crc[end - 1] = static_cast<char>(bad_crc[end - 1] ^ 0x55);  // the last IDAT's check sum
  std::string bad_end = good;
  bad_end[good.size() - 1] = static_cast<char>(bad_end[good.size() - 1] ^ 0x55);
  std::string bad_data = good;
  bad_data[good.size() / 2] = static_cast<char>(bad_data[good.size() / 2] ^ 0xFF);
  std::string bad_ancillary = Chunk("abCd", "x");
  bad_ancillary.back() = static_cast<char>(bad_ancillary.back() ^ 0x55);
  const struct {
    const char* name;
    std::string bytes;
    bool fails;  // on the library's path; otherwise both paths write the same file
  } cases[] = {
      {"cut in the image data", good.substr(0, good.size() / 2), true},
      {"cut before the end", good.substr(0, end), true},
      {"image data check sum", bad_crc, true},
      {"end check sum", bad_end, true},
      {"flipped data", bad_data, true},
      {"an unknown critical chunk after the data",
       good.substr(0, end) + Chunk("ABCD", "x") + good.substr(end), true},
      {"a damaged ancillary chunk after the data",
       good.substr(0, end) + bad_ancillary + good.substr(end), false},
  };
  for (const auto& c : cases) {
    const std::string path = Write("damaged.png", c.bytes);
    job_.current_input_path = path;
    const PreparedImage library = PrepareImage(settings_, formats_, job_);
    EXPECT_EQ(library.result != ConvertResult::kConverted, c.fails) << c.name;
    // The pipeline never writes a file that the library finds bad.
    const bool by_rows = ExpectLibraryBytes(path, c.name);
    EXPECT_FALSE(c.fails && by_rows) << c.name;
  }
  EXPECT_FALSE(ExpectLibraryBytes(folder_.path() + "/missing.png", "missing"));
}

TEST_F(RowPipelineTest, EveryFileOfThePngSuiteComesOutAsTheLibraryWritesIt) {
  int by_rows = 0;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kSuite)) {
    if (entry.path().extension() != ".png") continue;
    ++files;
    if (ExpectLibraryBytes(entry.path().string(), entry.path().filename().string())) ++by_rows;
  }
  ASSERT_GT(files, 150);
  // The suite's non-interlaced 8-bit grey and colour files without transparency at least.
  EXPECT_GE(by_rows, 10);
}

// The whole run: one large file with two workers is written as one worker writes it, and a
// damaged one leaves no file behind.
class RowPipelineRunTest : public RowPipelineTest {
 protected:
  std::map<std::string, std::string> RunWith(int workers, const std::string& input) {
    const std::string out = folder_.path() + "/out" + std::to_string(workers) + "/";
    fs::create_directories(out);
    InputList inputs;
    inputs.SetAcceptedExtensions({"png"});
    JobState job = job_;
    job.input_base_folder = folder_.path() + "/";
    job.output_folder = out;
    job.worker_count = workers;
    EXPECT_TRUE(AddInputFile(inputs, job, input));
    TaskProgress progress;
    RunResources resources(3);
    ConversionRun run{settings_, formats_, inputs, job, progress, resources, nullptr};
    RunConversion(run);
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(out)) {
      files[entry.path().filename().string()] = testing::ReadFile(entry.path().string());
    }
    return files;
  }
};

TEST_F(RowPipelineRunTest, OneFileOnTwoWorkersIsWhatOneWorkerWrites) {
  const std::string good = PngOf(PatternImage(640, 480), Text("Comment", "whole"));
  const std::string path = Write("photo.png", good);
  const auto one = RunWith(1, path);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(RunWith(2, path), one);

  const std::string broken = Write("broken.png", good.substr(0, good.size() * 3 / 4));
  fs::remove_all(folder_.path() + "/out2");
  EXPECT_TRUE(RunWith(2, broken).empty());
}

}  // namespace
}  // namespace quill
