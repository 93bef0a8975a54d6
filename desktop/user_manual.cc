// Where the user manual is.
#include "desktop/user_manual.h"

#include <string_view>

#include "platform/files.h"
#include "platform/paths.h"

namespace quill {

std::string UserManualPage(const std::string& program_folder) {
  if (program_folder.empty()) return {};
  const std::string folder = platform::WithFinalSeparator(program_folder);
  const std::string beside = folder + "doc/manual/index.html";
  if (platform::FileExists(beside)) return beside;
  // An installation keeps the program in <prefix>/bin/ and its documents in <prefix>/share/.
  const std::string_view without_separator(folder.data(), folder.size() - 1);
  std::string prefix(platform::PathFolder(without_separator));
  if (prefix.empty()) prefix = "/";
  return prefix + "share/doc/quillpix/manual/index.html";
}

}  // namespace quill
