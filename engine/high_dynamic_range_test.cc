// Narrowing wide samples and tone-mapping high-range images, alpha included.
#include "engine/high_dynamic_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/image_library.h"
#include "engine/test_images.h"

namespace quill {
namespace {

using testing::Colour;
using testing::MakeTestImage;
using testing::PixelAt;
using testing::TestKind;

// Only initialises the image library once for the suite; the tests need no state of their own.
class HighDynamicRangeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseImageLibrary(); }
};

TEST_F(HighDynamicRangeTest, SixteenBitGreyBecomesEightBitGreyByItsHighByte) {
  const Image grey = NarrowGreySamples(MakeTestImage(TestKind::kGrey16));
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey.type(), FIT_BITMAP);
  EXPECT_EQ(grey.bpp(), 8);
  EXPECT_EQ(FreeImage_GetColorType(grey.get()), FIC_MINISBLACK);
  for (unsigned x : {0u, 17u, 40u, 63u}) {
    // The test image's samples rise as x × 65535 / 63 across its 64 columns; x = 40 gives 41609,
    // whose high byte is 162.
    EXPECT_EQ(PixelAt(grey, x, 0).red, (x * 65535 / 63) >> 8) << x;
  }
}

TEST_F(HighDynamicRangeTest, NarrowingLeavesOtherImagesAlone) {
  for (TestKind kind : {TestKind::kRgb24, TestKind::kPalette8, TestKind::kRgb16, TestKind::kRgba16,
                        TestKind::kBit1}) {
    Image image = MakeTestImage(kind);
    FIBITMAP* const handle = image.get();
    // The same bitmap handle coming back shows these types are passed through, neither converted
    // nor copied.
    EXPECT_EQ(NarrowGreySamples(std::move(image)).get(), handle);
  }
  EXPECT_FALSE(NarrowGreySamples(Image()));
}

TEST_F(HighDynamicRangeTest, SixteenBitColourIsRoundedToEightBitsWithItsAlpha) {
  // Pairs either side of a rounding boundary: 128 and 129 give 0 and 1, 32767 and 32768 give 127
  // and 128, and 65407 already gives 255.
  const uint16_t samples[] = {0, 128, 129, 20000, 32767, 32768, 65407, 65535};
  for (const bool alpha : {false, true}) {
    Image wide(FreeImage_AllocateT(alpha ? FIT_RGBA16 : FIT_RGB16, 8, 2));
    FreeImage_SetDotsPerMeterX(wide.get(), 11811);  // 300 dots per inch
    const BYTE profile[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The library's profile call takes a non-const pointer, hence the cast; the eight bytes are
    // checked only by their size.
    FreeImage_CreateICCProfile(wide.get(), const_cast<BYTE*>(profile), sizeof profile);
    for (int y = 0; y < 2; ++y) {
      BYTE* row = FreeImage_GetScanLine(wide.get(), y);
      for (int x = 0; x < 8; ++x) {
        const uint16_t v = samples[x];
        const uint16_t reverse = samples[7 - x];
        if (alpha) {
          // The bottom row is opaque but for one pixel just short of it.
          reinterpret_cast<FIRGBA16*>(row)[x] = {v, reverse, v, y == 0 ? uint16_t(65535) : v};
        } else {
          // Green runs in reverse order, so swapped channels would show.
          reinterpret_cast<FIRGB16*>(row)[x] = {v, reverse, v};
        }
      }
    }
    const Image narrow = NarrowSamples(std::move(wide));
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow.type(), FIT_BITMAP);
    EXPECT_EQ(narrow.bpp(), alpha ? 32 : 24);
    // Only the 64-bit image has a pixel under opaque, so only it comes out 32-bit and flagged
    // transparent.
    EXPECT_EQ(FreeImage_IsTransparent(narrow.get()), alpha ? TRUE : FALSE);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(narrow.get()), 11811u);
    ASSERT_EQ(FreeImage_GetICCProfile(narrow.get())->size, 8);
    for (int x = 0; x < 8; ++x) {
      // The nearest 8-bit value, as an independent formula: round(v / 257).
      const auto nearest = [](uint16_t v) { return static_cast<int>(std::lround(v / 257.0)); };
      RGBQUAD top{}, bottom{};
      FreeImage_GetPixelColor(narrow.get(), x, 0, &top);
      FreeImage_GetPixelColor(narrow.get(), x, 1, &bottom);
      EXPECT_EQ(top.rgbRed, nearest(samples[x])) << x;
      EXPECT_EQ(top.rgbGreen, nearest(samples[7 - x])) << x;
      EXPECT_EQ(top.rgbBlue, nearest(samples[x])) << x;
      if (alpha) {
        // Row 0 is fully opaque; row 1's alpha follows the samples, so it too rounds to the
        // nearest 8-bit value.
        EXPECT_EQ(top.rgbReserved, 255) << x;
        EXPECT_EQ(bottom.rgbReserved, nearest(samples[x])) << x;
      }
    }
  }
  EXPECT_EQ(EightBitSample(20000), 78);

  // Opaque 64-bit colour has nothing to flatten; 16-bit grey still keeps its high byte.
  Image opaque = MakeTestImage(TestKind::kRgba16);
  for (unsigned y = 0; y < 48; ++y) {
    auto* row =
        reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(opaque.get(), static_cast<int>(y)));
    // Setting every alpha to 65535 over the 64x48 test image leaves nothing transparent, so 24
    // bits suffice.
    for (unsigned x = 0; x < 64; ++x) row[x].alpha = 65535;
  }
  EXPECT_EQ(NarrowSamples(std::move(opaque)).bpp(), 24);
  const Image grey = NarrowSamples(MakeTestImage(TestKind::kGrey16));
  EXPECT_EQ(grey.bpp(), 8);
  EXPECT_EQ(PixelAt(grey, 40, 0).red, (40 * 65535 / 63) >> 8);
  Image standard = MakeTestImage(TestKind::kRgb24);
  FIBITMAP* const handle = standard.get();
  // A 24-bit image is already standard and comes back as the same bitmap.
  EXPECT_EQ(NarrowSamples(std::move(standard)).get(), handle);
}

