// Loading an input file.
#pragma once

#include <span>
#include <string>

#include "engine/image.h"
#include "engine/limits.h"
#include "engine/png_check.h"

namespace quill {

struct LoadedImage {
  Image image;      // empty when the file could not be read or decoded, or was refused
  Refusal refusal;  // why the limits refused the file; none otherwise
  // The Exif block and the order of the texts, carried beside the image to the save because
  // the library's image keeps neither.
  PngMetadata metadata;
  // The embedded colour profile, also attached to the image: many of the library's steps (turns,
  // rescales, depth conversions) make an image without it.
  std::string colour_profile;
};

// Decodes the file at `path` as PNG, whatever its name says, as one image with the library's
// default options. The stream is checked first: a declared size beyond the limits, or beyond
// what the machine's memory allows, refuses the file before anything large is allocated; text
// chunks and colour profiles beyond their limits are dropped; and the comment and XMP text that
// the image brings along is limited to what an output may carry.
LoadedImage LoadCheckedPng(const std::string& path);

// The same without the pixels (the library's header-only load): the size, type, palette,
// transparency and resolution, the texts that come before the image data, the colour profile
// and the limits on metadata as LoadCheckedPng gives them. `check` receives the check of the
// stream, so that a caller can tell what the header leaves out; its metadata and colour profile
// have moved into the result.
LoadedImage LoadCheckedPngHeader(const std::string& path, PngCheck& check);

// The same without the reason.
Image LoadPng(const std::string& path);

// Leaves out XMP text larger than an output may carry, and the comments that no longer fit
// within that limit once those before them (in `file_order` first, as CommentKeys gives them)
// are counted.
void LimitMetadata(const Image& image, std::span<const std::string> file_order = {});

}  // namespace quill
