// The console run: validation, report, import and conversion of the job the options describe.
#pragma once

#include "cli/console_mode.h"
#include "engine/run_resources.h"

namespace quill {

// Runs the job with the run's `resources` and returns the process exit code. Prints status
// lines unless `quiet`.
int RunConsoleJob(ConsoleContext& context, RunResources& resources, bool quiet);

}  // namespace quill
