// The desktop mode of this build: not available yet, so say so and fail.
#include "ui/desktop.h"

#include "platform/console.h"

extern "C" __attribute__((visibility("default"))) int QuillRunDesktopMode() {
  quill::platform::PrintErrorLine(
      "quillpix: this build has no desktop mode; use -i to convert files");
  return 1;
}
