// The desktop module's entry point, which the program opens only for the desktop mode.
#include <string>
#include <vector>

#include "ui/desktop.h"
#include "ui/desktop_start.h"

extern "C" __attribute__((visibility("default"))) int QuillRunDesktopMode(
    const QuillDesktopStart* start) {
  std::vector<std::string> paths;
  if (start != nullptr && start->paths != nullptr) {
    paths.assign(start->paths, start->paths + start->path_count);
  }
  return quill::RunDesktop(paths);
}
