// The Exif block of a photograph (a TIFF structure): read with every offset and count checked,
// and written anew with the entries that the output keeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// What a rewrite changes besides leaving out the thumbnail.
struct ExifEdit {
  // Leaves out where the picture was taken (the GPS directory), the serial numbers of camera and
  // lens, the owner's name and the maker's private note.
  bool drop_private = false;
  // The program turned or mirrored the pixels itself: the orientation becomes 1, for a viewer
  // must not turn them again.
  bool reset_orientation = false;
  // The size of the written image, which the pixel dimension tags that the block has are set to.
  uint32_t width = 0;
  uint32_t height = 0;
};

// A new TIFF structure in the byte order of `tiff` with the entries of its IFD0 and of its
// Exif, GPS and interoperability directories, changed as `edit` says. The thumbnail (IFD1) and
// the entries that point into the old file are left out, and entries of unknown types are
// skipped. Empty when `tiff` is malformed anywhere (an offset or a count past the end, a
// directory reached twice, more entries than any camera writes) or when the result would be
// larger than one JPEG segment carries.
std::string RebuildExif(std::string_view tiff, const ExifEdit& edit);

}  // namespace quill
