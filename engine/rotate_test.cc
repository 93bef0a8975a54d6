// Turning the image: quarter turns, simple and advanced rotation, and the size limits of a turn.
#include "engine/rotate.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/image_library.h"
#include "engine/test_images.h"

namespace quill {
namespace {

using testing::Colour;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::MakeTestImage;
using testing::PixelAt;
using testing::TestKind;

class RotateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseImageLibrary(); }
  void SetUp() override { ResetSettings(settings_, DefaultsFlavour::kConsole); }

  void SetRotation(int8_t type, int32_t angle, const char* back = "000000") {
    settings_.do_image_rotation = 1;
    settings_.image_rotation_type = static_cast<RotationType>(type);
    settings_.transform_image_rotation = angle;
    settings_.image_rotation_back_color = back;
  }

  Settings settings_;
};

// A `width` x `height` image of one colour, 24 or 32 bits (opaque).
Image Filled(int width, int height, Colour colour, int bpp = 24) {
  Image image = bpp == 32 ? Image(FreeImage_Allocate(width, height, 32, FI_RGBA_RED_MASK,
                                                     FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK))
                          : Image(FreeImage_Allocate(width, height, bpp));
  const RGBQUAD quad{colour.blue, colour.green, colour.red, 255};
  FreeImage_FillBackground(image.get(), &quad, 0);
  return image;
}

TEST_F(RotateTest, QuarterTurnSwapsTheSidesAndTurnsAgainstTheClock) {
  SetRotation(0, 90);
  const Image turned = Rotate(MakeTestImage(TestKind::kRgb24, 640, 480), settings_);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned.width(), 480);
  EXPECT_EQ(turned.height(), 640);
  EXPECT_EQ(turned.bpp(), 24);
  // The left (red) half ends at the bottom, the right (blue) half at the top.
  EXPECT_EQ(PixelAt(turned, 0, 0), kBlue);
  EXPECT_EQ(PixelAt(turned, 479, 0), kBlue);
  EXPECT_EQ(PixelAt(turned, 0, 639), kRed);
  EXPECT_EQ(PixelAt(turned, 479, 639), kRed);
}

TEST_F(RotateTest, SimpleRotationGrowsTheCanvasAndFillsTheCornersWithTheBackColour) {
  SetRotation(0, 45, "FF0000");
  for (const int bpp : {24, 32}) {
    const Image turned = Rotate(Filled(640, 480, kGreen, bpp), settings_);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned.bpp(), bpp);
    EXPECT_GT(turned.width(), 640);
    EXPECT_GT(turned.height(), 480);
    const unsigned right = static_cast<unsigned>(turned.width()) - 1;
    const unsigned bottom = static_cast<unsigned>(turned.height()) - 1;
    for (const auto& [x, y] : std::vector<std::pair<unsigned, unsigned>>{
             {0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
      EXPECT_EQ(PixelAt(turned, x, y), kRed) << bpp << " bits at " << x << "," << y;
    }
    EXPECT_EQ(PixelAt(turned, right / 2, bottom / 2), kGreen) << bpp;
    if (bpp == 32) {
      // The back colour's fourth byte is 0: in a 32-bit image the corners are transparent.
      RGBQUAD corner{};
      FreeImage_GetPixelColor(turned.get(), 0, 0, &corner);
      EXPECT_EQ(corner.rgbReserved, 0);
      EXPECT_TRUE(FreeImage_IsTransparent(turned.get()));
    }
  }
}

TEST(TurnedSizeTest, ATurnThatWouldPassTheLimitsIsRefused) {
  const struct {
    int64_t width, height;
    int32_t angle;
    bool within;
  } cases[] = {
      {16384, 16384, 90, false},  // 2^28 pixels and the rounding pixel
      {16000, 16000, 90, true},  {16000, 16000, 45, false}, {11000, 11000, 30, true},
      {65000, 10, 0, true},      {65000, 10, 10, false},    {2, 2, 45, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TurnedSizeWithinLimits(c.width, c.height, c.angle), c.within)
        << c.width << " x " << c.height << " by " << c.angle;
  }
  // In the pipeline such a turn fails the file before anything is allocated.
  Settings settings;
  ResetSettings(settings, DefaultsFlavour::kConsole);
  settings.do_image_rotation = 1;
  settings.transform_image_rotation = 10;
  EXPECT_FALSE(Rotate(Image(FreeImage_Allocate(65000, 10, 24)), settings));
}

TEST_F(RotateTest, AdvancedRotationKeepsTheSize) {
  SetRotation(1, 45, "FF0000");
  const Image turned = Rotate(MakeTestImage(TestKind::kRgb24, 640, 480), settings_);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned.width(), 640);
  EXPECT_EQ(turned.height(), 480);
  EXPECT_EQ(turned.bpp(), 24);
  // Turned about the centre: the pixel left of the centre now comes from below-left of it,
  // still red; the one right of it from above-right, still blue.
  EXPECT_EQ(PixelAt(turned, 200, 240), kRed);
  EXPECT_EQ(PixelAt(turned, 440, 240), kBlue);
  // Not the plain image: on the vertical centre line red lies below and blue above.
  EXPECT_EQ(PixelAt(turned, 320, 400), kRed);
  EXPECT_EQ(PixelAt(turned, 320, 80), kBlue);
}

