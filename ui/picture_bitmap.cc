// Pictures to bitmaps.
#include "ui/picture_bitmap.h"

#include <wx/image.h>

#include <cstdlib>
#include <cstring>

namespace quill {

// Interleaved RGBA is split into two planes because wxImage keeps colour and alpha apart. For
// example, a 2 x 1 picture becomes 6 colour bytes and 2 alpha bytes.
wxBitmap ToBitmap(const Picture& picture) {
  if (picture.empty()) return wxNullBitmap;
  const size_t pixels = size_t(picture.width) * size_t(picture.height);
  // The image takes ownership of both planes, which it frees with free().
  auto* rgb = static_cast<unsigned char*>(std::malloc(pixels * 3));
  auto* alpha = static_cast<unsigned char*>(std::malloc(pixels));
  // If either allocation fails, both are released and no image is built. free() on a null pointer
  // does nothing, so it does not matter which one failed.
  if (rgb == nullptr || alpha == nullptr) {
    std::free(rgb);
    std::free(alpha);
    return wxNullBitmap;
  }
  // Pixel i copies bytes 4i to 4i+2 into colour bytes 3i to 3i+2, and byte 4i+3 into alpha byte i.
  for (size_t i = 0; i < pixels; ++i) {
    std::memcpy(rgb + i * 3, picture.rgba.data() + i * 4, 3);
    alpha[i] = picture.rgba[i * 4 + 3];
  }
  wxImage image(picture.width, picture.height, rgb, alpha);
  return wxBitmap(image);
}

wxBitmap SetBitmap(const ImageSet& set, std::string_view name, int side) {
  const auto found = set.find(name);
  if (found == set.end()) return wxNullBitmap;
  const Picture& picture = found->second;
  // No scaling happens when side is 0 or below, or when the picture already has that exact size. A
  // 32 x 32 picture asked for at 16 goes through an image and is rescaled.
  if (side <= 0 || (picture.width == side && picture.height == side)) return ToBitmap(picture);
  wxImage image = ToBitmap(picture).ConvertToImage();
  image.Rescale(side, side, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

wxIconBundle ProgramIcons() {
  wxIconBundle icons;
  // Each built-in picture becomes one icon of the bundle, in the order BuiltInAppIcons gives them.
  for (const Picture& picture : BuiltInAppIcons()) {
    wxIcon icon;
    icon.CopyFromBitmap(ToBitmap(picture));
    icons.AddIcon(icon);
  }
  return icons;
}

}  // namespace quill
