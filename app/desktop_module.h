// The desktop mode, opened from its module when the program enters it.
#pragma once

#include <string>
#include <vector>

namespace quill {

// Opens the desktop module and runs the desktop mode, whose input list starts with `paths` (files
// and folders, added as a drop of them would add them); returns its exit code. When the module
// cannot be found or loaded, says so in one line on standard error and returns 1.
int RunDesktopModule(const std::vector<std::string>& paths);

}  // namespace quill
