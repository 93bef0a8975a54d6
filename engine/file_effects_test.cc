// Tests of the file effects: mirrored subfolders, time stamps and the clean-up of partial files.
#include "engine/file_effects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/naming_test_support.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using std::chrono::sys_seconds;
using testing::kZoneOffset;
using testing::LocalTimeTest;

TEST(PrepareSubfoldersTest, CreatesEveryMissingLevel) {
  testing::TempFolder temp;
  ASSERT_TRUE(platform::CreateFolder(temp / "out"));
  JobState job;
  job.output_folder = temp / "out/";
  Settings settings;
  settings.keep_subfolders = 1;

  job.current_relative_folder = "2019/may/day/";
  EXPECT_TRUE(PrepareSubfolders(settings, job));
  EXPECT_TRUE(platform::FolderExists(temp / "out/2019"));
  EXPECT_TRUE(platform::FolderExists(temp / "out/2019/may"));
  EXPECT_TRUE(platform::FolderExists(temp / "out/2019/may/day"));

  // Existing levels are kept (with what they hold), missing ones below them are made.
  testing::WriteFile(temp / "out/2019/keep.txt", "x");
  job.current_relative_folder = "2019/june/";
  EXPECT_TRUE(PrepareSubfolders(settings, job));
  EXPECT_TRUE(platform::FolderExists(temp / "out/2019/june"));
  EXPECT_EQ(testing::ReadFile(temp / "out/2019/keep.txt"), "x");

  // All there already, or nothing to mirror.
  EXPECT_TRUE(PrepareSubfolders(settings, job));
  job.current_relative_folder = "";
  EXPECT_TRUE(PrepareSubfolders(settings, job));
}

TEST(PrepareSubfoldersTest, ReportsWhatCannotBeMade) {
  testing::TempFolder temp;
  ASSERT_TRUE(platform::CreateFolder(temp / "out"));
  testing::WriteFile(temp / "out/file", "x");
  Settings settings;
  settings.keep_subfolders = 1;
  JobState job;
  job.output_folder = temp / "out/";

  job.current_relative_folder = "file/deeper/";  // a level is a file
  EXPECT_FALSE(PrepareSubfolders(settings, job));
  EXPECT_EQ(testing::ReadFile(temp / "out/file"), "x");

  job.current_relative_folder = "../escaped/";  // would leave the output folder
  EXPECT_FALSE(PrepareSubfolders(settings, job));
  EXPECT_FALSE(platform::FolderExists(temp / "escaped"));

  job.output_folder = temp / "missing/";  // the output folder itself is not made
  job.current_relative_folder = "a/";
  EXPECT_FALSE(PrepareSubfolders(settings, job));
  EXPECT_FALSE(platform::FolderExists(temp / "missing"));

  // With "Keep Subfolders" off nothing is made and nothing is needed.
  settings.keep_subfolders = 0;
  job.output_folder = temp / "out/";
  job.current_relative_folder = "off/";
  EXPECT_TRUE(PrepareSubfolders(settings, job));
  EXPECT_FALSE(platform::FolderExists(temp / "out/off"));
}

// Last-write time of a file in seconds since the epoch (UTC), read through the file system.
std::optional<sys_seconds> FileSeconds(const std::string& path) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return std::chrono::floor<seconds>(std::chrono::file_clock::to_sys(time));
}

void SetFileTime(const std::string& path, std::chrono::system_clock::time_point time) {
  std::error_code error;
  fs::last_write_time(path, std::chrono::file_clock::from_sys(time), error);
  ASSERT_FALSE(error) << error.message();
}

TEST_F(LocalTimeTest, CustomTimestampIsTheLocalTimeGiven) {
  testing::TempFolder temp;
  const std::string out = temp / "x.jpg";
  testing::WriteFile(out, "jpeg");
  Settings settings;
  settings.file_timestamp = FileTimestamp::kCustom;  // CUSTOM
  settings.custom_timestamp = 1589723130;            // 2020-05-17 13:45:30 local
  EXPECT_TRUE(ApplyTimestamp(settings, JobState{}, out));
  // 13:45:30 at three hours ahead of UTC is 10:45:30 UTC.
  EXPECT_EQ(FileSeconds(out), sys_seconds(seconds(1589723130 - kZoneOffset)));
  EXPECT_EQ(platform::LastWriteTime(out), 1589723130);
}

