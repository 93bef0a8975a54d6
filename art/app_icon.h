// The program's own icon and the banner of its about dialog.
#pragma once

#include <cairo.h>

#include <string_view>

namespace quill::art {

// The icon, `size` x `size`: a quill over a lake in the hills, on a rounded tile.
void DrawAppIcon(cairo_t* cr, double size);

inline constexpr int kBannerWidth = 360;
inline constexpr int kBannerHeight = 40;
inline constexpr std::string_view kProgramName = "Quillmere";
inline constexpr std::string_view kTagline = "Batch image converter";

// The 360 x 40 banner: the icon, the program's name and a tagline on a dark gradient.
void DrawBanner(cairo_t* cr);

}  // namespace quill::art
