// The conversion run: walks the input list in its order and converts each file, reporting
// through TaskProgress and the run's observer.
#pragma once

#include <cstdint>
#include <string>

#include "engine/format_registry.h"
#include "engine/run_resources.h"
#include "inputs/input_list.h"
#include "inputs/task_progress.h"
#include "settings/job_state.h"
#include "settings/settings.h"

namespace quill {

class ConversionObserver;

// Everything one conversion run reads and writes. The front end checks the job first
// (CheckJob, conversion_job.h), which fills the run fields of `job` and loads what the run needs
// into `resources`, and leaves `job`, `settings` and `inputs` alone until the run has ended.
struct ConversionRun {
  const Settings& settings;
  const FormatRegistry& formats;
  const InputList& inputs;
  JobState& job;
  TaskProgress& progress;
  RunResources& resources;
  // Told of the checks and of each file; may be null.
  ConversionObserver* observer = nullptr;
};

// The worker's procedure. Before each entry it checks the running flag (and waits while the
// front end holds the pause gate), so a stop always lets the entry in progress finish. Processed
// and the current path follow the entry in work; after each successful conversion the random
// number and the counter advance and the time stamp rule is applied. Each output file belongs to
// the first entry of the run that names it (OutputClaims): a later entry naming it is not
// written and counts as not converted. With "Skip Existing Files" an entry whose output exists
// is left as it is (kOutputExists), not counted as converted, but its counters advance as after
// a conversion. At its end the number of converted files becomes the progress result.
void ConversionWorker(ConversionRun& run);

}  // namespace quill
