// What the main window's state at exit leaves in the settings.
#pragma once

#include "settings/settings.h"

namespace quill {

struct WindowGeometry {
  bool maximized = false;
  bool minimized = false;
  int x = 0;  // the outer corner
  int y = 0;
  int width = 0;  // the inner size
  int height = 0;
};

// Maximized: only "IsMaximized" becomes 1, the normal position and size stay as they were.
// Minimized: nothing changes. Otherwise "IsMaximized" becomes 0 and the position and size are
// taken.
void StoreWindowGeometry(Settings& settings, const WindowGeometry& window);

}  // namespace quill
