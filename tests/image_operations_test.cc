// Image operations switched on from the command line, read back from the written JPEG files
// with the system's own image tools.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/quillpix_test.h"

namespace quill {
namespace {

using testing::ProgramResult;
using ImageOperationsTest = QuillpixTest;

struct Rgb {
  int red = -1, green = -1, blue = -1;
};

// The colour of one pixel of a file, as ImageMagick reads it.
Rgb PixelOf(const std::string& path, int x, int y) {
  const std::string text =
      testing::RunProgram({"convert", path, "-format",
                           "%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) +
                               "}.r+0.5)] %[fx:int(255*p{" + std::to_string(x) + "," +
                               std::to_string(y) + "}.g+0.5)] %[fx:int(255*p{" + std::to_string(x) +
                               "," + std::to_string(y) + "}.b+0.5)]",
                           "info:"})
          .out;
  Rgb rgb;
  std::sscanf(text.c_str(), "%d %d %d", &rgb.red, &rgb.green, &rgb.blue);
  return rgb;
}

// Within the error that quality 95 without chroma subsampling leaves in a flat area.
void ExpectNear(const Rgb& got, const Rgb& want, const std::string& where) {
  constexpr int kTolerance = 6;
  EXPECT_NEAR(got.red, want.red, kTolerance) << where;
  EXPECT_NEAR(got.green, want.green, kTolerance) << where;
  EXPECT_NEAR(got.blue, want.blue, kTolerance) << where;
}

TEST_F(ImageOperationsTest, FrameAndWatermarksLandWhereTheSettingsSay) {
  // Written as a colour PNG: a plain white one would be stored grey, and automatic depth would
  // then write a grey JPEG.
  folder_.MakeFolder("in");
  ASSERT_EQ(testing::RunProgram({"convert", "-size", "200x150", "xc:white", "-type", "TrueColor",
                                 "PNG24:" + (folder_ / "in/white.png")})
                .exit_code,
            0);
  MakePng("logo.png", "xc:red", "20x10");
  folder_.MakeFolder("out");
  const std::string in = folder_ / "in";
  const std::string out = folder_ / "out";
  const std::string frame_options[] = {
      "--fr-solid-left=10",   "--fr-solid-right=10",          "--fr-solid-top=10",
      "--fr-solid-bottom=10", "--fr-solid-left-color=FF0000", "--fr-solid-top-color=0000FF"};

  // A text block with an opaque green box, placed inside the frame at the top left.
  std::vector<std::string> args = {"-q",
                                   "-i",
                                   in,
                                   "-o",
                                   out,
                                   "--wm-text=A%eol%B",
                                   "--wm-back-color=00FF00",
                                   "--wm-back-opacity=255",
                                   "--wm-text-padding=8",
                                   "--wm-text-position=topleft",
                                   "--wm-text-boundary=frame"};
  args.insert(args.end(), std::begin(frame_options), std::end(frame_options));
  ProgramResult r = Run(args);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string written = out + "/white.jpg";
  ExpectNear(PixelOf(written, 3, 75), {255, 0, 0}, "left band");
  ExpectNear(PixelOf(written, 100, 3), {0, 0, 255}, "top band");
  ExpectNear(PixelOf(written, 196, 75), {0, 0, 0}, "right band");
  ExpectNear(PixelOf(written, 22, 22), {0, 255, 0}, "box inside the frame, after the offset");
  ExpectNear(PixelOf(written, 18, 18), {255, 255, 255}, "between frame and box");
  ExpectNear(PixelOf(written, 100, 75), {255, 255, 255}, "middle");

  // A picture at half opacity at the bottom right, ten pixels from the edges.
  r = Run({"-q", "-i", in, "-o", out, "--wm-image=" + (folder_ / "logo.png"),
           "--wm-image-opacity=128"});
  ASSERT_EQ(r.exit_code, 0) << r.out;
  ExpectNear(PixelOf(written, 180, 135), {255, 127, 127}, "picture at half opacity");
  ExpectNear(PixelOf(written, 160, 135), {255, 255, 255}, "left of the picture");
}

TEST_F(ImageOperationsTest, WatermarkFontSizesAndTheDefaultFace) {
  folder_.MakeFolder("in");
  ASSERT_EQ(testing::RunProgram({"convert", "-size", "200x100", "xc:white", "-type", "TrueColor",
                                 "PNG24:" + (folder_ / "in/white.png")})
                .exit_code,
            0);
  // One line in a solid box of the text's own colour, so that the box shows the line's height.
  const std::vector<std::string> box = {"-q",
                                        "-i",
                                        folder_ / "in",
                                        "--wm-text=Hg",
                                        "--wm-font-color=000000",
                                        "--wm-back-color=000000",
                                        "--wm-back-opacity=255",
                                        "--wm-text-padding=0",
                                        "--wm-text-position=topleft"};
  // An empty font can be given in a profile only: the command line refuses an empty value.
  folder_.MakeFile("no-font.ini", "[CLI]\r\n--wm-font =\r\n");
  const struct {
    std::string name;
    std::vector<std::string> options;
    int min_height, max_height;  // of the box, in pixels
  } cases[] = {
      // 20 points: a character height of 27 pixels, and a taller line.
      {"20", {"--wm-font-size=20"}, 29, 34},
      // -20: the whole cell, ascent plus descent, 27 pixels high.
      {"-20", {"--wm-font-size=-20"}, 25, 28},
      // 0: the default cell of 16 pixels, the same as -12 points.
      {"0", {"--wm-font-size=0"}, 14, 17},
      {"-12", {"--wm-font-size=-12"}, 14, 17},
      // No font name: the system's default face, as the name "sans" gives it.
      {"no font", {"--profile=" + (folder_ / "no-font.ini")}, 16, 24},
      {"sans", {"--wm-font=sans"}, 16, 24},
  };
  std::map<std::string, std::string> written;
  for (const auto& c : cases) {
    const std::string out = folder_.MakeFolder("out-" + c.name);
    std::vector<std::string> args = box;
    args.insert(args.end(), {"-o", out});
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult r = Run(args);
    ASSERT_EQ(r.exit_code, 0) << c.name << "\n" << r.out << r.err;
    const std::string file = out + "/white.jpg";
    written[c.name] = testing::ReadFile(file);
    // The box's height: what is left after trimming the white around it.
    const int height = std::stoi(
        testing::RunProgram({"convert", file, "-fuzz", "30%", "-trim", "-format", "%h", "info:"})
            .out);
    EXPECT_GE(height, c.min_height) << c.name;
    EXPECT_LE(height, c.max_height) << c.name;
  }
  EXPECT_EQ(written["0"], written["-12"]);
  EXPECT_EQ(written["no font"], written["sans"]);
  EXPECT_NE(written["20"], written["-20"]);
}

TEST_F(ImageOperationsTest, RotationResizeAndFlipsChangeTheGeometry) {
  folder_.MakeFolder("in");
  ASSERT_EQ(testing::RunProgram({"convert", "-size", "64x48", "gradient:red-blue", "-depth", "8",
                                 "PNG24:" + (folder_ / "in/photo.png")})
                .exit_code,
            0);
  folder_.MakeFolder("out");
  const std::string written = folder_ / "out/photo.jpg";
  const struct {
    std::vector<std::string> options;
    std::string size;
  } cases[] = {
      {{"--rotation=90"}, "48 64"},
      {{"--rotation=90", "--width=50", "--width-unit=percent", "--height=50",
        "--height-unit=percent"},
       "24 32"},
      {{"--width=32", "--height=1", "--keep-aspect-ratio"}, "32 24"},
      {{"--rotation=45", "--rotation-type=advanced"}, "64 48"},
      {{"--flip-horizontal", "--flip-vertical"}, "64 48"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-q", "-i", folder_ / "in", "-o", folder_ / "out"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult r = Run(args);
    ASSERT_EQ(r.exit_code, 0) << c.options[0] << "\n" << r.out;
    EXPECT_EQ(Identify(written, "%w %h"), c.size) << c.options[0];
  }
  // The half turn put the blue end at the top.
  ExpectNear(PixelOf(written, 32, 1), {0, 0, 255}, "top after both flips");
}

TEST_F(ImageOperationsTest, OutputsAreGreyExactlyWhenTheStepsLeaveThemGrey) {
  folder_.MakeFolder("in");
  folder_.MakeFolder("out");
  const std::string colour = folder_ / "in/colour.png";
  const std::string grey = folder_ / "in/grey.png";
  const std::string mono = folder_ / "in/mono.png";
  ASSERT_EQ(testing::RunProgram({"convert", "-size", "64x48", "gradient:red-blue", "-depth", "8",
                                 "PNG24:" + colour})
                .exit_code,
            0);
  ASSERT_EQ(testing::RunProgram({"convert", "-size", "64x48", "gradient:white-black", "-depth", "8",
                                 "-define", "png:color-type=0", grey})
                .exit_code,
            0);
  ASSERT_EQ(testing::RunProgram({"convert", "-size", "64x48", "pattern:checkerboard", "-monochrome",
                                 "-define", "png:bit-depth=1", "-define", "png:color-type=0",
                                 mono})
                .exit_code,
            0);
  const std::vector<std::string> red_frame = {"--fr-solid-left=6", "--fr-solid-right=6",
                                              "--fr-solid-top=6", "--fr-solid-bottom=6",
                                              "--fr-solid-left-color=FF0000",
                                              "--fr-solid-right-color=FF0000",
                                              "--fr-solid-top-color=FF0000",
                                              "--fr-solid-bottom-color=FF0000"};
  const std::vector<std::string> grey_frame = {"--fr-solid-left=6", "--fr-solid-left-color=808080"};
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    std::string input;
    std::vector<std::string> options;
    std::string colour_space;  // as written, with the depth the name says
    std::string bpp;
  } cases[] = {
      {grey, {}, "Gray", "8"},
      {mono, {}, "Gray", "8"},
      {colour, {}, "sRGB", "24"},
      // Colour drawn on grey is written as colour.
      {grey, red_frame, "sRGB", "24"},
      {grey, {"--wm-text=Hello", "--wm-font-color=0000FF", "--wm-text-opacity=255"}, "sRGB", "24"},
      {grey, {"--rotation=30", "--rotation-back-color=FF0000"}, "sRGB", "24"},
      // Grey drawn on grey, and colour made grey, are written grey.
      {grey, grey_frame, "Gray", "8"},
      {grey, {"--rotation=30", "--rotation-back-color=FF0000", "--greyscale"}, "Gray", "8"},
      {colour, {"--greyscale"}, "Gray", "8"},
      {colour, {"--threshold=128"}, "Gray", "8"},
      {mono, {"--threshold=128"}, "Gray", "8"},
      // Colour drawn after the greyscale step stays.
      {colour, with({"--greyscale"}, red_frame), "sRGB", "24"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder_ / "out");
    folder_.MakeFolder("out");
    std::vector<std::string> args = {"-q", "-i", c.input, "-o", folder_ / "out",
                                     "--filename-mask=%filename%_%bpp%.%ext%"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult r = Run(args);
    const std::string where = c.input + (c.options.empty() ? "" : " " + c.options[0]);
    ASSERT_EQ(r.exit_code, 0) << where << "\n" << r.out;
    const std::string stem = std::filesystem::path(c.input).stem().string();
    const std::string written = folder_ / ("out/" + stem + "_" + c.bpp + ".jpg");
    EXPECT_EQ(Identify(written, "%[colorspace]"), c.colour_space) << where;
  }

  // The red frame is red on the grey picture, and the picture inside stays grey.
  ASSERT_EQ(Run(with({"-q", "-i", grey, "-o", folder_ / "out"}, red_frame)).exit_code, 0);
  const std::string framed = folder_ / "out/grey.jpg";
  ExpectNear(PixelOf(framed, 2, 24), {255, 0, 0}, "left band");
  const Rgb inside = PixelOf(framed, 32, 24);
  EXPECT_NEAR(inside.red, inside.green, 2);
  EXPECT_NEAR(inside.green, inside.blue, 2);
}

}  // namespace
}  // namespace quill