TEST_F(LocalTimeTest, OriginalTimestampCopiesTheInputToTheSecond) {
  testing::TempFolder temp;
  const std::string in = temp / "x.png";
  const std::string out = temp / "x.jpg";
  testing::WriteFile(in, "png");
  testing::WriteFile(out, "jpeg");
  const sys_seconds original(seconds(1500000000));
  SetFileTime(in, original + std::chrono::milliseconds(700));
  Settings settings;
  settings.file_timestamp = FileTimestamp::kOriginal;  // ORIGINAL
  JobState job;
  job.current_input_path = in;
  EXPECT_TRUE(ApplyTimestamp(settings, job, out));
  EXPECT_EQ(FileSeconds(out), original);
  EXPECT_EQ(FileSeconds(in), original);  // the input keeps its time

  // An input that cannot be read leaves the output alone and says so.
  SetFileTime(out, original + seconds(99));
  job.current_input_path = temp / "gone.png";
  EXPECT_FALSE(ApplyTimestamp(settings, job, out));
  EXPECT_EQ(FileSeconds(out), original + seconds(99));
}

TEST_F(LocalTimeTest, CurrentTimestampLeavesTheWrittenTime) {
  testing::TempFolder temp;
  const std::string out = temp / "x.jpg";
  testing::WriteFile(out, "jpeg");
  const std::optional<sys_seconds> written = FileSeconds(out);
  ASSERT_TRUE(written);
  const auto now = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(*written - now), seconds(5));

  Settings settings;
  settings.file_timestamp = FileTimestamp::kCurrent;  // CURRENT
  settings.custom_timestamp = 1589723130;
  EXPECT_TRUE(ApplyTimestamp(settings, JobState{}, out));
  EXPECT_EQ(FileSeconds(out), written);
}

TEST_F(LocalTimeTest, TimestampOfAMissingOutputFails) {
  testing::TempFolder temp;
  Settings settings;
  settings.file_timestamp = FileTimestamp::kCustom;
  settings.custom_timestamp = 1589723130;
  EXPECT_FALSE(ApplyTimestamp(settings, JobState{}, temp / "missing.jpg"));
  EXPECT_FALSE(fs::exists(temp / "missing.jpg"));
}

// A run cleans each output folder once, when it names its first file there; what is left behind
// later (by another run killed meanwhile) waits for the next run.
TEST(PartialFileCleanupTest, EachFolderIsCleanedOncePerRun) {
  testing::TempFolder temp;
  ASSERT_TRUE(platform::CreateFolder(temp / "sub"));
  const std::string stale = ".quillpix-0123456789ab.part";
  testing::WriteFile(temp / stale, "left by a killed run");
  testing::WriteFile(temp / ("sub/" + stale), "left by a killed run");

  PartialFileCleanup run;
  run.CleanFolderOf(temp / "a.jpg");
  EXPECT_FALSE(fs::exists(temp / stale));
  EXPECT_TRUE(fs::exists(temp / ("sub/" + stale)));  // another folder

  testing::WriteFile(temp / stale, "left by another run");
  run.CleanFolderOf(temp / "b.jpg");
  EXPECT_TRUE(fs::exists(temp / stale));
  run.CleanFolderOf(temp / "sub/a.jpg");
  EXPECT_FALSE(fs::exists(temp / ("sub/" + stale)));

  PartialFileCleanup next_run;
  next_run.CleanFolderOf("");  // no output path: nothing to clean
  next_run.CleanFolderOf(temp / "c.jpg");
  EXPECT_FALSE(fs::exists(temp / stale));
}

}  // namespace
}  // namespace quill
