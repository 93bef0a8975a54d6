// The update check of the desktop.
#include "ui/update_check.h"

namespace quill {

void RunScheduledUpdateCheck(MainWindow&) {}

}  // namespace quill
