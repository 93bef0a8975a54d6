// The window's state at exit.
#include "desktop/window_geometry.h"

namespace quill {

void StoreWindowGeometry(Settings& settings, const WindowGeometry& window) {
  if (window.maximized) {
    settings.is_maximized = 1;
    return;
  }
  if (window.minimized) return;
  settings.is_maximized = 0;
  settings.x = window.x;
  settings.y = window.y;
  settings.width = window.width;
  settings.height = window.height;
}

}  // namespace quill
