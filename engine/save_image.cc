// Encoding into memory, then writing the whole file before it appears under its name.
#include "engine/save_image.h"

#include <optional>
#include <string_view>

#include "platform/files.h"

namespace quill {

EncodedFile EncodeImage(const Image& image, int32_t library_format, int32_t flags) {
  if (!image) return EncodedFile();
  EncodedFile encoded(FreeImage_OpenMemory());
  if (!encoded || !FreeImage_SaveToMemory(static_cast<FREE_IMAGE_FORMAT>(library_format),
                                          image.get(), encoded.get(), flags)) {
    return EncodedFile();
  }
  return encoded;
}

bool SaveImageFile(const Image& image, int32_t library_format, const std::string& path,
                   int32_t flags) {
  if (!image || path.empty()) return false;
  const EncodedFile encoded = EncodeImage(image, library_format, flags);
  return encoded && platform::WriteFileReplacing(path, encoded.bytes());
}

bool IsSameFile(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return false;
  // The second path first: it is an output, which most often does not exist yet, and then the
  // first need not be looked up at all.
  const std::optional<platform::FolderId> second_identity = platform::ResolvedIdentity(second);
  if (!second_identity) return false;
  const std::optional<platform::FolderId> first_identity = platform::ResolvedIdentity(first);
  return first_identity && *first_identity == *second_identity;
}

}  // namespace quill
