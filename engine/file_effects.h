// What a run does to the file system around the files it writes: the mirrored subfolders below
// the output folder, the time stamp of a written file, and the clean-up of partial files that an
// earlier, killed run left behind.
#pragma once

#include <set>
#include <string>

#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {

// Makes sure that the output folder's mirror of the current relative folder exists, creating
// each missing level below the output folder (the output folder itself is not created). True
// when that folder exists afterwards, and always when "Keep Subfolders" is off.
bool PrepareSubfolders(const Settings& settings, const JobState& job);

// Gives the written file `output_path` the time stamp that "File Timestamp" asks for: CURRENT
// leaves it, ORIGINAL copies the last-write time of the current input file, CUSTOM sets "Custom
// Timestamp"; only the last-write time changes. False when a time could not be read or set.
bool ApplyTimestamp(const Settings& settings, const JobState& job, const std::string& output_path);

// The partial files of one run's output folders: the first file a run names in a folder removes
// the partial files that writes which never finished (a killed run) left there.
class PartialFileCleanup {
 public:
  // Cleans the folder of `output_path` when this run has not cleaned it yet; a path without a
  // folder (no output path was made) cleans nothing.
  void CleanFolderOf(const std::string& output_path);

 private:
  std::set<std::string> cleaned_folders_;
};

}  // namespace quill
