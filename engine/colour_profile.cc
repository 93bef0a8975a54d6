// Attaching a colour profile, and keeping it only where it fits.
#include "engine/colour_profile.h"

#include <FreeImage.h>

#include <string>

namespace quill {

void AttachColourProfile(const Image& image, std::string_view profile) {
  if (!image || profile.empty()) return;
  std::string copy(profile);  // the library copies from a mutable buffer
  FreeImage_CreateICCProfile(image.get(), copy.data(), static_cast<long>(copy.size()));
}

void FitColourProfile(const Image& image) {
  if (!image) return;
  const FIICCPROFILE* profile = FreeImage_GetICCProfile(image.get());
  if (profile == nullptr || profile->data == nullptr || profile->size < 20) return;
  // The profile's colour space: bytes 16 to 19 of its header.
  const std::string_view space(static_cast<const char*>(profile->data) + 16, 4);
  const bool grey = FreeImage_GetColorType(image.get()) == FIC_MINISBLACK;
  if (space != (grey ? std::string_view("GRAY") : std::string_view("RGB "))) {
    FreeImage_DestroyICCProfile(image.get());
  }
}

}  // namespace quill
