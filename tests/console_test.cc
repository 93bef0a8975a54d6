// The console entry as a user meets it: help, version, parameter errors, runs side by side, and
// the hand-over to the desktop mode with its single-instance lock, all through the built binary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/quillpix_test.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using testing::Lines;
using testing::ProgramResult;
using testing::Terminal;

using ConsoleTest = QuillpixTest;

TEST_F(ConsoleTest, VersionPrintsOneLine) {
  for (const char* option : {"-v", "-V", "--version", "--VERSION"}) {
    const ProgramResult r = Run({option});
    EXPECT_EQ(r.exit_code, 0) << option;
    EXPECT_EQ(r.out, "2.8\n") << option;
    EXPECT_EQ(r.err, "") << option;
  }
}

// The help names the program by the name it was started by, and its examples show this
// system's paths.
TEST_F(ConsoleTest, HelpMatchesTheDocumentedTextLineForLine) {
  const std::vector<std::string> text = {
      " ",
      "Usage: NAME -i <filename> [options]",
      " ",
      "  NAME -i example.png",
      "  NAME -i ~/Pictures/example.png",
      "  NAME -i ~/Pictures/example.png -o ~/converted",
      "  NAME -i ~/Pictures/filelist.txt",
      "  NAME -i ~/Pictures/ -o ~/converted --jpg-quality=95",
      "  NAME -i ~/Pictures/ -o ~/converted -c jpg --jpg-quality=95",
      " ",
      "Options:",
      " ",
      "  -h, -?, --help            Display this help and exit",
      "  -i FILE, --input=FILE     Set input file/list/folder",
      "  -o PATH, --output=PATH    Set output folder",
      "  -c STR, --conversion=STR  Set output extension, STR = (jpg | bmp | ...)",
      " ",
      "Advanced options:",
      " ",
      "  --width=NUM               Set output image width",
      "  --height=NUM              Set output image height",
      "  --filename-mask=STR       Define output filename format",
      "  --flip-horizontal         Flip output image horizontally",
      "  --flip-vertical           Flip output image vertically",
      "  --brightness=NUM          Set output image brightness, NUM = -100..100",
      "  --contrast=NUM            Set output image contrast, NUM = -100..100",
      "  --gamma=NUM               Set output image gamma, NUM = 0.01..9.99",
      "  --invert                  Invert output image",
      "  --greyscale               Greyscale output image",
      "  --profile=FILE            Set configuration file with required settings",
      "    ...                     Refer documentation for all available options",
      " ",
      "Other options:",
      " ",
      "  -q, --quiet               Don't print status messages to stdout",
      "  -d, --debug               Print debug information to stdout",
      "  -p, --pause               Pause at exit",
      "  -v, --version             Display version information and exit",
  };
  // Started as itself, and through a link named qpix found on the PATH.
  const std::string bin = folder_.MakeFolder("bin");
  fs::create_symlink(QUILLPIX_BINARY, bin + "/qpix");
  env_["PATH"] = bin + ":/usr/bin:/bin";
  const struct {
    std::string binary;
    std::string name;
  } starts[] = {{QUILLPIX_BINARY, "quillpix"}, {"qpix", "qpix"}};
  for (const auto& start : starts) {
    std::vector<std::string> expected = text;
    for (std::string& line : expected) {
      for (size_t at; (at = line.find("NAME")) != std::string::npos;) {
        line.replace(at, 4, start.name);
      }
    }
    for (const char* option : {"-h", "-?", "--help", "--HELP"}) {
      const ProgramResult r = Run({option, "-i", "a.png"}, start.binary);
      EXPECT_EQ(r.exit_code, 0) << option;
      EXPECT_EQ(Lines(r.out), expected) << option << " " << start.name;
      EXPECT_EQ(r.err, "") << option;
    }
  }
}

