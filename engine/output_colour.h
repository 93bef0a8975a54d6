// Whether an image is written grey or in colour, decided from the source and the steps that will
// run, before any of them runs: the automatic output depth needs it while the image is still the
// source.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/image.h"
#include "settings/settings.h"

namespace quill {

// Whether the image holds only greys by its type: a grey image of any sample width, or a palette
// that is a grey ramp (black and white included).
bool IsGreyImage(const Image& image);

// Whether the image that the steps of `settings` make from a source (grey or not) is grey: the
// greyscale and threshold steps make it grey; the rotation's back colour, and after those steps
// the frame and the watermark, bring colour when they draw a colour that is not grey.
bool StepsLeaveGrey(const Settings& settings, bool source_is_grey);

// The depth that stands for the loaded image in the automatic depth choice for `extension`: the
// source's own (see AutomaticSourceDepth), at most 8 bits when the output will be grey, and at
// least 24 bits when a grey source gains colour, so that the colour drawn is written.
int32_t AutomaticOutputDepthSource(const Image& image, std::string_view extension,
                                   const Settings& settings);

}  // namespace quill
