// Fitting an image's metadata to its output just before it is encoded.
#include "engine/metadata.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/exif.h"
#include "engine/limits.h"
#include "engine/rotate.h"

namespace quill {
namespace {

// The key of the raw Exif block that the JPEG writer writes as its APP1 segment, and the
// header that the block's value must start with.
constexpr char kExifRawKey[] = "ExifRaw";
constexpr std::string_view kExifHeader("Exif\0\0", 6);
// The one comment key that the JPEG writer writes.
constexpr char kCommentKey[] = "Comment";
constexpr char kXmpKey[] = "XMLPacket";

// The text of a comment or XMP tag.
std::string TagText(FITAG* tag) {
  const auto* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
  if (value == nullptr) return {};
  return std::string(value, strnlen(value, FreeImage_GetTagLength(tag)));
}

// Every comment text of the image in one text for the JPEG writer, a text a line: the comment
// as it is, any other as "Keyword: text". A text that no longer fits within the limit is left
// out, so that the ones that fit are kept.
std::string GatheredComment(const Image& image, std::span<const std::string> file_order) {
  std::string gathered;
  for (const std::string& key : CommentKeys(image, file_order)) {
    // Hexadecimal dumps of binary profiles that some writers keep in text chunks: not text.
    if (key.starts_with("Raw profile type ")) continue;
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_COMMENTS, image.get(), key.c_str(), &tag)) continue;
    const std::string text = TagText(tag);
    if (text.empty()) continue;
    const std::string line = key == "Comment" || key == "comment" ? text : key + ": " + text;
    const size_t grown = gathered.size() + (gathered.empty() ? 0 : 1) + line.size();
    if (static_cast<int64_t>(grown) > kImageLimits.max_output_metadata_bytes) continue;
    if (!gathered.empty()) gathered += '\n';
    gathered += line;
  }
  return gathered;
}

// Whether an XMP packet names a location, a serial number or an owner. The XML is not edited:
// a packet that names any of them is left out whole.
bool XmpNamesPrivate(std::string_view xmp) {
  for (const std::string_view word : {"GPS", "SerialNumber", "OwnerName"}) {
    if (xmp.find(word) != std::string_view::npos) return true;
  }
  return false;
}

void AttachExif(const Image& image, std::string_view tiff) {
  if (tiff.empty()) return;
  std::string block(kExifHeader);
  block.append(tiff);
  FITAG* tag = FreeImage_CreateTag();
  if (tag == nullptr) return;
  const auto size = static_cast<DWORD>(block.size());
  if (FreeImage_SetTagKey(tag, kExifRawKey) && FreeImage_SetTagType(tag, FIDT_BYTE) &&
      FreeImage_SetTagCount(tag, size) && FreeImage_SetTagLength(tag, size) &&
      FreeImage_SetTagValue(tag, block.data())) {
    FreeImage_SetMetadata(FIMD_EXIF_RAW, image.get(), kExifRawKey, tag);
  }
  FreeImage_DeleteTag(tag);
}

}  // namespace

bool TurnsPixels(const Settings& settings) {
  return RotationTurns(settings) || settings.do_image_flip_horizontal != 0 ||
         settings.do_image_flip_vertical != 0;
}

std::vector<std::string> CommentKeys(const Image& image, std::span<const std::string> file_order) {
  std::vector<std::string> library_order;
  FITAG* tag = nullptr;
  FIMETADATA* search = FreeImage_FindFirstMetadata(FIMD_COMMENTS, image.get(), &tag);
  if (search == nullptr) return {};
  do {
    library_order.emplace_back(FreeImage_GetTagKey(tag));
  } while (FreeImage_FindNextMetadata(search, &tag));
  FreeImage_FindCloseMetadata(search);

  std::vector<std::string> keys;
  const auto add = [&](const std::string& key) {
    const bool known =
        std::find(library_order.begin(), library_order.end(), key) != library_order.end();
    if (known && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  };
  for (const std::string& key : file_order) add(key);
  for (const std::string& key : library_order) add(key);
  return keys;
}

void FitMetadata(const Image& image, const Settings& settings, const PngMetadata& source,
                 int32_t library_format) {
  if (!image || library_format != FIF_JPEG) return;
  FIBITMAP* bitmap = image.get();
  // Setting a model's key and value to nothing removes the whole model.
  const auto remove = [&](FREE_IMAGE_MDMODEL model) {
    FreeImage_SetMetadata(model, bitmap, nullptr, nullptr);
  };
  // Only the block rebuilt here is written.
  remove(FIMD_EXIF_RAW);
  if (settings.keep_metadata == KeepMetadata::kProfileOnly) {
    // The colour profile is no metadata model: it stays.
    for (int model = FIMD_COMMENTS; model <= FIMD_EXIF_RAW; ++model) {
      remove(static_cast<FREE_IMAGE_MDMODEL>(model));
    }
    return;
  }
  const bool keep_private = settings.keep_metadata != KeepMetadata::kNoPrivate;

  ExifEdit edit;
  edit.drop_private = !keep_private;
  edit.reset_orientation = TurnsPixels(settings);
  edit.width = static_cast<uint32_t>(image.width());
  edit.height = static_cast<uint32_t>(image.height());
  AttachExif(image, RebuildExif(source.exif, edit));

  const std::string comment = GatheredComment(image, source.text_keywords);
  remove(FIMD_COMMENTS);
  if (!comment.empty()) {
    FreeImage_SetMetadataKeyValue(FIMD_COMMENTS, bitmap, kCommentKey, comment.c_str());
  }

  FITAG* xmp = nullptr;
  if (!keep_private && FreeImage_GetMetadata(FIMD_XMP, bitmap, kXmpKey, &xmp) &&
      XmpNamesPrivate(TagText(xmp))) {
    remove(FIMD_XMP);
  }
}

}  // namespace quill
