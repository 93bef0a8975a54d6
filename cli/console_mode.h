// The console mode: reads the command line, answers help and version requests, and runs a
// conversion when an input is named.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quill {

struct Settings;
struct JobState;
class LanguageTable;
class InputList;
class TaskProgress;
class FormatRegistry;

// The records that the console mode works on; the process owns them.
struct ConsoleContext {
  Settings& settings;
  JobState& job;
  LanguageTable& language;
  InputList& inputs;
  TaskProgress& progress;
  const FormatRegistry& formats;
  // Makes the random numbers of the output names repeat from run to run (a test hook).
  std::optional<uint32_t> random_seed;
};

// What the console mode leaves to the process: either it did the whole job (help, version, an
// error or a run) and the process ends with `exit_code`, or the desktop mode starts.
struct ConsoleOutcome {
  std::optional<int> exit_code;
  // For the desktop: the files and folders named on the command line, in their order, each a
  // parameter that is neither an option nor an option's value, relative ones made absolute from
  // the working folder. The desktop adds them to its input list as a drop of them would.
  std::vector<std::string> desktop_paths;

  bool starts_desktop() const { return !exit_code.has_value(); }
};

// Runs the console mode on the parameters that follow the program name. The desktop mode is to
// start when there are no parameters at all, or when the first asks for neither help nor the
// version, none names an input (-i) and no option fails.
ConsoleOutcome RunConsoleMode(const std::vector<std::string>& parameters, ConsoleContext& context);

// Exit codes of the console mode.
inline constexpr int kExitSuccess = 0;     // help, version, or every file found converted
inline constexpr int kExitError = 1;       // an "Error: " line
inline constexpr int kExitIncomplete = 2;  // not every file found was converted, or none found

}  // namespace quill
