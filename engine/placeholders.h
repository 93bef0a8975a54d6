// The filename placeholders ("%filename%" to "%n%"): the values of one file and their expansion
// in a filename mask or a watermark text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/job_state.h"

namespace quill {

// Everything the placeholders of one file are replaced with.
struct PlaceholderValues {
  std::string file_name;  // input file name without folder and last extension
  std::string extension;  // output extension, lower case ("jpg")
  int32_t date = 0;       // local date and time of the date placeholders (program date)
  int32_t bit_depth = 0;  // output bits per pixel
  int32_t width = 0;      // image size after the resize step
  int32_t height = 0;
  int32_t random_number = 0;
  int32_t counter = 0;
};

// The placeholder values of the file in work: its input path, the conversion type, the output
// depth, the image size, the random number and the counter of `job`, and the given date.
PlaceholderValues PlaceholderValuesFor(const JobState& job, int32_t date);
// The same with the current local date and time.
PlaceholderValues PlaceholderValuesFor(const JobState& job);

// The eighteen placeholders ("%filename%" to "%n%") in the order they are replaced.
std::span<const std::string_view> FilenamePlaceholders();

// The text one placeholder stands for (lower-case placeholder as in FilenamePlaceholders());
// empty for a text that is no placeholder.
std::string PlaceholderValue(std::string_view placeholder, const PlaceholderValues& values);

// Replaces every occurrence of `placeholder` in `text`, letters compared without regard to
// ASCII case, by `value`. Replaced text is not searched again, so a value that holds the
// placeholder itself does not loop.
std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder,
                               std::string_view value);

// Replaces every filename placeholder in `text` in the fixed order; a placeholder brought in by
// an earlier value is replaced too when it comes later in the order. The case of the rest of the
// text is kept (the watermark text uses this as it is).
std::string ExpandPlaceholders(std::string_view text, const PlaceholderValues& values);

}  // namespace quill
