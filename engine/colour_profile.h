// The colour profile an image carries into its output file.
#pragma once

#include <string_view>

#include "engine/image.h"

namespace quill {

// Attaches `profile` (the bytes of an ICC profile) to the image; nothing when it is empty.
void AttachColourProfile(const Image& image, std::string_view profile);

// Removes the image's colour profile when its colour space does not fit the image as it will
// be written: a greyscale image keeps only a grey profile, a colour image only an RGB one. A
// JPEG reader would otherwise apply a profile to channels it was not made for.
void FitColourProfile(const Image& image);

}  // namespace quill
