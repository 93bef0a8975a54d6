// The console mode: the option loop over the parameters, help and version, the error path and
// the hand-over to the run, or to the desktop with the files and folders named.
#include "cli/console_mode.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <utility>

#include "cli/command_line.h"
#include "cli/console_messages.h"
#include "cli/console_options.h"
#include "cli/console_run.h"
#include "cli/help_text.h"
#include "cli/option_warnings.h"
#include "engine/format_registry.h"
#include "engine/run_resources.h"
#include "i18n/language_table.h"
#include "inputs/input_list.h"
#include "inputs/shard.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "settings/ascii.h"
#include "settings/job_state.h"
#include "settings/product.h"
#include "settings/settings.h"
#include "settings/value_rules.h"

namespace quill {
namespace {

// The state of one pass over the command line.
struct OptionLoop {
  const std::vector<std::string>& parameters;
  ConsoleContext& context;
  size_t index = 0;
  std::string error;
  bool quiet = false;
  bool pause = false;
  std::vector<OptionWarning> warnings;  // printed when the console does the job itself
  std::vector<std::string> paths;       // the parameters that are no option, for the desktop
};

// Which values an option refuses besides the empty one.
enum class Refuse {
  kAnyDash,     // -i, -o and -c: a value that begins with "-" is the next option
  kDoubleDash,  // every other option: "-20" is a value, "--x" an option
};

// Reads an option's value: from the next parameter for a short form, from behind the "=" of the
// same parameter for a long one. With `join`, a value that opens a double quote takes the
// following parameters until one closes it, as a shell that split a quoted path at its blanks
// would have it. Returns nothing, with the error set, when the value is missing or refused.
std::optional<std::string> ReadValue(OptionLoop& loop, const std::string& name, bool join,
                                     Refuse refuse = Refuse::kAnyDash) {
  if (name.rfind("--", 0) != 0) ++loop.index;
  if (loop.index >= loop.parameters.size()) {
    loop.error = kIncorrectParameters;
    return std::nullopt;
  }
  std::string value = OptionValue(loop.parameters[loop.index]);
  const bool refused =
      refuse == Refuse::kAnyDash ? value.rfind('-', 0) == 0 : value.rfind("--", 0) == 0;
  if (value.empty() || refused) {
    loop.error = kIncorrectParameters;
    return std::nullopt;
  }
  if (join && value.front() == '"' && (value.size() == 1 || value.back() != '"')) {
    while (loop.index + 1 < loop.parameters.size()) {
      ++loop.index;
      value += ' ';
      value += OptionValue(loop.parameters[loop.index]);
      if (value.back() == '"') break;
    }
  }
  if (!join) return value;
  return RemoveQuotes(value);
}

// An option of the settings table: flags take no value, the others one from their parameter.
void ApplySettingOption(OptionLoop& loop, const SettingInfo& row, const std::string& name) {
  if (row.option_form == OptionForm::kFlag) {
    ApplyOptionValue(loop.context.settings, row, {});
    return;
  }
  const bool text = row.option_form == OptionForm::kText;
  if (auto value = ReadValue(loop, name, text, Refuse::kDoubleDash)) {
    ApplyOptionValue(loop.context.settings, row, *value);
    if (auto warning = KeywordWarning(row, row.option, *value)) {
      loop.warnings.push_back(std::move(*warning));
    }
  }
}

struct Handler {
  std::string_view short_name;
  std::string_view long_name;
  void (*handle)(OptionLoop& loop, const std::string& name);
};

// The options that steer the console itself.
constexpr Handler kHandlers[] = {
    {"-I", "--INPUT",
     [](OptionLoop& loop, const std::string& name) {
       loop.context.job.console_flag = 1;
       if (auto value = ReadValue(loop, name, true)) loop.context.job.input_base_folder = *value;
     }},
    {"-O", "--OUTPUT",
     [](OptionLoop& loop, const std::string& name) {
       if (auto value = ReadValue(loop, name, true)) loop.context.job.output_folder = *value;
     }},
    {"-C", "--CONVERSION",
     [](OptionLoop& loop, const std::string& name) {
       if (auto value = ReadValue(loop, name, false)) {
         loop.context.job.conversion_type = RemoveQuotes(*value);
       }
     }},
    {"-D", "--DEBUG",
     [](OptionLoop& loop, const std::string&) { loop.context.job.run_mode = "DEBUG"; }},
    {"-Q", "--QUIET", [](OptionLoop& loop, const std::string&) { loop.quiet = true; }},
    {"-P", "--PAUSE", [](OptionLoop& loop, const std::string&) { loop.pause = true; }},
    {"", "--THREADS",
     [](OptionLoop& loop, const std::string& name) {
       // How many files are converted at once; 0 (or no number) is one per processor.
       if (auto value = ReadValue(loop, name, false, Refuse::kDoubleDash)) {
         const int64_t count = ReadNumberRule(*value);
         loop.context.job.worker_count =
             count > 0 ? static_cast<int32_t>(std::min<int64_t>(count, 64)) : 0;
       }
     }},
    {"", "--PROFILE",
     [](OptionLoop& loop, const std::string& name) {
       auto path = ReadValue(loop, name, true, Refuse::kDoubleDash);
       if (path && !ApplyProfile(loop.context.settings, *path, &loop.warnings)) {
         loop.error = kInvalidProfile;
       }
     }},
    {"", "--SHARD",
     [](OptionLoop& loop, const std::string& name) {
       // Which part of the input files this run converts: K of N ("--shard=2/4").
       if (auto value = ReadValue(loop, name, false, Refuse::kDoubleDash)) {
         if (const std::optional<Shard> shard = ParseShard(*value)) {
           loop.context.job.shard_number = shard->number;
           loop.context.job.shard_count = shard->count;
         } else {
           loop.error = kInvalidShard;
         }
       }
     }},
};

// Every option name of the command line, as a user writes it, for the warnings' suggestions.
const std::vector<std::string>& CommandLineOptions() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Handler& handler : kHandlers) {
      if (!handler.short_name.empty()) all.push_back(AsciiLower(handler.short_name));
      all.push_back(AsciiLower(handler.long_name));
    }
    for (const SettingInfo& row : SettingsTable()) {
      if (row.has_option()) all.emplace_back(row.option);
    }
    return all;
  }();
  return names;
}

