// The console's progress line: one line on the terminal of standard error that shows how an
// import or a conversion goes, redrawn in place and erased before the next line of the report.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace quill {

// The line's text fitted into a terminal `columns` wide, using one column less so that the
// cursor never wraps: `path` follows `counts` after ", ", shortened from its start ("...") as far
// as needed, or left out when too little room is left for it; then `counts` itself is cut.
// Control characters and broken UTF-8 in the path show as "?"; any other character that is not
// ASCII counts as two columns, as wide as it can be.
std::string FitProgressLine(std::string_view counts, std::string_view path, int columns);

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  // The shortest time between two redraws.
  static constexpr std::chrono::milliseconds kRedrawInterval{100};

  // Where the line is drawn: a writer of raw text, and the terminal's width, asked at each
  // redraw so that a resized window is followed.
  struct Screen {
    std::function<void(std::string_view)> write;
    std::function<int()> columns;
  };

  // With `redraw_by_itself`, a thread of the line's own redraws it between events, so that the
  // current file, the rate and the time left stay true while a large file converts.
  ProgressLine(Screen screen, std::function<Clock::time_point()> now, bool redraw_by_itself);
  // Erases the line.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // An import begins: the line counts the files found.
  void StartImport();
  // On the thread that found it.
  void FileFound();
  // A conversion of `total` files begins: the line counts the files done and shows the file in
  // work, the files per second and the time left.
  void StartConversion(int64_t total);
  // On the run's thread, as a file's turn starts and ends.
  void FileStarted(std::string_view path);
  void FileFinished();
  // Takes the line off the screen; it stays away until the next start. On the thread that
  // prints the report, before its next line.
  void Erase();

 private:
  enum class Phase { kNone, kImport, kConversion };

  void Start(Phase phase, int64_t total);
  // Redraws the line unless it was drawn less than kRedrawInterval ago. With the lock held.
  void DrawIfDue(Clock::time_point now);
  std::string Counts(Clock::time_point now) const;
  void RedrawLoop();

  const Screen screen_;
  const std::function<Clock::time_point()> now_;
  const bool redraw_by_itself_;

  std::mutex lock_;
  std::condition_variable phase_ended_;
  Phase phase_ = Phase::kNone;
  int64_t count_ = 0;  // files found, or files done
  int64_t total_ = 0;
  std::string current_path_;
  Clock::time_point started_at_;
  std::optional<Clock::time_point> drawn_at_;
  std::string drawn_;      // the text on the screen
  int drawn_columns_ = 0;  // the columns it takes at most
  std::thread redraw_thread_;
};

}  // namespace quill
