// The mirrored subfolders, the time stamp of written files and the clean-up of abandoned
// partial files.
#include "engine/file_effects.h"

#include <optional>

#include "engine/output_name.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace quill {
bool PrepareSubfolders(const Settings& settings, const JobState& job) {
  if (settings.keep_subfolders == 0) return true;
  if (job.output_folder.empty()) return false;
  const std::optional<std::string> relative = SafeRelativeFolder(job.current_relative_folder);
  if (!relative) return false;
  const std::string base = platform::WithFinalSeparator(job.output_folder);
  if (platform::FolderExists(base + *relative)) return true;
  // Create each level that is missing; a level that cannot be made shows in the final check.
  std::string path = base;
  size_t start = 0;
  while (start < relative->size()) {
    size_t end = start;
    while (!platform::IsPathSeparator((*relative)[end])) ++end;  // it ends in a separator
    if (end > start) {
      path.append(*relative, start, end - start + 1);
      if (!platform::FolderExists(path)) platform::CreateFolder(path);
    }
    start = end + 1;
  }
  return platform::FolderExists(base + *relative);
}

bool ApplyTimestamp(const Settings& settings, const JobState& job, const std::string& output_path) {
  switch (settings.file_timestamp) {
    case FileTimestamp::kOriginal: {
      const std::optional<int32_t> original = platform::LastWriteTime(job.current_input_path);
      if (!original) return false;
      return platform::SetLastWriteTime(output_path, *original);
    }
    case FileTimestamp::kCustom:
      return platform::SetLastWriteTime(output_path, settings.custom_timestamp);
    case FileTimestamp::kCurrent:
    default:  // the file keeps the time it was written at
      return true;
  }
}

void PartialFileCleanup::CleanFolderOf(const std::string& output_path) {
  const std::string folder(platform::PathFolder(output_path));
  if (folder.empty() || !cleaned_folders_.insert(folder).second) return;
  platform::RemoveAbandonedPartialFiles(folder);
}

}  // namespace quill