// A file or folder named on the command line, taken from the working folder when it is relative,
// as every program started from a shell takes it: the desktop's list shows whole paths, as a
// drop gives them. "." and a leading "./" name the working folder itself. When the working
// folder has no name, a relative path stays relative and the system resolves it.
std::string PathFromWorkingFolder(std::string path, const std::string& working_folder) {
  if (!platform::IsRelativePath(path) || working_folder.empty()) return path;
  if (path == ".") path.clear();
  while (path.starts_with("./")) path.erase(0, 2);
  return working_folder + path;
}

// Help and version, which count only as the first parameter.
bool IsFirstOnly(const std::string& name) {
  return name == "-V" || name == "--VERSION" || name == "-H" || name == "-?" || name == "--HELP";
}

void RunOptionLoop(OptionLoop& loop) {
  for (loop.index = 0; loop.index < loop.parameters.size() && loop.error.empty(); ++loop.index) {
    const std::string& parameter = loop.parameters[loop.index];
    const std::string name = OptionName(parameter);
    if (name.empty()) {
      // A parameter that is no option: a stray one beside -i, a file or folder for the desktop
      // without it. An empty parameter names nothing, not even the working folder.
      loop.warnings.push_back(UnknownParameterWarning(parameter, CommandLineOptions()));
      if (!parameter.empty()) {
        loop.paths.push_back(PathFromWorkingFolder(parameter, loop.context.job.working_folder));
      }
      continue;
    }
    const Handler* handler = nullptr;
    for (const Handler& candidate : kHandlers) {
      if (name == candidate.short_name || name == candidate.long_name) handler = &candidate;
    }
    if (handler != nullptr) {
      handler->handle(loop, name);
    } else if (const SettingInfo* row = FindOption(name)) {
      ApplySettingOption(loop, *row, name);
    } else if (IsFirstOnly(name)) {
      loop.warnings.push_back(FirstOnlyWarning(parameter));
    } else {
      loop.warnings.push_back(UnknownParameterWarning(parameter, CommandLineOptions()));
    }
  }
}

// The name the program was started by, as the user typed it (a link's name, not its target's),
// so that the help's examples can be typed as shown.
std::string ProgramName() {
  const std::string name = platform::InvocationName();
  return name.empty() ? std::string(kProgramBaseName) : name;
}

int PickAtRandom(int count) {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

}  // namespace

ConsoleOutcome RunConsoleMode(const std::vector<std::string>& parameters, ConsoleContext& context) {
  if (parameters.empty()) return {};
  // The resources of the console's one run; the job's first random number comes from them too.
  std::optional<RunResources> resources;
  if (context.random_seed) {
    resources.emplace(*context.random_seed);
  } else {
    resources.emplace();
  }
  ResetJobState(context.job, resources->random_numbers());
  context.inputs.Clear();
  context.inputs.SetAcceptedExtensions(context.formats.AcceptedInputExtensions());
  ResetSettings(context.settings, DefaultsFlavour::kConsole);

  const std::string first = OptionName(parameters[0]);
  if (first == "-V" || first == "--VERSION") {
    platform::PrintLine(VersionText(kVersionNumber));
    return {kExitSuccess, {}};
  }
  if (first == "-H" || first == "-?" || first == "--HELP") {
    for (const std::string& line : HelpLines(ProgramName(), PickAtRandom)) {
      platform::PrintLine(line);
    }
    return {kExitSuccess, {}};
  }

  OptionLoop loop{parameters, context, 0, "", false, false, {}, {}};
  RunOptionLoop(loop);
  // What was given but not understood is said whenever the console does the job itself, quiet
  // or not; a command line that starts the desktop prints nothing, since its paths are the
  // desktop's and its options do nothing there.
  if (!loop.error.empty() || context.job.console_flag) {
    for (const OptionWarning& warning : loop.warnings) {
      platform::PrintErrorLine(WarningText(warning));
    }
  }
  if (!loop.error.empty()) {
    platform::PrintErrorLine(std::string(kErrorPrefix) + loop.error);
    if (loop.pause) platform::WaitForKey();
    return {kExitError, {}};
  }
  // Without -i the desktop starts with the paths in its input list, as a launcher that passes
  // the files it was given ("quillpix %F") expects. The options beside them ("-o out/ a.png")
  // have no effect there: the desktop loads its own configuration over whatever they set, and
  // they are not read again; "-i a.png b.png" converts a.png, and b.png stays a stray parameter.
  if (!context.job.console_flag) return {std::nullopt, std::move(loop.paths)};

  if (!loop.quiet) {
    for (const std::string& line : HeaderLines()) platform::PrintLine(line);
  }
  const int exit_code = RunConsoleJob(context, *resources, loop.quiet);
  if (loop.pause) {
    platform::PrintLine(kPressAnyKey);
    platform::WaitForKey();
  }
  return {exit_code, {}};
}

}  // namespace quill
