#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/dates.h"
#include "platform/posix/files_internal.h"
#include "platform/posix/test_util.h"
#include "tests/support/temp_folder.h"

namespace quill::platform {
namespace {

using ::quill::testing::TempFolder;
using ::quill::testing::WriteFile;
using testing::ChildResult;
using testing::RunInChild;
using testing::ScopedTimeZone;

TEST(FilesTest, SizeAndExistenceOfFilesAndFolders) {
  TempFolder dir;
  WriteFile(dir / "empty", "");
  WriteFile(dir / "five", "12345");
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0777), 0);
  ASSERT_EQ(symlink("five", (dir / "link-to-file").c_str()), 0);
  ASSERT_EQ(symlink("folder", (dir / "link-to-folder").c_str()), 0);
  ASSERT_EQ(symlink("nothing", (dir / "dangling").c_str()), 0);

  struct Case {
    std::string name;
    int64_t size;
    bool file_exists;
    bool folder_exists;
  };
  const Case cases[] = {
      {"missing", -1, false, false},    {"empty", 0, false, false},
      {"five", 5, true, false},         {"folder", -1, false, true},
      {"link-to-file", 5, true, false}, {"link-to-folder", -1, false, true},
      {"dangling", -1, false, false},   {"five/below", -1, false, false},
  };
  for (const Case& c : cases) {
    const std::string path = dir / c.name;
    EXPECT_EQ(FileSize(path), c.size) << c.name;
    EXPECT_EQ(FileExists(path), c.file_exists) << c.name;
    EXPECT_EQ(FolderExists(path), c.folder_exists) << c.name;
  }
  EXPECT_TRUE(FolderExists(dir.path() + "/"));
  EXPECT_FALSE(FolderExists(""));
  EXPECT_FALSE(FileExists(""));
}

TEST(FilesTest, CreateFolderMakesOneLevelWithTheUmaskApplied) {
  TempFolder dir;
  const mode_t old_mask = umask(027);
  const bool made = CreateFolder(dir / "new");
  umask(old_mask);
  EXPECT_TRUE(made);
  struct stat st;
  ASSERT_EQ(stat((dir / "new").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0750u);

  EXPECT_TRUE(CreateFolder(dir / "new")) << "an existing folder counts as made";
  EXPECT_TRUE(CreateFolder(dir / "new/")) << "a trailing separator is fine";
  EXPECT_FALSE(CreateFolder(dir / "missing/child")) << "the parent is not made";
  EXPECT_FALSE(FolderExists(dir / "missing"));
  WriteFile(dir / "file", "x");
  EXPECT_FALSE(CreateFolder(dir / "file")) << "a file of that name is no folder";
  EXPECT_FALSE(CreateFolder(""));
}

TEST(FilesTest, FolderAndFileIdentitiesSeeThroughLinks) {
  TempFolder dir;
  ASSERT_EQ(mkdir((dir / "a").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((dir / "b").c_str(), 0777), 0);
  ASSERT_EQ(symlink("a", (dir / "to-a").c_str()), 0);
  ASSERT_EQ(symlink("..", (dir / "a/up").c_str()), 0);
  WriteFile(dir / "file", "x");

  const auto a = FolderIdentity(dir / "a");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(FolderIdentity(dir / "to-a"), a);
  EXPECT_NE(FolderIdentity(dir / "b"), a);
  // A link back up, as a link loop in a walk would meet it.
  EXPECT_EQ(FolderIdentity(dir / "a/up"), FolderIdentity(dir.path()));
  EXPECT_FALSE(FolderIdentity(dir / "file").has_value());
  EXPECT_FALSE(FolderIdentity(dir / "missing").has_value());

  // An entry's identity: the same through a linked folder, not through a link at the end (which
  // is an entry of its own), and another after a replacement.
  ASSERT_EQ(symlink("file", (dir / "to-file").c_str()), 0);
  WriteFile(dir / "other", "x");
  const auto file = FileIdentity(dir / "file");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(FileIdentity(dir / "a/up/file"), file);
  EXPECT_NE(FileIdentity(dir / "to-file"), file);
  EXPECT_NE(FileIdentity(dir / "other"), file);
  ASSERT_TRUE(WriteFileReplacing(dir / "file", "y"));
  EXPECT_NE(FileIdentity(dir / "file"), file);
  EXPECT_FALSE(FileIdentity(dir / "missing").has_value());
}

// The names a plain readdir loop returns, "." and ".." left out.
std::vector<std::string> ReaddirOrder(const std::string& path) {
  std::vector<std::string> names;
  DIR* d = opendir(path.c_str());
  if (d == nullptr) return names;
  while (const dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
      names.push_back(e->d_name);
    }
  }
  closedir(d);
  return names;
}

TEST(FilesTest, ListFolderKeepsTheSystemOrderAndReportsKinds) {
  TempFolder dir;
  // Enough names that the system order is unlikely to be the creation or the sorted order.
  for (int i = 0; i < 40; ++i) WriteFile(dir / ("file" + std::to_string(i) + ".jpg"), "x");
  WriteFile(dir / ".hidden", "x");
  WriteFile(dir / "name with blanks", "x");
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((dir / ".hidden-folder").c_str(), 0777), 0);
  ASSERT_EQ(symlink("sub", (dir / "link-to-sub").c_str()), 0);
  ASSERT_EQ(symlink(".hidden", (dir / "link-to-file").c_str()), 0);
  ASSERT_EQ(symlink("nothing", (dir / "dangling").c_str()), 0);

  const std::vector<FolderEntry> entries = ListFolder(dir.path());
  std::vector<std::string> names;
  for (const FolderEntry& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, ReaddirOrder(dir.path()));
  EXPECT_EQ(names.size(), 40u + 7u);

  auto find = [&](const std::string& name) -> const FolderEntry* {
    for (const FolderEntry& e : entries) {
      if (e.name == name) return &e;
    }
    return nullptr;
  };
  struct Kind {
    std::string name;
    bool is_folder;
    bool is_link;
  };
  const Kind kinds[] = {
      {"file7.jpg", false, false},        {".hidden", false, false},
      {"name with blanks", false, false}, {"sub", true, false},
      {".hidden-folder", true, false},    {"link-to-sub", true, true},
      {"link-to-file", false, true},      {"dangling", false, true},
  };
  for (const Kind& k : kinds) {
    const FolderEntry* e = find(k.name);
    ASSERT_NE(e, nullptr) << k.name;
    EXPECT_EQ(e->is_folder, k.is_folder) << k.name;
    EXPECT_EQ(e->is_link, k.is_link) << k.name;
  }

  // A trailing separator names the same folder.
  EXPECT_EQ(ListFolder(dir.path() + "/").size(), entries.size());
}

