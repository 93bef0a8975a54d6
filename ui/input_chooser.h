// The input chooser: a small window with two big buttons, one for files and one for a folder.
#pragma once

namespace quill {

class MainWindow;

// Shows the chooser; the button chosen opens its dialog once the chooser has closed. Escape or
// the close box just close it.
void RunInputChooser(MainWindow& window);

}  // namespace quill
