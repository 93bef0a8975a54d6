// Which shared libraries a run loads, as the dynamic loader reports them: the console tool opens
// the drawing module (and with it Cairo, Pango and fontconfig) only when a run draws, and the
// desktop module only in the desktop mode; without its modules the program fails as it does
// when a canvas or a font cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/quillpix_test.h"

namespace quill {
namespace {

using testing::ProgramResult;

// Libraries that a run which does not draw must not load.
const char* const kDrawingAndToolkitLibraries[] = {
    "libcairo", "libpango", "libfontconfig", "libharfbuzz", "libglib-2.0",
    "libgtk",   "libgdk",   "libwx_",        "libX11",      "libquill_drawing"};

class ModuleLoadingTest : public QuillpixTest {
 protected:
  // Runs quillpix with the loader's file log on, and returns the base names of every shared
  // library that the process (and any process it started) loaded. The log goes to files of its
  // own, so that standard output and standard error stay the program's.
  std::set<std::string> LoadedBy(const std::vector<std::string>& args, ProgramResult& result) {
    const std::string logs = folder_.MakeFolder("loader-" + std::to_string(++runs_));
    env_ = {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", logs + "/ld"}};
    result = Run(args);
    env_.clear();
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
      for (const std::string& line : testing::Lines(testing::ReadFile(entry.path()))) {
        const size_t at = line.find("file=");
        if (at == std::string::npos) continue;
        const std::string path = line.substr(at + 5, line.find_first_of(" \t", at) - at - 5);
        names.insert(std::filesystem::path(path).filename());
      }
    }
    return names;
  }

  int runs_ = 0;
};

bool AnyStartsWith(const std::set<std::string>& names, const std::string& prefix) {
  for (const std::string& name : names) {
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

TEST_F(ModuleLoadingTest, OnlyARunThatDrawsLoadsTheDrawingLibraries) {
  const std::string png = MakePng("a.png");
  const struct {
    std::vector<std::string> args;
    int exit_code;
    bool draws;    // loads the drawing module and Cairo
    bool desktop;  // loads the desktop module
  } cases[] = {
      {{"-v"}, 0, false, false},
      {{"-q", "-i", png}, 0, false, false},
      {{"-q", "-i", png, "--jpg-quality=80", "--greyscale", "--wm-image=" + png}, 0, false, false},
      {{"-q", "-i", png, "--fr-solid-left=4", "--fr-solid-top=4"}, 0, true, false},
      {{"-q", "-i", png, "--wm-text=Photo"}, 0, true, false},
      {{}, 1, false, true},
  };
  for (const auto& c : cases) {
    const std::string what = ::testing::PrintToString(c.args);
    ProgramResult r;
    const std::set<std::string> loaded = LoadedBy(c.args, r);
    EXPECT_EQ(r.exit_code, c.exit_code) << what << r.err;
    // The log holds the program's own libraries: a run that logged nothing proves nothing.
    ASSERT_TRUE(AnyStartsWith(loaded, "libfreeimage")) << what;
    EXPECT_EQ(AnyStartsWith(loaded, "libquill_desktop"), c.desktop) << what;
    if (c.desktop) {
      // The desktop mode brings the toolkit (which finds no display here).
      EXPECT_TRUE(AnyStartsWith(loaded, "libgtk")) << what;
    } else if (c.draws) {
      EXPECT_TRUE(AnyStartsWith(loaded, "libquill_drawing")) << what;
      EXPECT_TRUE(AnyStartsWith(loaded, "libcairo")) << what;
    } else {
      for (const char* library : kDrawingAndToolkitLibraries) {
        EXPECT_FALSE(AnyStartsWith(loaded, library)) << what << " loads " << library;
      }
    }
  }
}

TEST_F(ModuleLoadingTest, WithoutItsModulesTheProgramFailsAsWhenNothingCanBeDrawn) {
  // A copy of the program alone in a folder of its own: no module beside it, in ../lib/quillpix/
  // or in the folder above.
  const std::string lone = folder_.MakeFolder("bin") + "/quillpix";
  std::filesystem::copy_file(QUILLPIX_BINARY, lone);
  const std::string png = MakePng("a.png");
  folder_.MakeFolder("plain");
  folder_.MakeFolder("framed");

  // A frame that cannot be drawn is left out, as when its canvas cannot be made.
  ProgramResult r = Run({"-q", "-i", png, "-o", folder_ / "plain"}, lone);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  r = Run({"-q", "-i", png, "-o", folder_ / "framed", "--fr-solid-left=4"}, lone);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(testing::ReadFile(folder_ / "framed/a.jpg"),
            testing::ReadFile(folder_ / "plain/a.jpg"));

  // Text needs a font, and without the module there is none.
  r = Run({"-q", "-i", png, "--wm-text=Photo"}, lone);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE((r.out + r.err).find("Error: Invalid watermark font\n"), std::string::npos)
      << r.out << r.err;

  r = Run({}, lone);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(testing::Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("desktop mode cannot be started"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("libquill_desktop.so"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace quill
