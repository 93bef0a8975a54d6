// The metadata that an output file carries (the input's Exif block, text comments and XMP), kept,
// changed or left out as "Keep Metadata" says.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/png_check.h"
#include "settings/settings.h"

namespace quill {

// Whether the pipeline turns or mirrors the pixels with these settings (the rotation step or a
// flip step), so that an orientation recorded beside them no longer holds.
bool TurnsPixels(const Settings& settings);

// Fits the metadata of `image`, about to be encoded as `library_format`, to "Keep Metadata".
// A JPEG file gets the Exif block of `source` rebuilt (the thumbnail left out, the orientation
// reset to 1 when the pixels were turned, the pixel dimensions set to the written size) and the
// image's texts gathered into the one comment the JPEG writer writes, each while it fits; with
// NOPRIVATE no location, serial numbers, owner or maker's note, and with PROFILEONLY nothing but
// the colour profile. Other formats keep what the image library writes for them.
void FitMetadata(const Image& image, const Settings& settings, const PngMetadata& source,
                 int32_t library_format);

// The keys of the image's comments: those named in `file_order` first, in that order, then the
// others in the library's order.
std::vector<std::string> CommentKeys(const Image& image, std::span<const std::string> file_order);

}  // namespace quill
