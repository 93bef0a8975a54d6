// Mirroring the image horizontally and vertically.
#include "engine/flip.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/image_library.h"
#include "engine/test_images.h"

namespace quill {
namespace {

using testing::Colour;
using testing::PixelAt;

class FlipTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiseImageLibrary(); }
  void SetUp() override { ResetSettings(settings_, DefaultsFlavour::kConsole); }

  Settings settings_;
};

TEST_F(FlipTest, MirrorsInPlaceAndBothMakeAHalfTurn) {
  constexpr unsigned kWidth = 3, kHeight = 2;
  const auto colour_at = [](unsigned x, unsigned y) {
    return Colour{static_cast<BYTE>(40 + x * 60), static_cast<BYTE>(50 + y * 100), 7};
  };
  struct Case {
    int8_t horizontal, vertical;
    bool mirror_x, mirror_y;
  };
  for (const Case& c : {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{0, 1, false, true},
                        Case{1, 1, true, true}}) {
    Image image(FreeImage_Allocate(kWidth, kHeight, 24));
    for (unsigned y = 0; y < kHeight; ++y) {
      for (unsigned x = 0; x < kWidth; ++x) {
        const Colour colour = colour_at(x, y);
        RGBQUAD q{colour.blue, colour.green, colour.red, 0};
        FreeImage_SetPixelColor(image.get(), x, kHeight - 1 - y, &q);
      }
    }
    settings_.do_image_flip_horizontal = c.horizontal;
    settings_.do_image_flip_vertical = c.vertical;
    FIBITMAP* const handle = image.get();
    const Image flipped = Flip(std::move(image), settings_);
    ASSERT_EQ(flipped.get(), handle);
    for (unsigned y = 0; y < kHeight; ++y) {
      for (unsigned x = 0; x < kWidth; ++x) {
        const unsigned from_x = c.mirror_x ? kWidth - 1 - x : x;
        const unsigned from_y = c.mirror_y ? kHeight - 1 - y : y;
        EXPECT_EQ(PixelAt(flipped, x, y), colour_at(from_x, from_y))
            << int{c.horizontal} << int{c.vertical} << " at " << x << "," << y;
      }
    }
  }
  settings_.do_image_flip_horizontal = 1;
  EXPECT_FALSE(Flip(Image(), settings_));
}

}  // namespace
}  // namespace quill
