// Decoding PNG pictures for the desktop, and the built-in image sets.
#include "desktop/pictures.h"

#include <FreeImage.h>

#include <cstring>

#include "desktop/builtin_pictures.h"
#include "engine/image.h"

namespace quill {
namespace {

constexpr std::string_view kLargeNames[] = {"Convert", "InFiles", "InFolder"};
constexpr std::string_view kMenuNames[] = {"New",
                                           "Add",
                                           "InFiles",
                                           "InFolder",
                                           "OutFolder",
                                           "OutFormat",
                                           "FavFolder",
                                           "ImportFiles",
                                           "ExportFiles",
                                           "Exit",
                                           "Copy",
                                           "Delete",
                                           "SelectAll",
                                           "Convert",
                                           "Error",
                                           "Preferences",
                                           "CustomConverter",
                                           "Help",
                                           "Email",
                                           "Web",
                                           "Updates",
                                           "About"};

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The size the PNG's first chunk declares, when the bytes begin as a PNG with its header chunk.
bool DeclaredSizeFits(std::span<const uint8_t> png) {
  // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
  if (png.size() < 24 || std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
    return false;
  }
  const uint32_t width = BigEndian32(png.data() + 16);
  const uint32_t height = BigEndian32(png.data() + 20);
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

ImageSet SetOf(std::span<const EmbeddedPicture> pictures) {
  ImageSet set;
  for (const EmbeddedPicture& embedded : pictures) {
    if (auto picture = DecodePicture(embedded.png)) set[std::string(embedded.name)] = *picture;
  }
  return set;
}

}  // namespace

std::optional<Picture> DecodePicture(std::span<const uint8_t> png) {
  if (!DeclaredSizeFits(png)) return std::nullopt;
  // The library reads the memory without changing it.
  FIMEMORY* memory =
      FreeImage_OpenMemory(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()));
  if (memory == nullptr) return std::nullopt;
  Image loaded(FreeImage_LoadFromMemory(FIF_PNG, memory, PNG_IGNOREGAMMA));
  FreeImage_CloseMemory(memory);
  if (!loaded) return std::nullopt;
  Image rgba(FreeImage_ConvertTo32Bits(loaded.get()));
  if (!rgba) return std::nullopt;

  Picture picture;
  picture.width = rgba.width();
  picture.height = rgba.height();
  if (picture.width > kMaxPictureSide || picture.height > kMaxPictureSide) return std::nullopt;
  picture.rgba.resize(size_t(picture.width) * size_t(picture.height) * 4);
  // The library keeps rows bottom-up, each pixel in its own channel order.
  for (int32_t y = 0; y < picture.height; ++y) {
    const BYTE* row = FreeImage_GetScanLine(rgba.get(), picture.height - 1 - y);
    uint8_t* out = picture.rgba.data() + size_t(y) * size_t(picture.width) * 4;
    for (int32_t x = 0; x < picture.width; ++x) {
      const BYTE* pixel = row + size_t(x) * 4;
      out[0] = pixel[FI_RGBA_RED];
      out[1] = pixel[FI_RGBA_GREEN];
      out[2] = pixel[FI_RGBA_BLUE];
      out[3] = pixel[FI_RGBA_ALPHA];
      out += 4;
    }
  }
  return picture;
}

std::span<const std::string_view> LargePictureNames() { return kLargeNames; }
std::span<const std::string_view> MenuPictureNames() { return kMenuNames; }

ImageSets BuiltInImageSets() {
  ImageSets sets;
  sets.large = SetOf(EmbeddedLargePictures());
  sets.menu = SetOf(EmbeddedMenuPictures());
  sets.toolbar = sets.menu;
  return sets;
}

Picture BuiltInBanner() { return DecodePicture(EmbeddedBanner()).value_or(Picture{}); }

std::vector<Picture> BuiltInAppIcons() {
  std::vector<Picture> icons;
  for (const EmbeddedPicture& embedded : EmbeddedAppIcons()) {
    if (auto picture = DecodePicture(embedded.png)) icons.push_back(std::move(*picture));
  }
  return icons;
}

}  // namespace quill
