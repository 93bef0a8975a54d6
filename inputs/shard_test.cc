// Shards: reading "K/N", the key and hash a file's shard comes from, and the split of a list.
#include "inputs/shard.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "inputs/add_input_file.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

TEST(ShardTest, ParsesKOfNAndNothingElse) {
  const struct {
    const char* text;
    std::optional<Shard> shard;
  } cases[] = {
      {"1/1", Shard{1, 1}},    {"2/4", Shard{2, 4}},
      {"4/4", Shard{4, 4}},    {" 3 / 10 ", Shard{3, 10}},
      {"007/8", Shard{7, 8}},  {"2147483647/2147483647", Shard{2147483647, 2147483647}},
      {"0/4", std::nullopt},   {"5/4", std::nullopt},
      {"1/0", std::nullopt},   {"-1/4", std::nullopt},
      {"+1/4", std::nullopt},  {"1/4/2", std::nullopt},
      {"1.5/4", std::nullopt}, {"1/2147483648", std::nullopt},
      {"2", std::nullopt},     {"/", std::nullopt},
      {"a/b", std::nullopt},   {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseShard(c.text), c.shard) << c.text;
  EXPECT_EQ(ShardText(Shard{3, 10}), "3/10");
}

TEST(ShardTest, TheKeyIsThePathBelowTheBaseAndItsHashIsFixed) {
  EXPECT_EQ(ShardKey("/mnt/share/photos/2019/may/x.png", "/mnt/share/photos/"), "2019/may/x.png");
  EXPECT_EQ(ShardKey("/srv/photos/2019/may/x.png", "/srv/photos/"), "2019/may/x.png");
  // Without a base, or outside it, the path as given.
  EXPECT_EQ(ShardKey("/mnt/a.png", ""), "/mnt/a.png");
  EXPECT_EQ(ShardKey("/other/a.png", "/mnt/share/"), "/other/a.png");
  EXPECT_EQ(ShardKey("pics/a.png", "/mnt/"), "pics/a.png");

  // Values of an independent implementation of the hash: they must never change, or shards
  // started with different builds would overlap.
  EXPECT_EQ(ShardHash(""), 0xf52a15e9a9b5e89bu);
  EXPECT_EQ(ShardHash("a.png"), 0xd0f483569cceeb56u);
  EXPECT_EQ(ShardHash("2019/may/x.png"), 0x81cc7d6efcfed7deu);
  EXPECT_EQ(ShardOf("/mnt/share/photos/2019/may/x.png", "/mnt/share/photos/", 4), 3);
  EXPECT_EQ(ShardOf("/srv/photos/2019/may/x.png", "/srv/photos/", 7), 5);
  EXPECT_EQ(ShardOf("anything.png", "", 1), 1);
}

TEST(ShardTest, TheShardsOfAListTakeEveryFileOnceAndEvenly) {
  testing::TempFolder folder;
  JobState job;
  job.input_base_folder = folder.path() + "/";
  for (int d = 0; d < 3; ++d) folder.MakeFolder("d" + std::to_string(d));
  std::vector<std::string> paths;
  for (int i = 0; i < 400; ++i) {
    // Names that differ in their last characters only, the hard case for a weak hash.
    paths.push_back(
        folder.MakeFile("d" + std::to_string(i % 3) + "/p" + std::to_string(i) + ".png"));
  }
  std::map<std::string, int> taken;
  for (int number = 1; number <= 4; ++number) {
    InputList list;
    list.SetAcceptedExtensions({"png"});
    for (const std::string& path : paths) ASSERT_TRUE(AddInputFile(list, job, path));
    const size_t kept = KeepShard(list, job.input_base_folder, Shard{number, 4});
    EXPECT_EQ(kept, list.Count());
    // Roughly a quarter each: 100 expected, far from 0 or 400.
    EXPECT_GT(kept, 60u) << number;
    EXPECT_LT(kept, 140u) << number;
    for (const InputItem& item : list) ++taken[item.path];
  }
  EXPECT_EQ(taken.size(), paths.size());
  for (const auto& [path, times] : taken) EXPECT_EQ(times, 1) << path;

  // The whole job keeps everything.
  InputList list;
  list.SetAcceptedExtensions({"png"});
  for (const std::string& path : paths) AddInputFile(list, job, path);
  EXPECT_EQ(KeepShard(list, job.input_base_folder, Shard{}), paths.size());
}

}  // namespace
}  // namespace quill
