// Resizing the image: new sizes in pixels and percent, the limits, and each algorithm's filter.
#include "engine/resize.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "engine/image_library.h"
#include "engine/test_images.h"

namespace quill {
namespace {

class ResizeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseImageLibrary(); }
  void SetUp() override { ResetSettings(settings_, DefaultsFlavour::kConsole); }

  struct Target {
    int32_t width;
    int8_t width_unit;
    int32_t height;
    int8_t height_unit;
    int8_t keep_aspect = 0;
    int8_t type = 0;
  };
  void SetTarget(const Target& t) {
    settings_.do_image_resize = 1;
    settings_.image_width = t.width;
    settings_.image_width_unit = static_cast<SizeUnit>(t.width_unit);
    settings_.image_height = t.height;
    settings_.image_height_unit = static_cast<SizeUnit>(t.height_unit);
    settings_.keep_aspect_ratio = t.keep_aspect;
    settings_.image_resize_type = static_cast<ResizeType>(t.type);
  }
  // An 8-bit image of the given size (its pixels do not matter here).
  static Image Blank(int width, int height) { return Image(FreeImage_Allocate(width, height, 8)); }

  Settings settings_;
};

constexpr int8_t kPx = 0;
constexpr int8_t kPct = 1;

TEST_F(ResizeTest, NewSizes) {
  struct Case {
    int width, height;
    ResizeTest::Target target;
    int new_width, new_height;
  };
  const Case cases[] = {
      // Percent: halves go to the even neighbour (320.5, 240.5 and 961.5).
      {641, 481, {50, kPct, 50, kPct}, 320, 240},
      {641, 480, {150, kPct, 150, kPct}, 962, 720},
      // Each side has its own unit.
      {640, 480, {200, kPx, 50, kPct}, 200, 240},
      // Keep aspect: the longer side takes its target, the other target is not used.
      {1600, 1200, {800, kPx, 100, kPx, 1}, 800, 600},
      {1200, 1600, {800, kPx, 800, kPx, 1}, 600, 800},
      // ... and the other side's halves go away from zero (2.5 becomes 3).
      {400, 100, {10, kPx, 999, kPx, 1}, 10, 3},
      {100, 400, {999, kPx, 10, kPx, 1}, 3, 10},
      // Large images only: an image reaching the target in either direction is resized.
      {640, 700, {800, kPx, 600, kPx, 0, 1}, 800, 600},
      {800, 480, {800, kPx, 600, kPx, 0, 1}, 800, 600},
      {640, 700, {800, kPx, 600, kPx, 1, 1}, 549, 600},
  };
  for (const Case& c : cases) {
    SetTarget(c.target);
    const Image resized = Resize(Blank(c.width, c.height), settings_, c.width, c.height);
    ASSERT_TRUE(resized) << c.width << "x" << c.height;
    EXPECT_EQ(resized.width(), c.new_width) << c.width << "x" << c.height;
    EXPECT_EQ(resized.height(), c.new_height) << c.width << "x" << c.height;
  }
}

TEST_F(ResizeTest, ImagesLeftAsTheyAre) {
  struct Case {
    int width, height;
    ResizeTest::Target target;
    int8_t on = 1;
  };
  const Case cases[] = {
      {640, 480, {800, kPx, 600, kPx, 0, 1}},  // large images only, smaller both ways
      {640, 480, {640, kPx, 480, kPx}},        // already the target
      {640, 480, {100, kPct, 100, kPct}},     {640, 480, {0, kPx, 300, kPx}},  // no target
      {640, 480, {300, kPx, -5, kPx}},        {640, 480, {300, 2, 300, kPx}},  // unknown unit
      {640, 480, {300, kPx, 300, kPx}, 0},
  };
  for (const Case& c : cases) {
    SetTarget(c.target);
    settings_.do_image_resize = c.on;
    Image image = Blank(c.width, c.height);
    FIBITMAP* const handle = image.get();
    EXPECT_EQ(Resize(std::move(image), settings_, c.width, c.height).get(), handle)
        << c.target.width << "x" << c.target.height;
  }
  SetTarget({300, kPx, 300, kPx});
  EXPECT_FALSE(Resize(Image(), settings_, 640, 480));
}

TEST_F(ResizeTest, AbsurdSizesFailInsteadOfBeingAttempted) {
  struct Case {
    int width, height;
    ResizeTest::Target target;
  };
  const Case cases[] = {
      {100, 100, {70000, kPx, 10, kPx}},                // a side too long
      {100, 100, {10, kPx, 70000, kPx}},                //
      {100, 100, {20000, kPct, 20000, kPct}},           // 20000 x 20000 pixels
      {10, 1000, {10, kPx, 70000, kPx, 1}},             // kept in proportion: 700 x 70000
      {641, 481, {INT32_MAX, kPct, INT32_MAX, kPct}},   // far beyond any int
      {641, 481, {INT32_MAX, kPx, INT32_MAX, kPx, 1}},  //
  };
  for (const Case& c : cases) {
    SetTarget(c.target);
    EXPECT_FALSE(Resize(Blank(c.width, c.height), settings_, c.width, c.height))
        << c.target.width << "x" << c.target.height;
  }
}

TEST_F(ResizeTest, EachAlgorithmUsesItsFilter) {
  // A small picture with sharp edges, enlarged: every filter gives different pixels.
  Image source(FreeImage_Allocate(6, 5, 24));
  for (unsigned y = 0; y < 5; ++y) {
    for (unsigned x = 0; x < 6; ++x) {
      RGBQUAD q{static_cast<BYTE>((x * 97 + y * 31) % 256), static_cast<BYTE>((x * y * 53) % 256),
                static_cast<BYTE>(((x + y) % 2) * 255), 0};
      FreeImage_SetPixelColor(source.get(), x, y, &q);
    }
  }
  const auto pixels = [](const Image& image) {
    std::vector<BYTE> bytes;
    for (int y = 0; y < image.height(); ++y) {
      const BYTE* row = FreeImage_GetScanLine(image.get(), y);
      bytes.insert(bytes.end(), row, row + image.width() * 3);
    }
    return bytes;
  };
  const auto rescaled = [&](FREE_IMAGE_FILTER filter) {
    return pixels(Image(FreeImage_Rescale(source.get(), 17, 13, filter)));
  };
  ASSERT_TRUE(rescaled(FILTER_BILINEAR) != rescaled(FILTER_BICUBIC));

  struct Case {
    int8_t algorithm;
    FREE_IMAGE_FILTER filter;
  };
  for (const Case& c :
       {Case{0, FILTER_BOX}, Case{1, FILTER_BILINEAR}, Case{2, FILTER_BSPLINE},
        Case{3, FILTER_BICUBIC}, Case{4, FILTER_CATMULLROM}, Case{5, FILTER_LANCZOS3},
        Case{6, FILTER_BICUBIC}, Case{-1, FILTER_BICUBIC}}) {
    SetTarget({17, kPx, 13, kPx});
    settings_.image_resize_algorithm = static_cast<ResizeFilter>(c.algorithm);
    Image copy(FreeImage_Clone(source.get()));
    const Image resized = Resize(std::move(copy), settings_, 6, 5);
    ASSERT_TRUE(resized);
    EXPECT_TRUE(pixels(resized) == rescaled(c.filter)) << static_cast<int>(c.algorithm);
  }
}

}  // namespace
}  // namespace quill