TEST(FilesTest, ListFolderOfSomethingUnreadableIsEmpty) {
  TempFolder dir;
  WriteFile(dir / "file", "x");
  EXPECT_TRUE(ListFolder(dir / "missing").empty());
  EXPECT_TRUE(ListFolder(dir / "file").empty());
  EXPECT_TRUE(ListFolder(dir.path()).size() == 1);
  ASSERT_EQ(mkdir((dir / "empty").c_str(), 0777), 0);
  EXPECT_TRUE(ListFolder(dir / "empty").empty());
}

TEST(FilesTest, LastWriteTimeRoundTripLeavesTheAccessTimeAlone) {
  ScopedTimeZone tz("Europe/Berlin");
  TempFolder dir;
  const std::string path = dir / "picture.jpg";
  WriteFile(path, "data");
  // A known access time to compare against.
  const timespec access_and_write[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), access_and_write, 0), 0);

  // Winter and summer time.
  const DateFields dates[] = {
      {2024, 1, 15, 8, 30, 5}, {2024, 7, 1, 12, 0, 0}, {1999, 12, 31, 23, 59, 59}};
  for (const DateFields& fields : dates) {
    const int32_t date = JoinDate(fields);
    ASSERT_TRUE(SetLastWriteTime(path, date));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, DateToTime(date));
    EXPECT_EQ(st.st_mtim.tv_nsec, 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000) << "the access time changed";
    EXPECT_EQ(LastWriteTime(path), date);
  }
  // The last one, 1999-12-31 23:59:59 on a Berlin wall clock, is 22:59:59 UTC.
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 946681199);

  EXPECT_FALSE(LastWriteTime(dir / "missing").has_value());
  EXPECT_FALSE(SetLastWriteTime(dir / "missing", 0));
}

// The names in a folder, sorted; shows whether a temporary file was left behind.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : ListFolder(folder)) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  return names;
}

// Both ways of writing: through an unnamed file where the system has them (the usual way on
// Linux), and through a named temporary file (file systems without unnamed files).
class ReplacingWriteTest : public ::testing::TestWithParam<ReplacingWrite> {
 protected:
  bool Write(const std::string& path, std::string_view data, bool durable = false) {
    return WriteFileReplacingBy(GetParam(), path, data, durable);
  }
};

INSTANTIATE_TEST_SUITE_P(Ways, ReplacingWriteTest,
                         ::testing::Values(ReplacingWrite::kUnnamedFirst,
                                           ReplacingWrite::kTemporaryName));

TEST_P(ReplacingWriteTest, WritesWholeFilesOrLeavesTheOldOne) {
  TempFolder dir;
  const std::string path = dir / "config.ini";
  ASSERT_TRUE(Write(path, "first"));
  // Made with the usual permissions, the umask applied, as a directly written file would be.
  const mode_t mask = umask(022);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
  ASSERT_TRUE(Write(path, std::string(100000, 'x'), true));
  EXPECT_EQ(ReadWholeFile(path), std::string(100000, 'x'));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"config.ini"});

  // A folder in the target's place and a missing folder: nothing written, nothing left over.
  ASSERT_EQ(mkdir((dir / "taken").c_str(), 0777), 0);
  EXPECT_FALSE(Write(dir / "taken", "data"));
  EXPECT_FALSE(Write(dir / "missing/config.ini", "data"));
  EXPECT_FALSE(Write("", "data"));
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"config.ini", "taken"}));

  // A disk that fills up in the middle of the write (a file size limit makes write() fail the
  // same way): the old content survives whole and the partial new file is removed.
  WriteFile(path, "old content");
  const ChildResult child = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    return Write(path, std::string(100000, 'n')) ? 1 : 0;
  });
  EXPECT_EQ(child.exit_code, 0);
  EXPECT_EQ(ReadWholeFile(path), "old content");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"config.ini", "taken"}));
}

