// Resizing of the image to the configured size.
#include "engine/resize.h"

#include <cmath>

#include "engine/limits.h"

namespace quill {
namespace {

// `value` halfway between two integers goes to the even one; otherwise to the nearest.
double RoundHalfToEven(double value) {
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return std::round(value);
}

// The target size along one side: `value` in `unit` against the current `size`; 0 for a unit
// that is neither pixels nor percent. Percent of int32 sizes stays well inside int64.
int64_t TargetSize(int32_t value, SizeUnit unit, int32_t size) {
  switch (unit) {
    case SizeUnit::kPixels:
      return value;
    case SizeUnit::kPercent:
      return static_cast<int64_t>(RoundHalfToEven(value / 100.0 * size));
    default:
      return 0;
  }
}

// The library's filter of an algorithm; bicubic for a code without one.
FREE_IMAGE_FILTER LibraryFilter(ResizeFilter algorithm) {
  switch (algorithm) {
    case ResizeFilter::kBox:
      return FILTER_BOX;
    case ResizeFilter::kBilinear:
      return FILTER_BILINEAR;
    case ResizeFilter::kBspline:
      return FILTER_BSPLINE;
    case ResizeFilter::kBicubic:
      return FILTER_BICUBIC;
    case ResizeFilter::kCatmullRom:
      return FILTER_CATMULLROM;
    case ResizeFilter::kLanczos:
      return FILTER_LANCZOS3;
  }
  return FILTER_BICUBIC;
}

// `target` divided by `ratio`, both in single precision, halves away from zero.
int64_t ScaledByRatio(int64_t target, float ratio) {
  return static_cast<int64_t>(std::round(static_cast<float>(target) / ratio));
}

}  // namespace

Image Resize(Image image, const Settings& settings, int32_t width, int32_t height) {
  if (!image || settings.do_image_resize == 0) return image;
  // Without a size to scale from there is nothing to keep in proportion.
  if (width <= 0 || height <= 0) return image;

  const int64_t target_width = TargetSize(settings.image_width, settings.image_width_unit, width);
  const int64_t target_height =
      TargetSize(settings.image_height, settings.image_height_unit, height);
  if (target_width <= 0 || target_height <= 0) return image;
  if (target_width == width && target_height == height) return image;
  // Large images only: an image smaller than the target both ways is left alone.
  if (settings.image_resize_type == ResizeType::kLargeImages && width < target_width &&
      height < target_height) {
    return image;
  }

  int64_t new_width = target_width;
  int64_t new_height = target_height;
  if (settings.keep_aspect_ratio != 0) {
    // The longer side takes its target; the other target is not used.
    if (width >= height) {
      new_height =
          ScaledByRatio(target_width, static_cast<float>(width) / static_cast<float>(height));
    } else {
      new_width =
          ScaledByRatio(target_height, static_cast<float>(height) / static_cast<float>(width));
    }
  }

  // A target far beyond any real image (a mistyped percent, say) would make the library try to
  // allocate gigabytes; such a resize fails the file instead.
  if (new_width > kImageLimits.max_side || new_height > kImageLimits.max_side ||
      new_width * new_height > kImageLimits.max_pixels) {
    return Image();
  }
  // A side that rounds to nothing (a very flat image kept in proportion) cannot be made.
  if (new_width < 1 || new_height < 1) return Image();
  return Image(FreeImage_Rescale(image.get(), static_cast<int>(new_width),
                                 static_cast<int>(new_height),
                                 LibraryFilter(settings.image_resize_algorithm)));
}

}  // namespace quill
