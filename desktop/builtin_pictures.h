// The built-in pictures as PNG files compiled into the program. The data is generated at build
// time from the project's own drawings (art/).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quill {

struct EmbeddedPicture {
  std::string_view name;
  std::span<const uint8_t> png;
};

// "Convert" (64 x 64), "InFiles" and "InFolder" (48 x 48).
std::span<const EmbeddedPicture> EmbeddedLargePictures();
// Every name of the menu set, 16 x 16.
std::span<const EmbeddedPicture> EmbeddedMenuPictures();
// The 360 x 40 banner.
std::span<const uint8_t> EmbeddedBanner();
// The application icon, named by its pixel size ("16", "24", "32", "48", "64", "128", "256").
std::span<const EmbeddedPicture> EmbeddedAppIcons();

}  // namespace quill
