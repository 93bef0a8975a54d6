// The pictures of the desktop: the three image sets that menus, toolbars and buttons show, filled
// with the program's built-in pictures and replaced in part by a theme.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// One decoded picture: 8-bit RGBA with straight (not premultiplied) alpha, top row first.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width == 0 || height == 0; }
};

// The largest picture a theme or the program may bring, in each direction.
inline constexpr int32_t kMaxPictureSide = 1024;

// Decodes a PNG picture held in memory. Nothing when the bytes are not a PNG, when its header
// declares more than kMaxPictureSide pixels in either direction (checked before decoding, so a
// hostile header costs no memory), or when decoding fails.
std::optional<Picture> DecodePicture(std::span<const uint8_t> png);

// A set maps a picture name to its picture.
using ImageSet = std::map<std::string, Picture, std::less<>>;

struct ImageSets {
  ImageSet large;    // the Convert button and the input chooser's two buttons
  ImageSet menu;     // menu items, the one-button toolbars and the box items, always 16 pixels
  ImageSet toolbar;  // the main toolbar, in the toolbar's icon size
};

// The names of the large set: "Convert", "InFiles", "InFolder".
std::span<const std::string_view> LargePictureNames();
// The names of the menu set, which the toolbar set shares.
std::span<const std::string_view> MenuPictureNames();

// The three sets filled with the built-in pictures (the toolbar set holds the 16-pixel menu
// pictures until a theme replaces them).
ImageSets BuiltInImageSets();
// The 360 x 40 banner at the top of the about dialog.
Picture BuiltInBanner();
// The program's own icon at each built-in size (16 to 256 pixels), smallest first.
std::vector<Picture> BuiltInAppIcons();

}  // namespace quill
