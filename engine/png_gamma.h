// The gamma correction of 16-bit PNG images, with the library's tables built once per process.
//
// For a 16-bit image with a gamma chunk the library's PNG reader builds a table of 65536 entries,
// one power function each, for every file it reads: about 10 million instructions, more than the
// whole rest of the conversion of a small image. The table depends only on the colour type and
// the gamma and significant-bits chunks, so it is made once per distinct set of them by letting
// the library read a probe image that holds every sample value, and a file is read without the
// library's correction and then mapped through that table: the pixels are the library's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/png_check.h"

namespace quill {

// The corrected value of every 16-bit sample value.
using GammaTable = std::vector<uint16_t>;

// A PNG of 256 x 256 pixels of `key`'s colour type with its chunks, whose colour samples are the
// values 0 to 65535 in order and whose alpha is opaque.
std::string GammaProbePng(const WideGamma& key);

// The library's table for `key`, from the process's tables or made now; null when the library
// did not read the probe as expected, or when the process holds as many tables as it keeps.
std::shared_ptr<const GammaTable> LibraryGammaTable(const WideGamma& key);

// Maps the colour samples of a 16-bit image (grey, RGB or RGBA; alpha is left as it is) through
// `table`. False, with the image unchanged, when the image is of another type.
bool ApplyGammaTable(const Image& image, const GammaTable& table);

}  // namespace quill
