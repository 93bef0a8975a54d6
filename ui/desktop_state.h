// What the desktop mode owns for its whole life: the settings, the job, the language table, the
// input list and its progress record, the format registry, and the dialogs it shows.
#pragma once

#include <string>
#include <string_view>

#include "engine/format_registry.h"
#include "i18n/language_table.h"
#include "inputs/input_list.h"
#include "inputs/task_progress.h"
#include "settings/job_state.h"
#include "settings/settings.h"
#include "ui/dialog_service.h"

namespace quill {

class ConversionObserver;

struct DesktopState {
  explicit DesktopState(DialogService& dialog_service) : dialogs(dialog_service) {}

  Settings settings;
  JobState job;
  LanguageTable language = LoadLanguageTable();
  InputList inputs;
  TaskProgress progress;
  const FormatRegistry formats;
  RandomNumbers random;
  DialogService& dialogs;
  // Told of each file a conversion starts and finishes, on the worker's threads; none in the
  // program (the progress dialog reads the progress record), a test's own in tests.
  ConversionObserver* conversion_observer = nullptr;

  // A text of the language table, with the line breaks of this system.
  std::string Text(std::string_view group, std::string_view key) const;
};

}  // namespace quill
