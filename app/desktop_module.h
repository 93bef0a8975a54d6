// The desktop mode, opened from its module when the program enters it.
#pragma once

namespace quill {

// Opens the desktop module and runs the desktop mode; returns its exit code. When the module
// cannot be found or loaded, says so in one line on standard error and returns 1.
int RunDesktopModule();

}  // namespace quill
