// Bringing images with more than 8 bits per sample down to the library's standard bitmaps.
#pragma once

#include <cstdint>

#include "engine/image.h"

namespace quill {

// One-channel images with wide samples (16-bit greyscale, and the integer and floating-point
// types) become 8-bit greyscale, because the depth conversions and most library operations take
// only standard bitmaps. 16-bit greyscale keeps the high byte of each sample. Every other image,
// the multi-channel high-range ones included, is returned as it is.
Image NarrowGreySamples(Image image);

// The nearest 8-bit value of a 16-bit sample: (v * 255 + 32767) / 65535.
constexpr BYTE EightBitSample(uint16_t sample) {
  return static_cast<BYTE>((uint32_t{sample} * 255u + 32767u) / 65535u);
}

// Images with 16 bits per sample become the 8-bit images any viewer shows of them: 48-bit
// colour becomes 24 bits, 64-bit colour 32 bits with its alpha (24 bits when every pixel is
// opaque), each sample rounded to its nearest 8-bit value; 16-bit greyscale and the other wide
// one-channel types as NarrowGreySamples makes them. Resolution, metadata and colour profile
// stay. Standard bitmaps and floating-point colour are returned as they are.
Image NarrowSamples(Image image);

// An image of more than 32 bits per pixel (16 bits or floating point per channel) is tone-mapped
// to 24 bits (Drago 2003, gamma 1.0, exposure 0.0). When it has an alpha channel with any
// transparency, the result is 32 bits and keeps that alpha (scaled to 8 bits), so that the
// transparent parts can still be flattened; the tone mapping alone would drop it.
Image ReduceHighDynamicRange(Image image);

}  // namespace quill
