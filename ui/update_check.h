// The update check of the desktop.
#pragma once

namespace quill {

class MainWindow;

// The check that the start makes when one is due. There is no check yet: it does nothing.
void RunScheduledUpdateCheck(MainWindow& window);

}  // namespace quill
