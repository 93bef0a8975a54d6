// Turning images of every depth into 8-bit grey.
#include "engine/greyscale.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/image_library.h"
#include "engine/test_images.h"

namespace quill {
namespace {

using testing::Colour;
using testing::MakeTestImage;
using testing::PixelAt;
using testing::TestKind;

// The image library is initialised once for the suite, and the settings are reset before each test
// so that a flag set in one test does not carry into the next.
class GreyscaleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseImageLibrary(); }
  void SetUp() override { ResetSettings(settings_, DefaultsFlavour::kConsole); }

  Settings settings_;
};

TEST_F(GreyscaleTest, EveryDepthBecomesEightBitGrey) {
  settings_.do_image_greyscale = 1;
  for (const TestKind kind :
       {TestKind::kBit1, TestKind::kBit4, TestKind::kPalette8Opaque, TestKind::kGrey8,
        TestKind::kRgb24, TestKind::kRgba32Opaque, TestKind::kRgb16, TestKind::kRgba16}) {
    const Image grey = Greyscale(MakeTestImage(kind), settings_);
    ASSERT_TRUE(grey) << static_cast<int>(kind);
    EXPECT_EQ(grey.bpp(), 8) << static_cast<int>(kind);
    EXPECT_EQ(FreeImage_GetColorType(grey.get()), FIC_MINISBLACK) << static_cast<int>(kind);
    const Colour left = PixelAt(grey, 0, 0);
    const Colour right = PixelAt(grey, 63, 0);
    EXPECT_EQ(left.red, left.green);
    EXPECT_EQ(left.red, left.blue);
    // Different pixels at the two ends show that the test image's variation survives rather than
    // collapsing to one grey.
    EXPECT_NE(left, right) << static_cast<int>(kind);
  }
}

TEST_F(GreyscaleTest, OffOrNoImageChangesNothing) {
  Image image = MakeTestImage(TestKind::kRgb24);
  FIBITMAP* const handle = image.get();
  // With the settings as reset, the very same bitmap comes back, not a copy.
  EXPECT_EQ(Greyscale(std::move(image), settings_).get(), handle);
  settings_.do_image_greyscale = 1;
  // No image gives no image, even with greyscale on.
  EXPECT_FALSE(Greyscale(Image(), settings_));
}

}  // namespace
}  // namespace quill
