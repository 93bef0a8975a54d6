// The choice between the console and the desktop, and the files and folders that the desktop is
// started with.
#include "cli/console_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/format_registry.h"
#include "i18n/language_table.h"
#include "inputs/input_list.h"
#include "inputs/task_progress.h"
#include "platform/paths.h"
#include "settings/job_state.h"
#include "settings/settings.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

struct StartCase {
  const char* what;
  std::vector<std::string> parameters;
  std::optional<int> exit_code;    // none: the desktop starts
  std::vector<std::string> paths;  // the desktop's start paths
  std::string printed;             // a piece of standard output and error; empty: nothing at all
};

TEST(ConsoleModeTest, TheCommandLineChoosesTheConsoleOrTheDesktopWithItsPaths) {
  const testing::TempFolder folder;
  const std::string missing_input = folder / "missing.png";
  // Relative paths are taken from the working folder of the test program.
  const std::string here = platform::WorkingFolder();
  ASSERT_FALSE(here.empty());
  const StartCase cases[] = {
      {"no parameters", {}, std::nullopt, {}, ""},
      {"paths only",
       {"a.png", "./pics", ".", "/abs/b.png", "sub/../c.png", "x\\y.png"},
       std::nullopt,
       {here + "a.png", here + "pics", here, "/abs/b.png", here + "sub/../c.png",
        here + "x\\y.png"},
       ""},
      // b.png stays a stray parameter of the console, which says so.
      {"paths with -i", {"-i", missing_input, "b.png"}, 1, {}, "\"b.png\" is no option"},
      // The options beside the paths do nothing on the desktop; -o's value is no path.
      {"-o and a path",
       {"-o", "out/", "a.png", "--jpg-quality=5", "--no-such-option", "-x", "", "b.png"},
       std::nullopt,
       {here + "a.png", here + "b.png"},
       ""},
      {"-h", {"-h", "a.png"}, 0, {}, "Usage: "},
      // Whether a path exists is the window's matter, as for a drop.
      {"a path that does not exist", {"/no/such/x.png"}, std::nullopt, {"/no/such/x.png"}, ""},
      {"a path and a failing option",
       {"a.png", "-o"},
       1,
       {},
       "Error: Incorrect number of parameters"},
  };
  for (const StartCase& c : cases) {
    Settings settings;
    JobState job;
    LanguageTable language = LoadLanguageTable();
    InputList inputs;
    TaskProgress progress;
    const FormatRegistry formats;
    ConsoleContext context{settings, job, language, inputs, progress, formats, {}};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const ConsoleOutcome outcome = RunConsoleMode(c.parameters, context);
    const std::string printed =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.what;
    EXPECT_EQ(outcome.starts_desktop(), !c.exit_code.has_value()) << c.what;
    EXPECT_EQ(outcome.desktop_paths, c.paths) << c.what;
    if (c.printed.empty()) {
      EXPECT_EQ(printed, "") << c.what;
    } else {
      EXPECT_NE(printed.find(c.printed), std::string::npos) << c.what << "\n" << printed;
    }
  }
}

}  // namespace
}  // namespace quill
