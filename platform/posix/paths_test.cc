#include "platform/paths.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/posix/test_util.h"
#include "tests/support/temp_folder.h"

namespace quill::platform {
namespace {

using testing::ScopedEnv;

TEST(ApplicationDataFolderTest, FollowsXdgConfigHomeThenHome) {
  struct Case {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string expected;
  };
  const Case cases[] = {
      {"/data/conf", "/home/ann", "/data/conf"},
      {"/data/conf/", "/home/ann", "/data/conf"},
      {nullptr, "/home/ann", "/home/ann/.config"},
      {"", "/home/ann/", "/home/ann/.config"},
      {"relative/conf", "/home/ann", "/home/ann/.config"},
      {"/data/conf", nullptr, "/data/conf"},
      {"/", nullptr, "/"},
      {nullptr, "/", "/.config"},
      {nullptr, nullptr, ""},
      {"", "", ""},
      {nullptr, "relative/home", ""},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ApplicationDataFolder(), c.expected)
        << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningTestProgram) {
  const std::string folder = ProgramFolder();
  const std::string path = ProgramPath();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), kPathSeparator);
  EXPECT_EQ(path, folder + program_invocation_short_name);
  EXPECT_TRUE(FileExists(folder + program_invocation_short_name));

  struct stat ours, exe;
  ASSERT_EQ(stat(path.c_str(), &ours), 0);
  ASSERT_EQ(stat("/proc/self/exe", &exe), 0);
  EXPECT_EQ(ours.st_ino, exe.st_ino);
  EXPECT_EQ(ours.st_dev, exe.st_dev);
}

TEST(InvocationNameTest, IsTheFileNameTheTestProgramWasStartedBy) {
  EXPECT_EQ(InvocationName(), program_invocation_short_name);
  EXPECT_EQ(InvocationName(), PathFileName(ProgramPath()));
}

TEST(WorkingFolderTest, IsTheCurrentDirectoryWhileItHasAName) {
  ::quill::testing::TempFolder folder;
  // The system names the directory by its real path, links resolved.
  const std::string inner = std::filesystem::canonical(folder.MakeFolder("inner"));
  // The working directory is the process's, so the test changes it in a child.
  const auto child = testing::RunInChild([&] {
    if (chdir(inner.c_str()) != 0) return 2;
    if (WorkingFolder() != inner + "/") return 3;
    // A removed working directory has no name left to give.
    if (rmdir(inner.c_str()) != 0) return 4;
    return WorkingFolder().empty() ? 0 : 5;
  });
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

TEST(IsRelativePathTest, OnlyALeadingSlashMakesAPathAbsolute) {
  EXPECT_FALSE(IsRelativePath("/"));
  EXPECT_FALSE(IsRelativePath("/home/ann/pics"));
  EXPECT_TRUE(IsRelativePath("pics"));
  EXPECT_TRUE(IsRelativePath("./pics"));
  EXPECT_TRUE(IsRelativePath("../pics"));
  EXPECT_TRUE(IsRelativePath("C:\\pics"));
  EXPECT_TRUE(IsRelativePath(""));
}

TEST(PathExtensionTest, TextAfterTheLastDotOfTheFileName) {
  struct Case {
    const char* path;
    const char* extension;
  };
  const Case cases[] = {
      {"/p/a.png", "png"},
      {"/p/b.PNG", "PNG"},
      {"a.tar.gz", "gz"},
      {"/p/.hidden.png", "png"},
      {"/p/photo.png ", ""},  // a blank after the dot
      {"/p/photo. png", ""},
      {"/p/.png", ""},  // the dot begins the file name
      {".png", ""},
      {"C:\\p\\.png", "png"},  // "\" is part of the file name, which does not begin with the dot
      {"/p.d/file", ""},       // the only dot is in a folder name
      {"C:\\p.d\\file", "d\\file"},
      {"/p/noext", ""},
      {"/p/trailing.", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PathExtension(c.path), c.extension) << c.path;
}

TEST(PathPartsTest, OnlyTheSlashSeparatesFolderAndName) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* stem;
  };
  const Case cases[] = {
      {"/pics/2019/a.png", "/pics/2019/", "a.png", "a"},
      {"a.tar.gz", "", "a.tar.gz", "a.tar"},
      {"/pics/", "/pics/", "", ""},
      {"/", "/", "", ""},
      {"", "", "", ""},
      {"/pics/.png", "/pics/", ".png", ""},
      {"/pics/..png", "/pics/", "..png", "."},
      {"/pics/end.", "/pics/", "end.", "end"},
      {"/pics.d/noext", "/pics.d/", "noext", "noext"},
      {"/pics/x\\y.png", "/pics/", "x\\y.png", "x\\y"},
      {"C:\\pics\\a.png", "", "C:\\pics\\a.png", "C:\\pics\\a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(PathFileName(c.path), c.name) << c.path;
    EXPECT_EQ(PathStem(c.path), c.stem) << c.path;
  }
  EXPECT_FALSE(IsPathSeparator('\\'));
  EXPECT_EQ(WithFinalSeparator("/pics"), "/pics/");
  EXPECT_EQ(WithFinalSeparator("/pics/"), "/pics/");
  EXPECT_EQ(WithFinalSeparator("pics\\"), "pics\\/");
  EXPECT_EQ(WithFinalSeparator(""), "");
}

}  // namespace
}  // namespace quill::platform
