// The output of a file: its name made from the filename mask and its path below the output
// folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/placeholders.h"
#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {

// The file name made from "Filename Mask": the mask in lower case ("%filename%.%ext%" when
// empty) with its placeholders expanded. A path separator or NUL that the mask or its values
// bring in becomes "_", so a name never leads out of its folder. Empty when the name would be
// empty, "." or "..", which name no file.
std::string OutputFileName(const Settings& settings, const PlaceholderValues& values);
std::string OutputFileName(const Settings& settings, const JobState& job, int32_t date);
std::string OutputFileName(const Settings& settings, const JobState& job);

// The output path: the output folder, the current relative folder when "Keep Subfolders" is on,
// then the output file name. Empty (nothing may be written) when the output folder is empty, the
// relative folder is absolute or has a "." or ".." level, or the file name is empty.
std::string OutputPath(const Settings& settings, const JobState& job, int32_t date);
std::string OutputPath(const Settings& settings, const JobState& job);

// The relative folder ready to be appended below the output folder, each level followed by the
// separator; nothing when it could lead out of the output folder (absolute, or a "." or ".."
// level).
std::optional<std::string> SafeRelativeFolder(const std::string& relative);

}  // namespace quill
