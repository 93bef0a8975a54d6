// Typos on the command line and in profiles: each is one warning line on standard error that
// names what was written and what was likely meant, also with -q, while the run goes on as if
// the word were absent; a command line that starts the desktop warns of nothing.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/quillpix_test.h"

namespace quill {
namespace {

using testing::Lines;
using testing::ProgramResult;
using TypoWarningsTest = QuillpixTest;

TEST_F(TypoWarningsTest, EachTypoIsOneWarningWithTheWordMeant) {
  MakePng("in/photo.png");
  const std::string in = folder_ / "in";
  const std::string out = folder_.MakeFolder("out");
  const std::string profile = folder_.MakeFile(
      "typos.ini",
      "[CLI]\r\n--jpg-qualiti = 80\r\n--JPG-CHROMA = hihg\r\n--jpg-save-as = progressive\r\n"
      "-q = 1\r\n");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> warnings;
  } cases[] = {
      {{"--jpg-qualty=80"},
       {"Warning: unknown option --jpg-qualty ignored (did you mean --jpg-quality?)"}},
      {{"--Jpg-Save-As=progresive"},
       {"Warning: --jpg-save-as=progresive names no keyword, STANDARD is used (did you mean "
        "PROGRESSIVE?)"}},
      {{"--wm-text-position=bottom-right", "--widht=10"},
       {"Warning: --wm-text-position=bottom-right names no keyword, TOPLEFT is used (did you "
        "mean BOTTOMRIGHT?)",
        "Warning: unknown option --widht ignored (did you mean --width?)"}},
      // Keywords in any letter case are no typos; a word of another format's list neither.
      {{"--jpg-save-as=Progressive", "--png-compression=LZW"}, {}},
      {{"--profile=" + profile},
       {"Warning: unknown key --jpg-qualiti in profile " + profile +
            " ignored (did you mean --jpg-quality?)",
        "Warning: --JPG-CHROMA=hihg in profile " + profile +
            " names no keyword, NONE is used (did you mean HIGH?)",
        // The options that steer the console are no profile keys.
        "Warning: unknown key -q in profile " + profile + " ignored"}},
      {{"jpg-quality=80"},
       {"Warning: \"jpg-quality=80\" is no option and is ignored (did you mean "
        "--jpg-quality?)"}},
      {{"--quality=80"},
       {"Warning: unknown option --quality ignored (did you mean --jpg-quality?)"}},
      {{"--help"}, {"Warning: --help counts only as the first parameter and is ignored here"}},
      // Nothing close, or two things equally close: no guess.
      {{"--frobnicate"}, {"Warning: unknown option --frobnicate ignored"}},
      {{"-x"}, {"Warning: unknown option -x ignored"}},
  };
  for (const auto& c : cases) {
    for (const bool quiet : {false, true}) {
      std::vector<std::string> args = {"-i", in, "-o", out};
      if (quiet) args.push_back("-q");
      args.insert(args.end(), c.args.begin(), c.args.end());
      SCOPED_TRACE(c.args.front() + (quiet ? " with -q" : ""));
      const ProgramResult r = Run(args);
      EXPECT_EQ(Lines(r.err), c.warnings);
      // The run goes on as the options that were understood say.
      EXPECT_EQ(r.exit_code, 0) << r.out;
      EXPECT_TRUE(std::filesystem::exists(out + "/photo.jpg"));
      std::filesystem::remove(out + "/photo.jpg");
      if (quiet) {
        EXPECT_EQ(r.out, "");
      }
    }
  }
  // The profile's misspelt quality was left out; its keyword that names nothing stored NONE.
  const ProgramResult report = Run({"-d", "-i", in, "-o", out, "--profile=" + profile});
  const std::vector<std::string> lines = Report(report);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "JPG Quality: 95"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "JPG Chroma Subsampling: NONE"), lines.end());
}

TEST_F(TypoWarningsTest, AnErrorLineComesAfterTheWarningsAndTheDesktopStartsSilently) {
  // The loop stops at the refused value; what was read before it is still said.
  const ProgramResult error = Run({"--jpg-qualty=80", "--profile=missing.ini", "--widht=1"});
  EXPECT_EQ(error.exit_code, 1);
  EXPECT_EQ(Lines(error.err),
            (std::vector<std::string>{
                "Warning: unknown option --jpg-qualty ignored (did you mean --jpg-quality?)",
                "Error: Invalid profile file"}));
  EXPECT_EQ(error.out, "");

  // Without an input the desktop starts (here without a display, which it says), and typos are
  // the desktop's to ignore.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--jpg-qualty=80"}, {"--jpg-save-as=progresive", "photo.png"}}) {
    const ProgramResult r = Run(args);
    EXPECT_EQ(r.err.find("Warning"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace quill
