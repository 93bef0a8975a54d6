#include "engine/output_colour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "settings/settings.h"

namespace quill {
namespace {

TEST(StepsLeaveGreyTest, OnlyColourThatIsDrawnAndNotGreyCounts) {
  const struct {
    std::string what;
    bool source_is_grey;
    std::function<void(Settings&)> set;
    bool grey;
  } cases[] = {
      {"grey source, no steps", true, [](Settings&) {}, true},
      {"colour source, no steps", false, [](Settings&) {}, false},
      {"quarter turn shows no back colour", true,
       [](Settings& s) {
         s.do_image_rotation = 1;
         s.transform_image_rotation = 270;
         s.image_rotation_back_color = "FF0000";
       },
       true},
      {"turn about the centre has no back colour", true,
       [](Settings& s) {
         s.do_image_rotation = 1;
         s.image_rotation_type = RotationType::kAdvanced;
         s.transform_image_rotation = 30;
         s.image_rotation_back_color = "FF0000";
       },
       true},
      {"frame at opacity 0", true,
       [](Settings& s) {
         s.do_frame = FrameKind::kSolid;
         s.solid_top = 5;
         s.solid_top_color = "00FF00";
         s.solid_opacity = 0;
       },
       true},
      {"red colour on a side without width", true,
       [](Settings& s) {
         s.do_frame = FrameKind::kSolid;
         s.solid_top = 5;
         s.solid_top_color = "404040";
         s.solid_left_color = "FF0000";
         s.solid_opacity = 255;
       },
       true},
      {"text box in colour, but clear", true,
       [](Settings& s) {
         s.do_watermark = WatermarkKind::kText;
         s.font_color = "FFFFFF";
         s.text_opacity = 255;
         s.back_color = "0000FF";
         s.back_opacity = 0;
       },
       true},
      {"text box in colour", true,
       [](Settings& s) {
         s.do_watermark = WatermarkKind::kText;
         s.font_color = "FFFFFF";
         s.text_opacity = 255;
         s.back_color = "0000FF";
         s.back_opacity = 1;
       },
       false},
      {"picture", true, [](Settings& s) { s.do_watermark = WatermarkKind::kImage; }, false},
      {"picture made grey", true,
       [](Settings& s) {
         s.do_watermark = WatermarkKind::kImage;
         s.image_greyscale = 1;
       },
       true},
      {"threshold on colour", false, [](Settings& s) { s.do_image_threshold = 1; }, true},
  };
  for (const auto& c : cases) {
    Settings settings;
    c.set(settings);
    EXPECT_EQ(StepsLeaveGrey(settings, c.source_is_grey), c.grey) << c.what;
  }
}

}  // namespace
}  // namespace quill
