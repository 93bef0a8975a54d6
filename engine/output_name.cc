// The output file name from the filename mask, and the output path below the output folder.
#include "engine/output_name.h"

#include <string_view>

#include "engine/letter_case.h"
#include "platform/dates.h"
#include "platform/paths.h"

namespace quill {
namespace {

constexpr std::string_view kDefaultMask = "%filename%.%ext%";

}  // namespace

std::optional<std::string> SafeRelativeFolder(const std::string& relative) {
  std::string out = platform::WithFinalSeparator(relative);
  if (!out.empty() && platform::IsPathSeparator(out.front())) return std::nullopt;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = start;
    while (!platform::IsPathSeparator(out[end])) ++end;  // the folder ends in a separator
    const std::string_view level = std::string_view(out).substr(start, end - start);
    if (level == "." || level == "..") return std::nullopt;
    start = end + 1;
  }
  return out;
}

std::string OutputFileName(const Settings& settings, const PlaceholderValues& values) {
  std::string mask = LowerCase(settings.filename_mask);
  if (mask.empty()) mask = kDefaultMask;
  std::string name = ExpandPlaceholders(mask, values);
  // A name is one entry of its folder: separators are ordinary characters here, so neither
  // the mask nor a file name can lead the output into another folder.
  for (char& c : name) {
    if (platform::IsPathSeparator(c) || c == '\0') c = '_';
  }
  if (name.empty() || name == "." || name == "..") return {};
  return name;
}

std::string OutputFileName(const Settings& settings, const JobState& job, int32_t date) {
  return OutputFileName(settings, PlaceholderValuesFor(job, date));
}

std::string OutputFileName(const Settings& settings, const JobState& job) {
  return OutputFileName(settings, PlaceholderValuesFor(job));
}

std::string OutputPath(const Settings& settings, const JobState& job, int32_t date) {
  if (job.output_folder.empty()) return {};
  std::string path = platform::WithFinalSeparator(job.output_folder);
  if (settings.keep_subfolders != 0) {
    const std::optional<std::string> relative = SafeRelativeFolder(job.current_relative_folder);
    if (!relative) return {};
    path += *relative;
  }
  const std::string name = OutputFileName(settings, job, date);
  if (name.empty()) return {};
  return path + name;
}

std::string OutputPath(const Settings& settings, const JobState& job) {
  return OutputPath(settings, job, platform::CurrentDate());
}

}  // namespace quill
