// Colour correction: brightness, contrast and gamma.
#include "engine/adjust_colors.h"

#include <gtest/gtest.h>

#include "engine/image_library.h"
#include "engine/test_images.h"

namespace quill {
namespace {

using testing::Colour;
using testing::kWhite;
using testing::MakeTestImage;
using testing::PixelAt;
using testing::TestKind;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kCyan{0, 255, 255};
constexpr Colour kYellow{255, 255, 0};

class AdjustColorsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseImageLibrary(); }
  void SetUp() override { ResetSettings(settings_, DefaultsFlavour::kConsole); }

  Settings settings_;
};

// A 24-bit image of one grey level.
Image GreyPicture(BYTE level) {
  Image image(FreeImage_Allocate(8, 6, 24));
  const RGBQUAD quad{level, level, level, 0};
  FreeImage_FillBackground(image.get(), &quad, 0);
  return image;
}

TEST_F(AdjustColorsTest, NarrowAndWideImagesAreAdjustedAtTwentyFourBitsTheOthersAsTheyAre) {
  struct Case {
    TestKind kind;
    int32_t depth_after;
    bool same_image;
    Colour left, right;  // after inverting
  };
  const Case cases[] = {
      {TestKind::kBit1, 24, false, kWhite, kBlack},
      {TestKind::kBit4, 24, false, kCyan, kYellow},
      {TestKind::kPalette8Opaque, 8, true, kCyan, {255, 95, 255}},
      {TestKind::kRgb24, 24, true, kCyan, kYellow},
      {TestKind::kRgba32Opaque, 32, true, kCyan, kYellow},
      {TestKind::kRgb16, 24, false, {}, {}},  // tone levels differ; only the depth is checked
  };
  for (const bool invert : {false, true}) {
    settings_.do_image_color_correction = 1;
    settings_.image_invert = invert ? 1 : 0;
    for (const Case& c : cases) {
      const int kind = static_cast<int>(c.kind);
      Image image = MakeTestImage(c.kind);
      const Colour left = image.bpp() <= 32 ? PixelAt(image, 0, 0) : Colour{};
      const Colour right = image.bpp() <= 32 ? PixelAt(image, 63, 47) : Colour{};
      FIBITMAP* const handle = image.get();
      const Image adjusted = AdjustColors(std::move(image), settings_);
      ASSERT_TRUE(adjusted) << kind;
      EXPECT_EQ(adjusted.bpp(), c.depth_after) << kind;
      EXPECT_EQ(adjusted.get() == handle, c.same_image) << kind;
      if (c.kind == TestKind::kRgb16) continue;
      // Without inversion (and the neutral other values) the colours stay as they were.
      EXPECT_EQ(PixelAt(adjusted, 0, 0), invert ? c.left : left) << kind;
      EXPECT_EQ(PixelAt(adjusted, 63, 47), invert ? c.right : right) << kind;
    }
  }
}

TEST_F(AdjustColorsTest, BrightnessContrastAndGammaReachTheLibrary) {
  struct Case {
    int32_t brightness, contrast;
    float gamma;
    int8_t invert;
    BYTE from, to;
  };
  const Case cases[] = {
      {0, 0, 1.0f, 0, 100, 100},    {50, 0, 1.0f, 0, 100, 150}, {-100, 0, 1.0f, 0, 100, 0},
      {0, -100, 1.0f, 0, 100, 128}, {0, 0, 2.0f, 0, 100, 160},  {0, 0, 0.5f, 0, 100, 39},
      {0, 0, 1.0f, 1, 100, 155},
  };
  settings_.do_image_color_correction = 1;
  for (const Case& c : cases) {
    settings_.image_brightness = c.brightness;
    settings_.image_contrast = c.contrast;
    settings_.image_gamma = c.gamma;
    settings_.image_invert = c.invert;
    const Image adjusted = AdjustColors(GreyPicture(c.from), settings_);
    ASSERT_TRUE(adjusted);
    EXPECT_TRUE(testing::Near(PixelAt(adjusted, 3, 2), {c.to, c.to, c.to}, 1))
        << c.brightness << " " << c.contrast << " " << c.gamma << " -> "
        << int{PixelAt(adjusted, 3, 2).red};
  }
}

TEST_F(AdjustColorsTest, OffOrNoImageChangesNothing) {
  settings_.image_invert = 1;
  settings_.image_brightness = 50;
  Image image = MakeTestImage(TestKind::kBit1);
  FIBITMAP* const handle = image.get();
  const Image same = AdjustColors(std::move(image), settings_);
  EXPECT_EQ(same.get(), handle);
  EXPECT_EQ(PixelAt(same, 0, 0), kBlack);
  settings_.do_image_color_correction = 1;
  EXPECT_FALSE(AdjustColors(Image(), settings_));
}

}  // namespace
}  // namespace quill
