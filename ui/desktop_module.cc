// The desktop module's entry point, which the program opens only for the desktop mode.
#include "ui/desktop.h"
#include "ui/desktop_start.h"

extern "C" __attribute__((visibility("default"))) int QuillRunDesktopMode(
    const QuillDesktopStart*) {
  return quill::RunDesktop();
}
