// The Exif rewrite on arbitrary bytes as an eXIf chunk's block, with the edit set by the first
// bytes: nothing is read outside the block, and a block that comes out is one that the rewrite
// reads back unchanged, within the size of one JPEG segment.
#include <cstdlib>
#include <string>

#include "engine/exif.h"
#include "engine/limits.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  fuzz::Input input(data, size);
  const uint8_t flags = input.Byte();
  ExifEdit edit;
  edit.drop_private = (flags & 1) != 0;
  edit.reset_orientation = (flags & 2) != 0;
  edit.width = static_cast<uint32_t>(input.Int(0, 65535)) * ((flags & 4) != 0 ? 7 : 1);
  edit.height = static_cast<uint32_t>(input.Int(0, 65535));
  // A copy of exactly the block's size, so that a read past its end is caught.
  const std::string tiff(input.Rest());
  const std::string rebuilt = RebuildExif(tiff, edit);
  if (rebuilt.empty()) return 0;
  if (static_cast<int64_t>(rebuilt.size()) > kImageLimits.max_exif_bytes) std::abort();
  if (RebuildExif(rebuilt, edit) != rebuilt) std::abort();
  return 0;
}