TEST_F(ConsoleTest, MissingValuesEndWithTheParameterError) {
  const std::vector<std::vector<std::string>> cases = {
      {"-i"}, {"-i", "-o", "out"},         {"--input"},  {"--input="}, {"-o"},
      {"-c"}, {"-i", "a.png", "-c", "-d"}, {"-q", "-i"},
  };
  for (const auto& args : cases) {
    const ProgramResult r = Run(args);
    EXPECT_EQ(r.exit_code, 1) << args[0];
    // The error line goes to standard error, even with -q, and nothing else is printed.
    EXPECT_EQ(r.err, "Error: Incorrect number of parameters\n") << args[0];
    EXPECT_EQ(r.out, "") << args[0];
  }
}

TEST_F(ConsoleTest, InputStartsARunWithTheHeader) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-i", "a.png"},
                                               {"--INPUT=a.png"},
                                               {"-I", "\"a", "b.png\""},
                                               {"--help-me", "-i", "a.png", "--help"}}) {
    const ProgramResult r = Run(args);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 4u) << args[0];
    EXPECT_EQ(lines[0], "Quillmere 2.8");
    EXPECT_NE(lines[1].find("(c)"), std::string::npos);
    EXPECT_EQ(lines[3], " ");
  }
  // -q leaves the header out.
  const ProgramResult quiet = Run({"-q", "-i", "a.png"});
  EXPECT_EQ(quiet.out.find("Quillmere 2.8"), std::string::npos);
}

TEST_F(ConsoleTest, NoInputHandsOverToTheDesktop) {
  // No display named, and one named that does not open.
  for (const char* display : {"", ":65000"}) {
    env_["DISPLAY"] = display;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"picture.png"}, {"-o", "somewhere"}, {"--jpg-quality=5"}}) {
      const ProgramResult r = Run(args);
      // There is no display here: the desktop says so in one line on standard error, with the
      // way to convert from the console, and fails.
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
      EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(" -i "), std::string::npos) << r.err;
    }
  }
}

// Holds the single-instance lock the way a running desktop does: an exclusive flock on the lock
// file in the runtime folder.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT, 0600)) {}
  ~HeldLock() { Release(); }
  bool Take() { return fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0; }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST_F(ConsoleTest, ConsoleRunsGoSideBySideAndBesideARunningDesktop) {
  HeldLock desktop(folder_ / "Quillmere 2.8.lock");
  ASSERT_TRUE(desktop.Take());
  MakePng("in/a.png");
  MakePng("in/sub/b.png", "gradient:red-blue");
  const std::string out = folder_.MakeFolder("out");

  // Three runs into one output folder, each kept open after its conversion by -p until a key is
  // typed on its terminal: when all three say so, all three are running at once.
  Terminal terminals[3];
  std::vector<std::unique_ptr<testing::StartedProgram>> runs;
  for (const Terminal& terminal : terminals) {
    ASSERT_TRUE(terminal.valid());
    runs.push_back(Start({"-p", "-i", folder_ / "in", "-o", out}, terminal.program_side()));
  }
  for (auto& run : runs) ASSERT_TRUE(run->WaitForOutput("Press any key to exit.\n"));
  // Help and version answer beside them.
  EXPECT_EQ(Run({"-v"}).out, "2.8\n");
  EXPECT_EQ(Run({"-h"}).exit_code, 0);
  for (size_t i = 0; i < runs.size(); ++i) {
    terminals[i].Type("x\n");
    const ProgramResult r = runs[i]->Finish();
    EXPECT_EQ(r.exit_code, 0) << i << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("Files converted: 2 of 2\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "") << i;
  }
  // Whole files replace each other: no partial file is left.
  std::set<std::string> written;
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    written.insert(fs::relative(e.path(), out).string());
  }
  EXPECT_EQ(written, (std::set<std::string>{"a.jpg", "sub", "sub/b.jpg"}));
  EXPECT_EQ(Identify(out + "/sub/b.jpg", "%m %w %h"), "JPEG 32 24");

  // A second desktop ends at once and says why; once the first has gone, it starts (and, in a
  // build without the desktop module, says that it cannot).
  const ProgramResult refused = Run({});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "Quillmere 2.8 is already running\n");
  desktop.Release();
  const ProgramResult started = Run({});
  EXPECT_EQ(started.err.find("already running"), std::string::npos) << started.err;
}

}  // namespace
}  // namespace quill
