// Tests of output names and paths.
#include "engine/output_name.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/naming_test_support.h"

namespace quill {
namespace {

using testing::kFixedDate;
using testing::MaskSettings;
using testing::SampleJob;

// A name is one entry of its folder: separators never lead elsewhere and a name that names no
// file is refused.
TEST(OutputNameTest, UnsafeNamesStayInTheirFolder) {
  struct Case {
    const char* input;
    const char* mask;
    const char* name;
  };
  const Case cases[] = {
      {"/in/x.png", "../%filename%.%ext%", ".._x.jpg"},
      {"/in/x.png", "../../etc/%filename%", ".._.._etc_x"},
      {"/in/x.png", "/tmp/%filename%", "_tmp_x"},
      {"/in/x.png", "sub\\%filename%", "sub\\x"},  // "\\" is an ordinary character here
      {"/in/x.png", "..", ""},
      {"/in/x.png", ".", ""},
      {"/in/.png", "%filename%", ""},
      {"/in/..png", "%filename%", ""},
      {"/in/x.png", "..%filename[u]%", "..X"},
  };
  for (const Case& c : cases) {
    JobState job = SampleJob();
    job.current_input_path = c.input;
    const Settings settings = MaskSettings(c.mask);
    EXPECT_EQ(OutputFileName(settings, job, kFixedDate), c.name) << c.mask;
    const std::string path = OutputPath(settings, job, kFixedDate);
    if (*c.name == '\0') {
      EXPECT_EQ(path, "") << c.mask;
    } else {
      EXPECT_EQ(path, std::string("/out/") + c.name) << c.mask;
    }
  }
}

TEST(OutputNameTest, OutputPaths) {
  struct Case {
    const char* output_folder;
    const char* relative;
    bool keep;
    const char* path;
  };
  const Case cases[] = {
      {"/out/", "2019/may/", true, "/out/2019/may/x.jpg"},
      {"/out/", "2019/may/", false, "/out/x.jpg"},
      {"/out/", "", true, "/out/x.jpg"},
      {"/out", "2019/", true, "/out/2019/x.jpg"},  // a missing separator is added
      {"/out/", "2019", true, "/out/2019/x.jpg"},
      {"/out/", "../", true, ""},  // relative folders that would leave the output folder
      {"/out/", "a/../../", true, ""},
      {"/out/", "./", true, ""},
      {"/out/", "/etc/", true, ""},
      {"/out/", "../", false, "/out/x.jpg"},
      {"/out/", "..a/b../", true, "/out/..a/b../x.jpg"},
      {"", "", true, ""},  // no output folder: nothing to write into
  };
  for (const Case& c : cases) {
    JobState job = SampleJob();
    job.current_input_path = "/pics/2019/may/x.png";
    job.output_folder = c.output_folder;
    job.current_relative_folder = c.relative;
    Settings settings = MaskSettings("");
    settings.keep_subfolders = c.keep ? 1 : 0;
    EXPECT_EQ(OutputPath(settings, job, kFixedDate), c.path)
        << c.output_folder << " " << c.relative << " " << c.keep;
  }
}

}  // namespace
}  // namespace quill