TEST_F(RotateTest, NothingHappensOutsideTheOpenRangeOrWhenOff) {
  struct Case {
    int8_t on;
    int8_t type;
    int32_t angle;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{1, 0, 360}, Case{1, 1, 360}, Case{1, 0, -90},
                        Case{1, 0, 450}, Case{0, 0, 90}}) {
    SetRotation(c.type, c.angle);
    settings_.do_image_rotation = c.on;
    Image image = MakeTestImage(TestKind::kGrey8);
    FIBITMAP* const handle = image.get();
    const Image result = Rotate(std::move(image), settings_);
    EXPECT_EQ(result.get(), handle) << c.angle;
    EXPECT_EQ(result.bpp(), 8) << c.angle;
  }
  SetRotation(0, 90);
  EXPECT_FALSE(Rotate(Image(), settings_));
}

TEST_F(RotateTest, OnlyTwentyFourAndThirtyTwoBitsAreRotatedAsTheyAre) {
  struct Case {
    TestKind kind;
    int32_t depth_after;
  };
  Image rgb565(FreeImage_ConvertTo16Bits565(MakeTestImage(TestKind::kRgb24).get()));
  for (const Case& c :
       {Case{TestKind::kBit1, 24}, Case{TestKind::kBit4, 24}, Case{TestKind::kPalette8Opaque, 24},
        Case{TestKind::kGrey8, 24}, Case{TestKind::kRgb16, 24}, Case{TestKind::kRgba16, 24},
        Case{TestKind::kRgb24, 24}, Case{TestKind::kRgba32Opaque, 32}}) {
    for (const int8_t type : {0, 1}) {
      SetRotation(type, 90);
      const Image turned = Rotate(MakeTestImage(c.kind), settings_);
      ASSERT_TRUE(turned);
      EXPECT_EQ(turned.bpp(), c.depth_after) << static_cast<int>(c.kind);
      EXPECT_EQ(turned.type(), FIT_BITMAP);
    }
  }
  SetRotation(0, 90);
  const Image turned = Rotate(std::move(rgb565), settings_);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned.bpp(), 24);
  EXPECT_EQ(turned.width(), 48);
}

TEST_F(RotateTest, AnUnknownTypeOnlyWidens) {
  SetRotation(2, 90);
  Image colour = MakeTestImage(TestKind::kRgb24);
  FIBITMAP* const handle = colour.get();
  EXPECT_EQ(Rotate(std::move(colour), settings_).get(), handle);

  const Image widened = Rotate(MakeTestImage(TestKind::kPalette8Opaque), settings_);
  ASSERT_TRUE(widened);
  EXPECT_EQ(widened.bpp(), 24);
  EXPECT_EQ(widened.width(), 64);
  EXPECT_EQ(PixelAt(widened, 0, 0), kRed);
  EXPECT_EQ(PixelAt(widened, 63, 0), kGreen);
}

}  // namespace
}  // namespace quill
