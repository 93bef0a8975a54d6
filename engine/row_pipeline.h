// Plain conversions row by row on two threads: the PNG is decoded on a thread of its own into a
// small ring of row blocks while the calling thread encodes the JPEG from them, so that one large
// file keeps two cores busy. The file written is byte for byte the one that the library's own
// load, steps and save make of the same file with the same settings.
#pragma once

#include <optional>

#include "engine/convert_image.h"
#include "engine/format_registry.h"
#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {

// Whether the job writes JPEG files and the settings run no step that changes the pixels (no
// rotation, resize, flip, colour correction, greyscale, threshold, frame or watermark): the
// conversions whose rows can go from the decoder to the encoder as they come.
bool IsPlainConversion(const Settings& settings, const JobState& job);

// Converts the file at `job.current_input_path` into memory as PrepareImage does, decoding and
// encoding rows at once on two threads. Nothing when the conversion is not plain or the file is
// of a kind that this path cannot write exactly as the library does (interlaced, fewer than 8
// bits a sample, a colour key or a transparent palette, text after the image data and the
// like), and nothing either when anything fails on the way (a damaged or unusual file, no
// memory): the library's path then converts the file or finds it bad. Both threads have ended
// when it returns.
std::optional<PreparedImage> PrepareImageByRows(const Settings& settings,
                                                const FormatRegistry& formats, const JobState& job);

}  // namespace quill
