// The update check of the desktop: the question at start when a check is due, and the check on
// demand with its outcome in a message box.
#pragma once

namespace quill {

class MainWindow;

// Asks whether to check for updates when the interval of "Update Range" has passed since
// "Update Date", checks on Yes, and then sets "Update Date" to now whatever the answer. Does
// nothing in a build without the scheduled check.
void RunScheduledUpdateCheck(MainWindow& window);

// Asks the update server for the newest version while a small busy dialog keeps the window
// painted, then tells the user: a connection problem, a newer version (Yes opens the home
// page), or none.
void RunUpdateCheckNow(MainWindow& window);

}  // namespace quill
