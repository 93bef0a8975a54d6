// Claims on output paths, and output paths known before a file is converted.
#include "engine/output_claims.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace quill {
namespace {

TEST(OutputClaimsTest, AClaimedOrExistingOutputIsRefused) {
  testing::TempFolder folder;
  const std::string out = folder.MakeFolder("out") + "/";
  const std::string existing = folder.MakeFile("out/old.jpg", "jpeg");
  folder.MakeFile("out/empty.jpg", "");
  std::filesystem::create_directory_symlink(".", out + "same");

  for (const bool skip : {false, true}) {
    OutputClaims claims(skip);
    EXPECT_EQ(claims.Check(out + "new.jpg"), ConvertResult::kConverted);
    // Files of earlier runs are replaced unless existing files are skipped; an empty file is
    // no output.
    EXPECT_EQ(claims.Check(existing),
              skip ? ConvertResult::kOutputExists : ConvertResult::kConverted);
    EXPECT_EQ(claims.Check(out + "empty.jpg"), ConvertResult::kConverted);

    folder.MakeFile("out/new.jpg", "written");
    claims.Claim(out + "new.jpg", "/in/new.png");
    claims.Claim(existing, "/in/old.png");
    EXPECT_EQ(claims.Check(out + "new.jpg"), ConvertResult::kOutputTaken);
    EXPECT_EQ(claims.Check(existing), ConvertResult::kOutputTaken);
    // The same file under another spelling of its path.
    EXPECT_EQ(claims.Check(out + "same/new.jpg"), ConvertResult::kOutputTaken);
    ASSERT_NE(claims.ClaimedBy(out + "same/new.jpg"), nullptr);
    EXPECT_EQ(*claims.ClaimedBy(out + "same/new.jpg"), "/in/new.png");
    EXPECT_EQ(claims.ClaimedBy(out + "other.jpg"), nullptr);
    std::filesystem::remove(out + "new.jpg");
  }
}

TEST(OutputClaimsTest, AClaimedFileReplacedByAnotherRunLeavesNoClaimOnItsOldFileNumber) {
  testing::TempFolder folder;
  const std::string out = folder.MakeFolder("out") + "/";
  folder.MakeFile("out/a.jpg", "ours");
  OutputClaims claims(false);
  claims.Claim(out + "a.jpg", "/in/a.png");
  // Another run replaces a.jpg, and our old file (its number) turns up under another name, as
  // when the system gives a freed file number to a new file.
  std::filesystem::rename(out + "a.jpg", out + "b.jpg");
  folder.MakeFile("out/a.jpg", "theirs");
  EXPECT_EQ(claims.Check(out + "b.jpg"), ConvertResult::kConverted);
  EXPECT_EQ(claims.Check(out + "a.jpg"), ConvertResult::kOutputTaken);
}

TEST(OutputClaimsTest, APathIsKnownBeforeTheConversionWhenItsNameNeedsNoImage) {
  Settings settings;
  ResetSettings(settings, DefaultsFlavour::kConsole);
  settings.keep_subfolders = 0;
  JobState job;
  job.output_folder = "/out/";
  job.conversion_type = "jpg";
  job.counter = 7;
  const struct {
    const char* mask;
    const char* input;
    const char* at_turn;      // the path at the file's turn; empty: not known
    const char* before_turn;  // the path before it; empty: not known
  } cases[] = {
      {"%filename%.%ext%", "/in/a.png", "/out/a.jpg", "/out/a.jpg"},
      {"%yyyy%-%filename%.%ext%", "/in/a.png", "/out/", "/out/"},
      {"%n%-%filename%.%ext%", "/in/a.png", "/out/00007-a.jpg", ""},
      {"%rnd%.%ext%", "/in/a.png", "/out/", ""},
      {"%filename%-%width%.%ext%", "/in/a.png", "", ""},
      {"%bpp%.%ext%", "/in/a.png", "", ""},
      // A placeholder that the file's own name brings in.
      {"%filename%.%ext%", "/in/x%height%.png", "", ""},
      {"%filename%.%ext%", "/in/x%N%.png", "/out/x00007.jpg", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + c.input);
    settings.filename_mask = c.mask;
    job.current_input_path = c.input;
    const auto at_turn = OutputPathBeforeConversion(settings, job, false);
    const auto before_turn = OutputPathBeforeConversion(settings, job, true);
    // A path of the table that ends in "/" stands for one that begins so (a date, a random
    // number).
    for (const auto& [path, want] : {std::pair{at_turn, c.at_turn}, {before_turn, c.before_turn}}) {
      const std::string expected = want;
      if (expected.empty()) {
        EXPECT_FALSE(path.has_value());
      } else if (expected.back() == '/') {
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->rfind(expected, 0), 0u) << *path;
      } else {
        EXPECT_EQ(path, expected);
      }
    }
  }
}

}  // namespace
}  // namespace quill
