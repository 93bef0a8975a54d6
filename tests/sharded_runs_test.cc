// Jobs larger than one run: shards started at the same time on one folder tree convert every
// file exactly once between them, and a run killed half way is completed by a run that skips
// the outputs already there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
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
using testing::StartedProgram;

class ShardedRunsTest : public QuillpixTest {
 protected:
  void SetUp() override { no_input_ = open("/dev/null", O_RDONLY | O_CLOEXEC); }
  void TearDown() override { close(no_input_); }

  // The regular files below `folder`, by their path below it, with their bytes.
  static std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      files[entry.path().string().substr(folder.size() + 1)] =
          testing::ReadFile(entry.path().string());
    }
    return files;
  }

  // The outputs a -d report says were written: each "Saving As: " path followed by "OK".
  static std::vector<std::string> Written(const std::string& out) {
    const std::vector<std::string> lines = Lines(out);
    std::vector<std::string> written;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i].rfind("Saving As: ", 0) == 0 && lines[i + 1] == "OK") {
        written.push_back(lines[i].substr(11));
      }
    }
    return written;
  }

  int no_input_ = -1;  // the standard input of the programs started in the background
};

TEST_F(ShardedRunsTest, FourShardsAtOnceConvertEveryFileOnce) {
  for (int i = 0; i < 24; ++i) {
    const std::string folder = i % 3 == 0 ? "" : i % 3 == 1 ? "2019/" : "2019/may/";
    MakePng("in/" + folder + "p" + std::to_string(i) + ".png",
            "gradient:#" + std::to_string(100000 + i * 3511) + "-white", "40x30");
  }
  const std::string in = folder_ / "in";
  const std::string whole = folder_.MakeFolder("whole");
  const std::string out = folder_.MakeFolder("out");
  const ProgramResult reference = Run({"-q", "-i", in, "-o", whole});
  ASSERT_EQ(reference.exit_code, 0) << reference.out;

  // All four are started before any is waited for.
  std::vector<std::unique_ptr<StartedProgram>> shards;
  for (int k = 1; k <= 4; ++k) {
    shards.push_back(
        Start({"-d", "-i", in, "-o", out, "--shard=" + std::to_string(k) + "/4"}, no_input_));
  }
  std::multiset<std::string> written;
  int sum = 0;
  int shards_with_files = 0;
  for (int k = 1; k <= 4; ++k) {
    const ProgramResult r = shards[k - 1]->Finish();
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::vector<std::string> lines = Report(r);
    const std::vector<std::string> mine = Written(r.out);
    written.insert(mine.begin(), mine.end());
    const std::string count = std::to_string(mine.size());
    // The report shows the shard; the status says what the shard took of what was found, and
    // the result counts the shard's files.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Shard: " + std::to_string(k) + "/4"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Shard " + std::to_string(k) + "/4: " + count + " of 24 files"),
              lines.end());
    EXPECT_EQ(lines.back(), "Files converted: " + count + " of " + count);
    sum += static_cast<int>(mine.size());
    shards_with_files += mine.empty() ? 0 : 1;
  }
  EXPECT_EQ(sum, 24);
  EXPECT_GE(shards_with_files, 3);
  // No file written twice, and together byte for byte the outputs of one run.
  for (const std::string& path : written) EXPECT_EQ(written.count(path), 1u) << path;
  EXPECT_EQ(Files(out), Files(whole));
}

TEST_F(ShardedRunsTest, AShardValueIsKOfN) {
  MakePng("in/only.png");
  const std::string in = folder_ / "in";
  for (const char* bad : {"--shard=0/4", "--shard=5/4", "--shard=2", "--shard=1/4/2",
                          "--shard=one/two", "--shard=-1/4"}) {
    const ProgramResult r = Run({"-i", in, bad});
    EXPECT_EQ(r.exit_code, 1) << bad;
    EXPECT_EQ(r.err, "Error: Invalid shard value\n") << bad;
    EXPECT_EQ(r.out, "") << bad;
  }
  EXPECT_EQ(Run({"-i", in, "--shard"}).err, "Error: Incorrect number of parameters\n");
  EXPECT_FALSE(fs::exists(in + "/only.jpg"));

  // Of two shards of one file, one converts it and the other has nothing to do: both succeed.
  std::vector<std::string> results;
  for (const char* shard : {"--shard=1/2", "--shard=2/2"}) {
    const ProgramResult r = Run({"-i", in, shard});
    EXPECT_EQ(r.exit_code, 0) << r.out;
    results.push_back(Report(r).back());
  }
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results,
            (std::vector<std::string>{"Files converted: 0 of 0", "Files converted: 1 of 1"}));
  EXPECT_TRUE(fs::exists(in + "/only.jpg"));
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(ShardedRunsTest, SkippingExistingFilesCompletesAKilledRun) {
  for (int i = 0; i < 12; ++i) {
    MakePng("in/p" + std::to_string(i) + ".png", i % 2 ? "plasma:" : "gradient:red-blue",
            "900x600");
  }
  const std::string in = folder_ / "in";
  const std::string whole = folder_.MakeFolder("whole");
  const std::string out = folder_.MakeFolder("out");
  ASSERT_EQ(Run({"-q", "-i", in, "-o", whole}).exit_code, 0);

  // Killed as soon as it says that its first output is written.
  std::unique_ptr<StartedProgram> killed =
      Start({"-d", "-i", in, "-o", out, "--threads=1"}, no_input_);
  ASSERT_TRUE(killed->WaitForOutput("\nOK\n"));
  killed.reset();
  std::map<std::string, ino_t> left;
  for (const auto& [name, bytes] : Files(out)) {
    if (name.ends_with(".jpg")) left[name] = Inode(out + "/" + name);
  }
  ASSERT_GE(left.size(), 1u);
  ASSERT_LT(left.size(), 12u);

  // The run again, skipping what is there: it converts only the rest, and says so.
  const ProgramResult again = Run({"-d", "-i", in, "-o", out, "--skip-existing"});
  EXPECT_EQ(again.exit_code, 0) << again.out;
  const std::vector<std::string> lines = Report(again);
  const std::string rest = std::to_string(12 - left.size());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Skip Existing Files: 1"), lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Skipped: the output exists"),
            static_cast<long>(left.size()));
  EXPECT_EQ(Written(again.out).size(), 12 - left.size());
  EXPECT_EQ(lines.rbegin()[1], "Skipped, output exists: " + std::to_string(left.size()));
  EXPECT_EQ(lines.back(), "Files converted: " + rest + " of " + rest);
  // The files that were there were left alone; now every file is there, whole, and nothing else.
  for (const auto& [name, inode] : left) EXPECT_EQ(Inode(out + "/" + name), inode) << name;
  EXPECT_EQ(Files(out), Files(whole));

  // Once everything is there, a run has nothing left to do, and that is a success.
  const ProgramResult done = Run({"-i", in, "-o", out, "--skip-existing"});
  EXPECT_EQ(done.exit_code, 0);
  EXPECT_EQ(Report(done).back(), "Files converted: 0 of 0");
}

}  // namespace
}  // namespace quill
