// The import progress dialog: scans the job's input base folder on a task thread while a bar
// follows the top-level entries done, and lets the user stop the scan.
#pragma once

namespace quill {

class MainWindow;

// Runs the scan under the dialog and returns when the dialog has closed; the status line then
// says how many files were added, or that the import was stopped.
void RunImportDialog(MainWindow& window);

}  // namespace quill
