// Arbitrary bytes as a theme archive: its display name, and a load of all three image sets with
// the toolbar size chosen by the length of the bytes. Nothing is read beyond the archive's
// limits, and every picture that comes out is a whole one within the size allowed. The bytes as
// text go through the theme.cfg reader as well.
#include <cstdlib>
#include <string>

#include "desktop/theme.h"
#include "desktop/zip_archive.h"

namespace {

void CheckSet(const quill::ImageSet& set) {
  for (const auto& [name, picture] : set) {
    if (picture.width < 1 || picture.height < 1 || picture.width > quill::kMaxPictureSide ||
        picture.height > quill::kMaxPictureSide ||
        picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  const std::span<const uint8_t> bytes(data, size);
  {
    ZipArchive archive(bytes);
    ThemeDisplayName(archive, "fuzz");
    if (archive.bytes_read() > kMaxZipEntryBytes) std::abort();
  }
  {
    ZipArchive archive(bytes);
    ImageSets sets;
    LoadThemeArchive(archive, int32_t(size % 6), {true, true, true}, sets);
    if (archive.bytes_read() > kMaxZipArchiveBytes) std::abort();
    CheckSet(sets.large);
    CheckSet(sets.menu);
    CheckSet(sets.toolbar);
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view name : MenuPictureNames()) ThemeConfigValue(text, "Icons", name);
  return 0;
}
