// Grey or colour output, from the steps and their colours.
#include "engine/output_colour.h"

#include <algorithm>

#include "engine/colour.h"
#include "engine/depth.h"

namespace quill {
namespace {

bool IsGreyColour(std::string_view text) {
  const Rgb rgb = ParseColour(text);
  return rgb.red == rgb.green && rgb.green == rgb.blue;
}

// The rotation shows its back colour in the corners it adds: a simple turn by an angle that is
// not a quarter turn.
bool RotationDrawsColour(const Settings& settings) {
  const int32_t angle = settings.transform_image_rotation;
  return settings.do_image_rotation != 0 && settings.image_rotation_type == RotationType::kSimple &&
         angle > 0 && angle < 360 && angle % 90 != 0 &&
         !IsGreyColour(settings.image_rotation_back_color);
}

bool FrameDrawsColour(const Settings& settings) {
  if (settings.do_frame != FrameKind::kSolid || settings.solid_opacity == 0) return false;
  const struct {
    int32_t width;
    const std::string& colour;
  } sides[] = {{settings.solid_left, settings.solid_left_color},
               {settings.solid_right, settings.solid_right_color},
               {settings.solid_top, settings.solid_top_color},
               {settings.solid_bottom, settings.solid_bottom_color}};
  return std::any_of(std::begin(sides), std::end(sides),
                     [](const auto& side) { return side.width > 0 && !IsGreyColour(side.colour); });
}

bool WatermarkDrawsColour(const Settings& settings) {
  switch (settings.do_watermark) {
    case WatermarkKind::kText:
      return (settings.text_opacity != 0 && !IsGreyColour(settings.font_color)) ||
             (settings.back_opacity != 0 && !IsGreyColour(settings.back_color));
    case WatermarkKind::kImage:
      // A picture counts as colour unless it is made grey: its pixels are not looked at.
      return settings.image_greyscale == 0;
    default:
      return false;
  }
}

}  // namespace

bool IsGreyImage(const Image& image) {
  if (!image) return false;
  if (image.type() == FIT_UINT16) return true;
  if (image.type() != FIT_BITMAP) return false;
  const FREE_IMAGE_COLOR_TYPE type = FreeImage_GetColorType(image.get());
  return type == FIC_MINISBLACK || type == FIC_MINISWHITE;
}

bool StepsLeaveGrey(const Settings& settings, bool source_is_grey) {
  // The order of the pipeline: rotation, then greyscale and threshold, then frame and watermark.
  const bool grey_steps = settings.do_image_greyscale != 0 || settings.do_image_threshold != 0;
  const bool grey_before_drawing = grey_steps || (source_is_grey && !RotationDrawsColour(settings));
  return grey_before_drawing && !FrameDrawsColour(settings) && !WatermarkDrawsColour(settings);
}

int32_t AutomaticOutputDepthSource(const Image& image, std::string_view extension,
                                   const Settings& settings) {
  const int32_t depth = AutomaticSourceDepth(image, extension);
  const bool source_is_grey = IsGreyImage(image);
  if (StepsLeaveGrey(settings, source_is_grey)) return std::min(depth, 8);
  if (source_is_grey) return std::max(depth, 24);
  return depth;
}

}  // namespace quill
