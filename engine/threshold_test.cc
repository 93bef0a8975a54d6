// Turning images of every depth into black and white at a grey level.
#include "engine/threshold.h"

#include <gtest/gtest.h>

#include <utility>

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

class ThresholdTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseImageLibrary(); }
  void SetUp() override { ResetSettings(settings_, DefaultsFlavour::kConsole); }

  Settings settings_;
};

TEST_F(ThresholdTest, PixelsAtOrAboveTheLevelTurnWhiteTheRestBlack) {
  // The grey ramp: x = 31 is 125, x = 32 is 129, x = 62 is 250, x = 63 is 255.
  struct Case {
    int32_t level;
    Colour at0, at31, at32, at62, at63;
  };
  const Case cases[] = {
      {128, kBlack, kBlack, kWhite, kWhite, kWhite},
      {384, kBlack, kBlack, kWhite, kWhite, kWhite},  // only the low byte counts
      {255, kBlack, kBlack, kBlack, kBlack, kWhite},
      {256, kWhite, kWhite, kWhite, kWhite, kWhite},  // level 0
  };
  settings_.do_image_threshold = 1;
  for (const Case& c : cases) {
    settings_.image_threshold = c.level;
    const Image bw = Threshold(MakeTestImage(TestKind::kGrey8), settings_);
    ASSERT_TRUE(bw);
    EXPECT_EQ(bw.bpp(), 1);
    EXPECT_EQ(PixelAt(bw, 0, 0), c.at0) << c.level;
    EXPECT_EQ(PixelAt(bw, 31, 0), c.at31) << c.level;
    EXPECT_EQ(PixelAt(bw, 32, 0), c.at32) << c.level;
    EXPECT_EQ(PixelAt(bw, 62, 0), c.at62) << c.level;
    EXPECT_EQ(PixelAt(bw, 63, 0), c.at63) << c.level;
  }
}

TEST_F(ThresholdTest, EveryDepthBecomesOneBit) {
  settings_.do_image_threshold = 1;
  settings_.image_threshold = 128;
  for (const TestKind kind :
       {TestKind::kBit1, TestKind::kBit4, TestKind::kPalette8Opaque, TestKind::kRgb24,
        TestKind::kRgba32Opaque, TestKind::kRgb16, TestKind::kRgba16}) {
    const Image bw = Threshold(MakeTestImage(kind), settings_);
    ASSERT_TRUE(bw) << static_cast<int>(kind);
    EXPECT_EQ(bw.bpp(), 1) << static_cast<int>(kind);
  }
  // Red and blue are both darker than the middle grey.
  const Image bw = Threshold(MakeTestImage(TestKind::kRgb24), settings_);
  EXPECT_EQ(PixelAt(bw, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(bw, 63, 0), kBlack);
}

TEST_F(ThresholdTest, OffOrNoImageChangesNothing) {
  Image image = MakeTestImage(TestKind::kRgb24);
  FIBITMAP* const handle = image.get();
  EXPECT_EQ(Threshold(std::move(image), settings_).get(), handle);
  settings_.do_image_threshold = 1;
  EXPECT_FALSE(Threshold(Image(), settings_));
}

}  // namespace
}  // namespace quill
