// The progress line: its text fits the terminal without wrapping, it is redrawn at most every
// 100 ms with what holds at that moment, and it is erased completely.
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace quill {
namespace {

using std::chrono::milliseconds;

TEST(ProgressLineTest, TheTextFitsOneColumnLessThanTheTerminal) {
  struct Case {
    const char* what;
    std::string path;
    int columns;
    std::string line;
  };
  const Case cases[] = {
      {"room for all", "/in/a.png", 80, "1 of 3, /in/a.png"},
      {"exactly room for all", "/in/a.png", 18, "1 of 3, /in/a.png"},
      {"the path keeps its end", "/photos/holiday/beach.png", 20, "1 of 3, ...each.png"},
      {"no room for the path", "/photos/holiday/beach.png", 12, "1 of 3"},
      {"the counts cut", "/in/a.png", 5, "1 of"},
      {"no room at all", "/in/a.png", 1, ""},
      {"no path", "", 80, "1 of 3"},
      {"control characters", "/in/a\nb\x1b[2J\x7f.png", 80, "1 of 3, /in/a?b?[2J?.png"},
      {"broken UTF-8 and a C1 control", "/in/\xff\xc3.\xc2\x9bpng", 80, "1 of 3, /in/??.?png"},
      // "Größe.png" takes up to 11 columns, the whole path 15.
      {"wide characters fit", "/in/Größe.png", 24, "1 of 3, /in/Größe.png"},
      {"wide characters counted twice", "/in/Größe.png", 23, "1 of 3, ...Größe.png"},
      {"a wide character is not split", "/in/Größe.png", 20, "1 of 3, ...ße.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitProgressLine("1 of 3", c.path, c.columns), c.line) << c.what;
  }
}

// A terminal 60 columns wide with a clock that moves only when the test moves it.
class FakeScreen {
 public:
  ProgressLine::Screen screen() {
    return {[this](std::string_view text) {
              {
                const std::lock_guard<std::mutex> guard(lock_);
                written_ += text;
              }
              wrote_.notify_all();
            },
            [] { return 60; }};
  }
  std::function<ProgressLine::Clock::time_point()> clock() {
    return [this] { return ProgressLine::Clock::time_point(milliseconds(now_ms_.load())); };
  }
  void At(int64_t ms) { now_ms_ = ms; }
  // What was written since the last call.
  std::string Take() {
    const std::lock_guard<std::mutex> guard(lock_);
    return std::exchange(written_, {});
  }
  // Waits until something holding `text` was written; false after a guard time that only a
  // broken line reaches.
  bool WaitFor(const std::string& text) {
    std::unique_lock<std::mutex> guard(lock_);
    return wrote_.wait_for(guard, std::chrono::seconds(20),
                           [&] { return written_.find(text) != std::string::npos; });
  }

 private:
  std::atomic<int64_t> now_ms_{0};
  std::mutex lock_;
  std::condition_variable wrote_;
  std::string written_;
};

TEST(ProgressLineTest, RedrawsAtMostEvery100MsAndErasesCompletely) {
  FakeScreen screen;
  ProgressLine line(screen.screen(), screen.clock(), /*redraw_by_itself=*/false);
  screen.At(1000);
  line.StartImport();
  EXPECT_EQ(screen.Take(), "") << "nothing to show before the first file";
  line.FileFound();
  EXPECT_EQ(screen.Take(), "\rFiles found: 1");
  screen.At(1099);
  line.FileFound();
  EXPECT_EQ(screen.Take(), "") << "drawn 99 ms ago";
  screen.At(1100);
  line.FileFound();
  EXPECT_EQ(screen.Take(), "\rFiles found: 3");

  // A new phase erases the old line first.
  screen.At(2000);
  line.StartConversion(4);
  EXPECT_EQ(screen.Take(), "\r" + std::string(14, ' ') + "\r");
  line.FileStarted("/in/a.png");
  EXPECT_EQ(screen.Take(), "\rFiles done: 0 of 4, -- files/s, -- left, /in/a.png");
  screen.At(2500);
  line.FileFinished();  // 1 file in 0.5 s: 3 files left take 1.5 s, shown as 2
  EXPECT_EQ(screen.Take(), "\rFiles done: 1 of 4, 2.0 files/s, 0:02 left, /in/a.png");
  screen.At(2550);
  line.FileStarted("/in/b.png");
  EXPECT_EQ(screen.Take(), "");
  screen.At(4000);
  line.FileFinished();
  EXPECT_EQ(screen.Take(), "\rFiles done: 2 of 4, 1.0 files/s, 0:02 left, /in/b.png");
  // A shorter line is followed by blanks over the end of the longer one.
  screen.At(4200);
  line.FileStarted("/c.png");
  EXPECT_EQ(screen.Take(), "\rFiles done: 2 of 4, 0.9 files/s, 0:03 left, /c.png   ");

  line.Erase();
  EXPECT_EQ(screen.Take(), "\r" + std::string(53, ' ') + "\r");
  screen.At(9000);
  line.FileFinished();
  line.Erase();
  EXPECT_EQ(screen.Take(), "") << "nothing after the erase, and nothing to erase again";
}

TEST(ProgressLineTest, ItsOwnThreadShowsWhatChangedSinceTheLastRedraw) {
  FakeScreen screen;
  ProgressLine line(screen.screen(), screen.clock(), /*redraw_by_itself=*/true);
  line.StartConversion(2);
  line.FileStarted("/in/a.png");
  // A file that starts right after a redraw is not shown at once, but as soon as 100 ms have
  // passed, even while no event comes.
  line.FileStarted("/in/b.png");
  EXPECT_EQ(screen.Take().find("/in/b.png"), std::string::npos);
  screen.At(100);
  EXPECT_TRUE(screen.WaitFor("/in/b.png"));
  line.Erase();
  EXPECT_EQ(screen.Take().substr(0, 1), "\r");
}

}  // namespace
}  // namespace quill
