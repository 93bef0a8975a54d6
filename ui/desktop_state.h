// What the desktop mode owns for its whole life: the settings, the job, the language table, the
// input list and its progress record, the format registry, the pictures and themes, and the
// dialogs it shows.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "desktop/commands.h"
#include "desktop/pictures.h"
#include "desktop/theme.h"
#include "engine/format_registry.h"
#include "i18n/language_table.h"
#include "inputs/input_list.h"
#include "inputs/task_progress.h"
#include "settings/job_state.h"
#include "settings/settings.h"
#include "ui/dialog_service.h"

class wxWindow;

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
  // The pictures of menus, toolbars and buttons, and the themes that can replace them.
  ImageSets pictures;
  ThemeList themes;
  std::string theme_folder;  // set at start unless a test chose one
  // The program's own folder, where the manual is looked for; set at start unless a test chose
  // one.
  std::string program_folder;
  // Told of each file a conversion starts and finishes, on the worker's threads; none in the
  // program (the progress dialog reads the progress record), a test's own in tests.
  ConversionObserver* conversion_observer = nullptr;
  // Told of each command the main window runs, before it runs; none in the program.
  std::function<void(Command)> command_observer;

  // A text of the language table, with the line breaks of this system.
  std::string Text(std::string_view group, std::string_view key) const;

  // Asks the question of group "Msg" whether to stop the running task, which waits before its
  // next unit of work while the question is open. On Yes the task is told to stop; true then.
  bool AskToStopTask(wxWindow* parent, std::string_view question_key);
};

}  // namespace quill