TEST_F(HighDynamicRangeTest, UpTo32BitsNothingIsToneMapped) {
  for (TestKind kind : {TestKind::kRgb24, TestKind::kRgba32, TestKind::kGrey8}) {
    Image image = MakeTestImage(kind);
    FIBITMAP* const handle = image.get();
    // Images of 32 bits or fewer are returned before any tone mapping, as the same bitmap.
    EXPECT_EQ(ReduceHighDynamicRange(std::move(image)).get(), handle);
  }
  EXPECT_FALSE(ReduceHighDynamicRange(Image()));
}

TEST_F(HighDynamicRangeTest, FortyEightBitsAreToneMappedToTwentyFour) {
  const Image reduced = ReduceHighDynamicRange(MakeTestImage(TestKind::kRgb16));
  ASSERT_TRUE(reduced);
  EXPECT_EQ(reduced.type(), FIT_BITMAP);
  EXPECT_EQ(reduced.bpp(), 24);
  // Pure red and pure blue stay pure in hue.
  const Colour left = PixelAt(reduced, 0, 0);
  const Colour right = PixelAt(reduced, 63, 0);
  EXPECT_GT(left.red, 200);
  EXPECT_EQ(left.blue, 0);
  EXPECT_GT(right.blue, 200);
  EXPECT_EQ(right.red, 0);
}

TEST_F(HighDynamicRangeTest, SixtyFourBitsKeepTheirTransparency) {
  // The test image is transparent at the left and opaque at the right. After tone mapping, its
  // alpha is copied back as the high byte, so 0 and 255.
  const Image reduced = ReduceHighDynamicRange(MakeTestImage(TestKind::kRgba16));
  ASSERT_TRUE(reduced);
  EXPECT_EQ(reduced.bpp(), 32);
  EXPECT_TRUE(FreeImage_IsTransparent(reduced.get()));
  RGBQUAD left{}, right{};
  FreeImage_GetPixelColor(reduced.get(), 0, 0, &left);
  FreeImage_GetPixelColor(reduced.get(), 63, 0, &right);
  EXPECT_EQ(left.rgbReserved, 0);
  EXPECT_EQ(right.rgbReserved, 255);
  EXPECT_GT(right.rgbBlue, 200);
}

TEST_F(HighDynamicRangeTest, OpaqueSixtyFourBitsBecomeTwentyFour) {
  Image image = MakeTestImage(TestKind::kRgba16);
  // With every alpha at 65535, no pixel scans as below 255, so the tone-mapped 24-bit image is
  // kept without an alpha channel.
  for (unsigned y = 0; y < 48; ++y) {
    auto* row =
        reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(image.get(), static_cast<int>(y)));
    for (unsigned x = 0; x < 64; ++x) row[x].alpha = 65535;
  }
  const Image reduced = ReduceHighDynamicRange(std::move(image));
  ASSERT_TRUE(reduced);
  EXPECT_EQ(reduced.bpp(), 24);
}

}  // namespace
}  // namespace quill
