// The progress dialogs of the input tasks.
#include "ui/import_dialog.h"

#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "inputs/input_tasks.h"
#include "platform/files.h"
#include "ui/main_window.h"
#include "ui/progress_bar.h"
#include "ui/wx_text.h"

namespace quill {
namespace {

// What distinguishes the three task dialogs.
struct TaskDialogKind {
  std::string_view title_key;          // group "Dialog"
  std::string_view stop_question_key;  // group "Msg"
  std::string_view done_key;           // group "Msg", with the result for %s1%
  std::string_view stopped_key;        // group "Msg"
  bool adds_rows;                      // the task adds input items that become rows
};

constexpr TaskDialogKind kImport{"Import Progress", "Ask break import", "Import complete",
                                 "Import is not complete", true};
constexpr TaskDialogKind kExport{"Export Progress", "Ask break export", "Export complete",
                                 "Export is not complete", false};

class TaskDialog : public wxDialog {
 public:
  TaskDialog(MainWindow& window, const TaskDialogKind& kind, int maximum,
             std::function<void()> task)
      : wxDialog(&window, wxID_ANY, Wx(window.state().Text("Dialog", kind.title_key)),
                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
        window_(window),
        state_(window.state()),
        kind_(kind),
        maximum_(std::max(1, maximum)) {
    SetClientSize(300, 40);
    // A window with one child stretches it over its whole area, so the bar stands on a panel.
    auto* panel = new wxPanel(this);
    bar_ = MakeProgressBar(panel, maximum_, 10, 10, 280, 20);
    CentreOnParent();
    Bind(wxEVT_CLOSE_WINDOW, &TaskDialog::OnClose, this);
    poll_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    linger_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndModal(wxID_OK); });
    task_ = TaskThread::Start(state_.progress, std::move(task));
    poll_.Start(15);
  }

 private:
  void Poll() {
    if (kind_.adds_rows) window_.ShowAddedRows();
    if (!task_.Finished()) {
      const int32_t processed = state_.progress.processed();
      if (processed > shown_) {
        shown_ = processed;
        bar_->SetValue(std::min(processed, maximum_));
      }
      return;
    }
    poll_.Stop();
    task_.Join();
    if (kind_.adds_rows) window_.ShowAddedRows();
    if (cancelled_) {
      window_.SetStatusLine(state_.Text("Msg", kind_.stopped_key));
    } else {
      window_.SetStatusLine(FillPlaceholders(state_.Text("Msg", kind_.done_key),
                                             std::to_string(state_.progress.result())));
      bar_->SetValue(maximum_);
    }
    // The finished bar stays in sight a moment.
    linger_.StartOnce(700);
  }

  void OnClose(wxCloseEvent&) {
    if (task_.Finished()) {
      if (!poll_.IsRunning() && !linger_.IsRunning()) EndModal(wxID_OK);
      return;
    }
    // The task finishes the unit in work and waits before the next while the question is open.
    if (state_.AskToStopTask(this, kind_.stop_question_key)) cancelled_ = true;
  }

  MainWindow& window_;
  DesktopState& state_;
  const TaskDialogKind& kind_;
  wxGauge* bar_ = nullptr;
  int maximum_ = 1;
  int32_t shown_ = 0;
  bool cancelled_ = false;
  wxTimer poll_;
  wxTimer linger_;
  TaskThread task_;
};

void RunTaskDialog(MainWindow& window, const TaskDialogKind& kind, int maximum,
                   std::function<void()> task) {
  {
    TaskDialog dialog(window, kind, maximum, std::move(task));
    dialog.ShowModal();
  }
  window.Raise();
  window.file_list()->SetFocus();
}

// The number of line feeds in a file, read in blocks of 64 KiB; 0 when it cannot be read.
int CountLineFeeds(const std::string& path) {
  int64_t count = 0;
  const platform::FileReader reader(path);
  std::vector<char> block(65536);
  for (uint64_t offset = 0;;) {
    const size_t got = reader.ReadAt(offset, block.data(), block.size());
    if (got == 0) break;
    offset += got;
    count += std::count(block.begin(), block.begin() + static_cast<ptrdiff_t>(got), '\n');
  }
  return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max() - 1));
}

}  // namespace

void RunImportDialog(MainWindow& window) {
  DesktopState& state = window.state();
  // The bar counts the entries at the top of the folder, which is what the scan reports.
  const auto entries = static_cast<int>(platform::ListFolder(state.job.input_base_folder).size());
  RunTaskDialog(window, kImport, entries,
                [&state] { InputFolderScan(state.inputs, state.job, state.progress); });
}

void RunListImportDialog(MainWindow& window) {
  DesktopState& state = window.state();
  const int lines = CountLineFeeds(state.job.current_input_path) + 1;
  RunTaskDialog(window, kImport, lines,
                [&state] { InputListRead(state.inputs, state.job, state.progress); });
}

void RunExportDialog(MainWindow& window) {
  DesktopState& state = window.state();
  // The window stays disabled under the dialog, so the rows cannot change while they are
  // written.
  const std::vector<std::string>& rows = window.Rows();
  RunTaskDialog(window, kExport, static_cast<int>(rows.size()),
                [&state, &rows] { InputListWrite(rows, state.job, state.progress); });
}

}  // namespace quill
