// The progress dialogs of the input tasks: the folder scan, the list file import and the list
// file export run on a task thread while a bar follows them, and the user can stop them.
#pragma once

namespace quill {

class MainWindow;

// Scans the job's input base folder under the dialog and returns when the dialog has closed;
// the status line then says how many files were added, or that the import was stopped.
void RunImportDialog(MainWindow& window);

// Reads the list file named by the job's current input path under the same dialog; the bar
// counts its lines.
void RunListImportDialog(MainWindow& window);

// Writes the window's rows into the list file named by the job's current input path under the
// export dialog; the status line then says how many rows were saved, or that the export was
// stopped.
void RunExportDialog(MainWindow& window);

}  // namespace quill
