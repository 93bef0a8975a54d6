// The progress line of a console run: shown on a terminal's standard error and erased before
// every line of the report, so that what a user sees is the report alone; never shown through a
// pipe, with -q or with -d; standard output is the same with and without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/quillpix_test.h"

namespace quill {
namespace {

using testing::ProgramResult;
using testing::Terminal;
using testing::TerminalStreams;

constexpr unsigned short kColumns = 60;

// What a terminal shows after `written`: its lines, each without the blanks at its end, the
// line the cursor is on last. "\r" takes the cursor back to the start of its line and "\n" to
// the start of the next one; every other byte overwrites the cell under the cursor.
std::vector<std::string> Screen(const std::string& written) {
  std::vector<std::string> lines(1);
  size_t column = 0;
  for (const char c : written) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else {
      std::string& line = lines.back();
      if (line.size() <= column) line.resize(column + 1, ' ');
      line[column++] = c;
    }
  }
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

class ProgressLineTest : public QuillpixTest {
 protected:
  void SetUp() override {
    // A deep path, so that the line has to shorten it.
    MakePng("in/a-rather-long-folder-name/another-long-folder-name/photo1.png");
    MakePng("in/a-rather-long-folder-name/photo2.png", "gradient:red-blue");
    MakePng("in/photo3.png");
    args_ = {"-i", folder_ / "in", "-o", folder_.MakeFolder("out"), "--threads=1"};
  }

  // Runs the program with `extra` options on a fresh terminal `kColumns` wide that takes the
  // streams `on_terminal` names.
  ProgramResult RunOnTerminal(TerminalStreams on_terminal, std::vector<std::string> extra = {}) {
    Terminal terminal;
    EXPECT_TRUE(terminal.valid());
    terminal.SetColumns(kColumns);
    terminal.PassOutputUnchanged();
    std::vector<std::string> argv = Arguments(std::move(extra));
    argv.insert(argv.begin(), std::string(QUILLPIX_BINARY));
    return testing::StartedProgram(argv, Options(), terminal, on_terminal).Finish();
  }

  std::vector<std::string> Arguments(std::vector<std::string> extra) const {
    std::vector<std::string> all = args_;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  }

  std::vector<std::string> args_;
};

TEST_F(ProgressLineTest, OnATerminalTheLineIsDrawnInPlaceAndLeavesNothingBehind) {
  const ProgramResult piped = Run(args_);
  ASSERT_EQ(piped.exit_code, 0) << piped.out << piped.err;
  EXPECT_EQ(piped.err, "") << "no line through a pipe";

  // Standard error alone on the terminal: standard output is byte for byte the same.
  const ProgramResult r = RunOnTerminal({.error = true});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, piped.out);
  const std::string& line = r.terminal;
  EXPECT_NE(line.find("\rFiles found: "), std::string::npos) << line;
  EXPECT_NE(line.find("\rFiles done: 0 of 3, -- files/s, -- left, "), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // Each drawing stays within one column less than the terminal, a shortened path keeps the end
  // of the file's name, and the line ends erased.
  bool shortened = false;
  size_t start = 0;
  for (size_t end = line.find('\r', 1); end != std::string::npos;
       start = end, end = line.find('\r', end + 1)) {
    const std::string drawn = line.substr(start + 1, end - start - 1);
    EXPECT_LT(drawn.size(), kColumns) << drawn;
    const size_t dots = drawn.find(", ...");
    if (dots != std::string::npos) {
      shortened = true;
      EXPECT_TRUE(drawn.ends_with(".png")) << drawn;
    }
  }
  EXPECT_TRUE(shortened) << line;
  EXPECT_TRUE(line.ends_with("\r")) << line;
  EXPECT_EQ(Screen(line), std::vector<std::string>{""}) << line;

  // Both streams on the terminal, as a user usually has them: the line is off the screen before
  // each line of the report, so the screen shows the report and nothing else.
  const ProgramResult both = RunOnTerminal({.output = true, .error = true});
  EXPECT_EQ(both.exit_code, 0);
  EXPECT_NE(both.terminal.find(" of 3, "), std::string::npos) << both.terminal;
  std::vector<std::string> report = Screen(piped.out);  // the report's lines, trimmed alike
  EXPECT_EQ(Screen(both.terminal), report) << both.terminal;
}

TEST_F(ProgressLineTest, NeverWithQuietOrDebug) {
  for (const char* option : {"-q", "-d"}) {
    const ProgramResult piped = Run(Arguments({option}));
    const ProgramResult r = RunOnTerminal({.error = true}, {option});
    EXPECT_EQ(r.exit_code, piped.exit_code) << option;
    EXPECT_EQ(r.terminal, "") << option;
    EXPECT_EQ(r.out, piped.out) << option;
  }
}

}  // namespace
}  // namespace quill
