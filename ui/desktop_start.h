// The desktop mode from start to end: the toolkit, the configuration, the main window and its
// event loop, then the configuration saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quill {

struct DesktopState;
class MainWindow;

// Whether the environment names a display (X11 or Wayland) for the window.
bool DisplayAvailable();

// The toolkit's own settings that the desktop needs (pictures in menus); after its start.
void PrepareToolkit();

// Loads the configuration into `state` from the user's data folder (the display's size first,
// for the default window position), the pictures and the theme, builds and shows the main
// window, and then adds `start_paths` (files and folders) to its input list as a drop of them
// would, folders under the import progress dialog. The toolkit must be running. The window
// belongs to the toolkit; it saves the configuration when it closes.
MainWindow* StartDesktop(DesktopState& state, const std::vector<std::string>& start_paths = {});

// Runs the whole desktop mode and returns the exit code: starts the toolkit, StartDesktop with
// `start_paths`, the event loop until the main window has closed, and the toolkit's end.
int RunDesktop(const std::vector<std::string>& start_paths);

}  // namespace quill
