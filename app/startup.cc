// Process start: runs the console mode, which either does the whole job or hands over to the
// desktop mode; only the desktop takes the single-instance lock.
#include "app/startup.h"

#include <cstdlib>

#include "app/desktop_module.h"
#include "cli/console_mode.h"
#include "engine/format_registry.h"
#include "i18n/language_table.h"
#include "inputs/input_list.h"
#include "inputs/task_progress.h"
#include "platform/console.h"
#include "platform/lock.h"
#include "settings/job_state.h"
#include "settings/product.h"
#include "settings/settings.h"

namespace quill {

int RunProgram(const std::vector<std::string>& parameters) {
  Settings settings;
  JobState job;
  LanguageTable language = LoadLanguageTable();
  InputList inputs;
  TaskProgress progress;
  const FormatRegistry formats;
  ConsoleContext context{settings, job, language, inputs, progress, formats, {}};
  // A test hook for the end-to-end tests: with QUILLPIX_RANDOM_SEED set, the random numbers of
  // the output names repeat from run to run.
  if (const char* seed = std::getenv("QUILLPIX_RANDOM_SEED")) {
    context.random_seed = static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
  }
  // Console runs, help and version take no lock: they never write the configuration file, and
  // scripts start many conversions at once (xargs -P, make -j), also while the desktop is open.
  const ConsoleOutcome outcome = RunConsoleMode(parameters, context);
  if (!outcome.starts_desktop()) return *outcome.exit_code;

  // The lock guards what the desktop owns, its configuration file and its window: two desktops
  // of one version exclude each other, and the system releases the lock at the end. Only a
  // desktop that really holds the lock stops this one; when the lock file cannot be made at all
  // (no usable runtime folder), the desktop runs unguarded rather than not at all. The paths of
  // a refused start are not passed on to the running desktop.
  platform::InstanceLock lock = platform::InstanceLock::Acquire(ProgramTitle());
  if (!lock.held() && lock.busy()) {
    platform::PrintErrorLine(ProgramTitle() + " is already running");
    return 1;
  }
  return RunDesktopModule(outcome.desktop_paths);
}

}  // namespace quill
