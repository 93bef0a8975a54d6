// The import progress dialog.
#include "ui/import_dialog.h"

#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <algorithm>

#include "inputs/input_tasks.h"
#include "platform/files.h"
#include "ui/main_window.h"
#include "ui/progress_bar.h"
#include "ui/wx_text.h"

namespace quill {
namespace {

class ImportDialog : public wxDialog {
 public:
  explicit ImportDialog(MainWindow& window)
      : wxDialog(&window, wxID_ANY, Wx(window.state().Text("Dialog", "Import Progress")),
                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
        window_(window),
        state_(window.state()) {
    SetClientSize(300, 40);
    // The bar counts the entries at the top of the folder, which is what the scan reports.
    const auto entries =
        static_cast<int>(platform::ListFolder(state_.job.input_base_folder).size());
    maximum_ = std::max(1, entries);
    // A window with one child stretches it over its whole area, so the bar stands on a panel.
    auto* panel = new wxPanel(this);
    bar_ = MakeProgressBar(panel, maximum_, 10, 10, 280, 20);
    CentreOnParent();
    Bind(wxEVT_CLOSE_WINDOW, &ImportDialog::OnClose, this);
    poll_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    linger_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndModal(wxID_OK); });
    task_ = TaskThread::Start(
        state_.progress, [this] { InputFolderScan(state_.inputs, state_.job, state_.progress); });
    poll_.Start(15);
  }

 private:
  void Poll() {
    window_.ShowAddedRows();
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
    window_.ShowAddedRows();
    if (cancelled_) {
      window_.SetStatusLine(state_.Text("Msg", "Import is not complete"));
    } else {
      window_.SetStatusLine(FillPlaceholders(state_.Text("Msg", "Import complete"),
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
    // The scan finishes the entry in work and waits before the next while the question is open.
    if (state_.AskToStopTask(this, "Ask break import")) cancelled_ = true;
  }

  MainWindow& window_;
  DesktopState& state_;
  wxGauge* bar_ = nullptr;
  int maximum_ = 1;
  int32_t shown_ = 0;
  bool cancelled_ = false;
  wxTimer poll_;
  wxTimer linger_;
  TaskThread task_;
};

}  // namespace

void RunImportDialog(MainWindow& window) {
  ImportDialog dialog(window);
  dialog.ShowModal();
  window.Raise();
  window.file_list()->SetFocus();
}

}  // namespace quill
