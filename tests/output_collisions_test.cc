// Two inputs of one run that map to one output path: the first keeps it, the later is not
// written and counts as not converted, so the result line and the exit code tell the truth.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/quillpix_test.h"

namespace quill {
namespace {

using testing::Lines;
using testing::ProgramResult;
using OutputCollisionsTest = QuillpixTest;

TEST_F(OutputCollisionsTest, TheFirstFileKeepsTheNameAndTheLaterOneIsNotWritten) {
  const std::string in = folder_ / "in";
  MakePng("in/a.png", "xc:#ff0000");
  MakePng("in/A.PNG", "xc:#0000ff");
  const std::string out = folder_.MakeFolder("out");
  for (const std::string mask : {
           "%filename[l]%.%ext%",  // a.png and A.PNG both give a.jpg
           "photo.jpg",            // no placeholder that varies
       }) {
    std::string first_report;
    for (const char* threads : {"--threads=1", "--threads=3"}) {
      SCOPED_TRACE(mask + " " + threads);
      std::filesystem::remove_all(out);
      std::filesystem::create_directory(out);
      const ProgramResult r = Run({"-d", "-i", in, "-o", out, "--filename-mask=" + mask, threads});
      // Not every file found was converted.
      EXPECT_EQ(r.exit_code, 2) << r.out;
      const std::vector<std::string> lines = Report(r);
      EXPECT_EQ(lines.back(), "Files converted: 1 of 2");
      // The same report whatever the number of threads.
      if (first_report.empty()) first_report = r.out;
      EXPECT_EQ(r.out, first_report);

      // Each output belongs to the first file, in the run's order, that names it; a later one
      // says whose output it would have replaced.
      std::map<std::string, std::string> owners;
      for (size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i].rfind("Processing: ", 0) != 0) continue;
        const std::string input = lines[i].substr(12);
        const std::string output = lines[i + 1].substr(11);
        if (owners.count(output) == 0) {
          owners[output] = input;
          EXPECT_EQ(lines[i + 2], "OK") << input;
        } else {
          EXPECT_EQ(lines[i + 2], "Not OK") << input;
          ASSERT_LT(i + 3, lines.size());
          EXPECT_EQ(lines[i + 3], "Not written: the output of " + owners[output] + " in this run");
        }
      }
      ASSERT_EQ(owners.size(), 1u);
      // The written file is its first file's picture (each input has a colour of its own).
      const std::string colour = "%[fx:round(u.r)]%[fx:round(u.g)]%[fx:round(u.b)]";
      for (const auto& [output, input] : owners) {
        EXPECT_EQ(Identify(output, colour), Identify(input, colour)) << output << " of " << input;
      }
    }
  }

  // An output that an earlier run left is replaced as always.
  std::filesystem::remove_all(out);
  std::filesystem::create_directory(out);
  testing::WriteFile(out + "/a.jpg", "left by an earlier run");
  const ProgramResult r = Run({"-i", in, "-o", out});
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(Report(r).back(), "Files converted: 2 of 2");
  EXPECT_EQ(Identify(out + "/a.jpg", "%m"), "JPEG");
}

}  // namespace
}  // namespace quill
