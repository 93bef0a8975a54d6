// The console's progress line: its text fitted to the terminal, and its redraws, limited in rate
// and erased on demand.
#include "cli/progress_line.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/console_messages.h"

namespace quill {
namespace {

// One character as the line shows it, and the columns it may take.
struct Cell {
  std::string text;
  int columns = 1;
};

// The length of the UTF-8 sequence that `lead` begins; 0 for a byte that begins none.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// Splits `text` into the characters a terminal shows. A control character would move the
// cursor or start an escape sequence, so it shows as "?", as does a byte of broken UTF-8. A
// character beyond ASCII counts as two columns: the terminal shows it in one or two, and the
// line must not wrap in either case.
std::vector<Cell> Cells(std::string_view text) {
  std::vector<Cell> cells;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      const bool control = byte < 0x20 || byte == 0x7f;
      cells.push_back({control ? "?" : std::string(1, text[i]), 1});
      ++i;
      continue;
    }
    size_t length = SequenceLength(byte);
    for (size_t k = 1; k < length; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
        length = 0;
      }
    }
    // The C1 controls U+0080 to U+009F act as escapes on some terminals.
    const bool c1_control =
        length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
    if (length == 0 || c1_control) {
      cells.push_back({"?", 1});
      i += c1_control ? 2 : 1;
      continue;
    }
    cells.push_back({std::string(text.substr(i, length)), 2});
    i += length;
  }
  return cells;
}

int ColumnsOf(const std::vector<Cell>& cells) {
  int columns = 0;
  for (const Cell& cell : cells) columns += cell.columns;
  return columns;
}

// The cells from `first` on, as text.
std::string Join(const std::vector<Cell>& cells, size_t first = 0) {
  std::string text;
  for (size_t i = first; i < cells.size(); ++i) text += cells[i].text;
  return text;
}

// The first cells of `cells` that fit into `room` columns.
std::string Head(const std::vector<Cell>& cells, int room) {
  std::string text;
  for (const Cell& cell : cells) {
    room -= cell.columns;
    if (room < 0) break;
    text += cell.text;
  }
  return text;
}

int DisplayColumns(std::string_view text) { return ColumnsOf(Cells(text)); }

constexpr std::string_view kSeparator = ", ";
constexpr std::string_view kShortened = "...";

}  // namespace

std::string FitProgressLine(std::string_view counts, std::string_view path, int columns) {
  const int limit = std::max(columns - 1, 0);
  const std::vector<Cell> head = Cells(counts);
  const std::vector<Cell> tail = Cells(path);
  const int room = limit - ColumnsOf(head) - static_cast<int>(kSeparator.size());
  const int tail_columns = ColumnsOf(tail);
  std::string line = Join(head);
  if (!tail.empty() && tail_columns <= room) return line.append(kSeparator).append(Join(tail));
  // A shortened path keeps its end, where the file's name is, and at least one character of it.
  const int tail_room = room - static_cast<int>(kShortened.size());
  if (!tail.empty() && tail_room >= 2) {
    size_t first = 0;
    for (int excess = tail_columns - tail_room; excess > 0; ++first) {
      excess -= tail[first].columns;
    }
    return line.append(kSeparator).append(kShortened).append(Join(tail, first));
  }
  return Head(head, limit);
}

ProgressLine::ProgressLine(Screen screen, std::function<Clock::time_point()> now,
                           bool redraw_by_itself)
    : screen_(std::move(screen)), now_(std::move(now)), redraw_by_itself_(redraw_by_itself) {}

ProgressLine::~ProgressLine() { Erase(); }

void ProgressLine::StartImport() { Start(Phase::kImport, 0); }

void ProgressLine::StartConversion(int64_t total) { Start(Phase::kConversion, total); }

void ProgressLine::Start(Phase phase, int64_t total) {
  Erase();
  {
    const std::lock_guard<std::mutex> guard(lock_);
    phase_ = phase;
    count_ = 0;
    total_ = total;
    current_path_.clear();
    started_at_ = now_();
    drawn_at_.reset();
  }
  if (redraw_by_itself_) redraw_thread_ = std::thread([this] { RedrawLoop(); });
}

void ProgressLine::FileFound() {
  const std::lock_guard<std::mutex> guard(lock_);
  if (phase_ != Phase::kImport) return;
  ++count_;
  DrawIfDue(now_());
}

void ProgressLine::FileStarted(std::string_view path) {
  const std::lock_guard<std::mutex> guard(lock_);
  if (phase_ != Phase::kConversion) return;
  current_path_ = path;
  DrawIfDue(now_());
}

void ProgressLine::FileFinished() {
  const std::lock_guard<std::mutex> guard(lock_);
  if (phase_ != Phase::kConversion) return;
  ++count_;
  DrawIfDue(now_());
}

void ProgressLine::Erase() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    phase_ = Phase::kNone;
  }
  phase_ended_.notify_all();
  if (redraw_thread_.joinable()) redraw_thread_.join();
  const std::lock_guard<std::mutex> guard(lock_);
  if (drawn_columns_ > 0) {
    const int blanks = std::min(drawn_columns_, std::max(screen_.columns() - 1, 0));
    screen_.write("\r" + std::string(static_cast<size_t>(blanks), ' ') + "\r");
  }
  drawn_.clear();
  drawn_columns_ = 0;
}

std::string ProgressLine::Counts(Clock::time_point now) const {
  if (phase_ == Phase::kImport) return FoundProgressText(count_);
  std::optional<double> rate;
  const std::chrono::duration<double> elapsed = now - started_at_;
  if (count_ > 0 && elapsed.count() > 0) rate = static_cast<double>(count_) / elapsed.count();
  return ConversionProgressText(count_, total_, rate);
}

void ProgressLine::DrawIfDue(Clock::time_point now) {
  if (drawn_at_ && now - *drawn_at_ < kRedrawInterval) return;
  const int columns = screen_.columns();
  std::string text = FitProgressLine(Counts(now), current_path_, columns);
  if (text == drawn_) return;
  const int text_columns = DisplayColumns(text);
  // Blanks cover what is left of a longer line drawn before.
  const int blanks = std::min(drawn_columns_, std::max(columns - 1, 0)) - text_columns;
  screen_.write("\r" + text + std::string(static_cast<size_t>(std::max(blanks, 0)), ' '));
  drawn_ = std::move(text);
  drawn_columns_ = std::max(drawn_columns_, text_columns);
  drawn_at_ = now;
}

void ProgressLine::RedrawLoop() {
  std::unique_lock<std::mutex> guard(lock_);
  while (phase_ != Phase::kNone) {
    phase_ended_.wait_for(guard, kRedrawInterval, [this] { return phase_ == Phase::kNone; });
    if (phase_ != Phase::kNone) DrawIfDue(now_());
  }
}

}  // namespace quill