TEST(FilesTest, ReadWholeFileReadsRegularFilesOnly) {
  TempFolder dir;
  WriteFile(dir / "bytes", std::string("a\0b\r\n", 5));
  EXPECT_EQ(ReadWholeFile(dir / "bytes"), std::string("a\0b\r\n", 5));
  EXPECT_EQ(ReadWholeFile(dir / "missing"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.path()), std::nullopt);
}

TEST(FilesTest, FileReaderReadsRegularFilesAtOffsets) {
  TempFolder dir;
  WriteFile(dir / "ten", "0123456789");
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0777), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);

  const FileReader reader(dir / "ten");
  ASSERT_TRUE(reader.is_open());
  EXPECT_EQ(reader.size(), 10u);
  char buffer[8] = {};
  EXPECT_EQ(reader.ReadAt(3, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "3456");
  EXPECT_EQ(reader.ReadAt(0, buffer, 2), 2u);  // no shared position: offsets are absolute
  EXPECT_EQ(std::string(buffer, 2), "01");
  EXPECT_EQ(reader.ReadAt(7, buffer, 8), 3u);  // short at the end
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(reader.ReadAt(10, buffer, 8), 0u);

  for (const char* name : {"missing", "folder", "fifo"}) {
    const FileReader closed(dir / name);
    EXPECT_FALSE(closed.is_open()) << name;
    EXPECT_EQ(closed.size(), 0u) << name;
    EXPECT_EQ(closed.ReadAt(0, buffer, 8), 0u) << name;
  }
}

TEST(FilesTest, OnlyAbandonedPartialFilesAreRemoved) {
  TempFolder dir;
  WriteFile(dir / ".quillpix-0123456789ab.part", "left by a killed run");
  WriteFile(dir / ".quillpix-.part", "too short to be ours");
  WriteFile(dir / "quillpix-0123456789ab.part", "no leading dot");
  WriteFile(dir / "photo.jpg", "a photo");
  // One still being written: its writer (another process) holds the lock.
  const std::string busy = dir / ".quillpix-ba9876543210.part";
  WriteFile(busy, "in progress");
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    const int fd = open(busy.c_str(), O_RDWR);
    flock(fd, LOCK_EX);
    char byte = 1;
    write(ready[1], &byte, 1);
    read(release[0], &byte, 1);  // holds the lock until the test lets go
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(RemoveAbandonedPartialFiles(dir.path()), 1);
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{".quillpix-.part", ".quillpix-ba9876543210.part", "photo.jpg",
                                      "quillpix-0123456789ab.part"}));
  write(release[1], &byte, 1);
  waitpid(writer, nullptr, 0);
  // Once its writer has gone, it is abandoned too.
  EXPECT_EQ(RemoveAbandonedPartialFiles(dir.path() + "/"), 1);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

// Where the system has unnamed files, the folder never shows any name but the target's: a new
// output is linked into place whole, and an existing one is replaced through a temporary name.
// Programs that watch the folder (sync tools, thumbnailers) see no names of files in work.
TEST(FilesTest, ANewFileAppearsOnlyUnderItsOwnName) {
  TempFolder dir;
  const int probe = open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "this file system has no unnamed files";
  close(probe);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
  ASSERT_TRUE(WriteFileReplacing(dir / "new.jpg", "whole"));
  ASSERT_TRUE(WriteFileReplacing(dir / "new.jpg", "replaced"));
  std::vector<std::string> created;
  alignas(inotify_event) char events[4096];
  for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      created.push_back(((event->mask & IN_CREATE) ? "created " : "moved in ") +
                        std::string(event->len > 0 ? event->name : ""));
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(created[0], "created new.jpg");
  EXPECT_TRUE(created[1].starts_with("created .quillpix-")) << created[1];
  EXPECT_EQ(created[2], "moved in new.jpg");
  EXPECT_EQ(ReadWholeFile(dir / "new.jpg"), "replaced");
}

// Runs that write into one folder at the same time each clear its abandoned partial files; a
// clean-up that meets a file just made, before its writer has locked it, must not cost the
// write (without the check after the lock, about one write in a thousand failed here).
TEST_P(ReplacingWriteTest, WritesSurviveACleanUpOfTheSameFolder) {
  TempFolder dir;
  std::atomic<bool> writing{true};
  std::thread cleaner([&] {
    while (writing) RemoveAbandonedPartialFiles(dir.path());
  });
  int failed = 0;
  for (int i = 0; i < 5000; ++i) {
    if (!Write(dir / "photo.jpg", "whole " + std::to_string(i))) ++failed;
  }
  writing = false;
  cleaner.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"photo.jpg"});
  EXPECT_EQ(ReadWholeFile(dir / "photo.jpg"), "whole 4999");
}

}  // namespace
}  // namespace quill::platform
