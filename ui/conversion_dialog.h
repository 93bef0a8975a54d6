// Starting a conversion from the desktop: the job's checks with their messages, the run set-up,
// and the progress dialog that follows the worker and can stop it.
#pragma once

namespace quill {

class MainWindow;

// The Convert command: returns when the user has closed the progress dialog, or at once when a
// check refused the job.
void RunConversionStart(MainWindow& window);

}  // namespace quill
