// Rotation of the image by the configured angle.
#pragma once

#include <cstdint>

#include "engine/image.h"
#include "settings/settings.h"

namespace quill {

// Whether the canvas that a simple rotation grows, to hold an image of `width` x `height`
// turned by `angle` degrees, stays within the image limits.
bool TurnedSizeWithinLimits(int64_t width, int64_t height, int32_t angle);

// Whether Rotate turns an image with these settings: rotation on, an angle strictly between 0
// and 360 and a known rotation type (an unknown one only widens the image).
bool RotationTurns(const Settings& settings);

// Turns the image by "Image Rotation" degrees when rotation is on; otherwise returns it as it is.
Image Rotate(Image image, const Settings& settings);

}  // namespace quill
