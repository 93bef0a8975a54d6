// The conversion start and its progress dialog.
#include "ui/conversion_dialog.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "desktop/output_history.h"
#include "desktop/progress_text.h"
#include "settings/value_rules.h"
#include "ui/main_window.h"
#include "ui/progress_bar.h"
#include "ui/wx_text.h"

// Last: the image library's header defines _WINDOWS_, which makes any toolkit header included
// after it look for Windows headers.
#include "engine/conversion_job.h"
#include "engine/run_resources.h"

namespace quill {
namespace {

// The message of a refused job: a text of the language table, filled with the check's detail.
// The checks that the preferences dialog keeps from failing have no text of their own there.
std::string ProblemMessage(const DesktopState& state, const JobCheck& check) {
  const auto text = [&](std::string_view key) {
    return FillPlaceholders(state.Text("Msg", key), check.detail);
  };
  switch (check.problem) {
    case JobProblem::kInvalidOutputFolder:
      return text("Invalid output folder");
    case JobProblem::kInvalidWidth:
      return text("Invalid width");
    case JobProblem::kInvalidHeight:
      return text("Invalid height");
    case JobProblem::kInvalidWatermarkFont:
      return text("Invalid watermark font");
    case JobProblem::kEmptyWatermarkImage:
      return text("Empty watermark image");
    case JobProblem::kInvalidWatermarkImage:
      return text("Invalid watermark image");
    case JobProblem::kInvalidDepth:
      return "Invalid " + check.detail + "-bpp value";
    case JobProblem::kInvalidJpgQuality:
      return "Invalid jpg-quality value";
    case JobProblem::kInvalidBrightness:
      return "Invalid brightness value";
    case JobProblem::kInvalidContrast:
      return "Invalid contrast value";
    case JobProblem::kInvalidGamma:
      return "Invalid gamma value";
    default:
      return text("Invalid conversion type");
  }
}

class ConversionDialog : public wxDialog {
 public:
  ConversionDialog(MainWindow& window, ConversionRun& run)
      : wxDialog(&window, wxID_ANY, Wx(window.state().Text("Dialog", "Convert Progress")),
                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
        window_(window),
        state_(window.state()),
        run_(run),
        total_(static_cast<int32_t>(state_.inputs.Count())) {
    SetClientSize(300, 110);
    line_ = new wxStaticText(this, wxID_ANY, wxString(), wxPoint(10, 13), wxSize(280, 20),
                             wxST_NO_AUTORESIZE);
    bar_ = MakeProgressBar(this, total_ + 1, 10, 40, 280, 20);
    ok_ = new wxButton(this, wxID_OK, Wx(state_.Text("Dialog", "OK")), wxPoint(110, 75),
                       wxSize(80, 25));
    ok_->SetDefault();
    ok_->Disable();
    CentreOnParent();
    // The width of an average character of the dialog's font, for shortening paths.
    const int measured = GetTextExtent("abc123:\\-").x / 9;
    char_width_ = measured > 0 ? measured : 7;

    Bind(wxEVT_CLOSE_WINDOW, &ConversionDialog::OnClose, this);
    ok_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      if (task_.Finished()) EndModal(wxID_OK);
    });
    poll_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    task_ = TaskThread::Start(state_.progress, [this] { ConversionWorker(run_); });
    poll_.Start(15);
  }

 private:
  void Poll() {
    if (!task_.Finished()) {
      const TaskProgress::Snapshot now = state_.progress.Read();
      if (now.processed > shown_) {
        shown_ = now.processed;
        SetTitle(Wx(
            ProgressTitle(state_.language, "Dialog", "Convert Progress", now.processed, total_)));
        line_->SetLabel(Wx(ShortenPath(now.current_path, char_width_)));
        bar_->SetValue(std::min(now.processed, total_ + 1));
      }
      return;
    }
    poll_.Stop();
    task_.Join();
    const int32_t processed = state_.progress.processed();
    if (stopped_) {
      const std::string stopped = state_.Text("Msg", "Conversion is not complete");
      window_.SetStatusLine(stopped);
      line_->SetLabel(Wx(stopped));
      SetTitle(Wx(
          ProgressTitle(state_.language, "Msg", "Conversion is not complete", processed, total_)));
    } else {
      window_.SetStatusLine(state_.Text("Msg", "Conversion complete"));
      SetTitle(Wx(ProgressTitle(state_.language, "Msg", "Conversion complete", processed, total_)));
      line_->SetLabel(
          Wx(FillPlaceholders(state_.Text("Msg", "Files converted"),
                              std::to_string(state_.progress.result()), std::to_string(total_))));
      bar_->SetValue(total_ + 1);
    }
    ok_->Enable();
    ok_->SetFocus();
  }

  void OnClose(wxCloseEvent&) {
    if (task_.Finished()) {
      if (!poll_.IsRunning()) EndModal(wxID_OK);
      return;
    }
    // The worker finishes the file in work and waits before the next while the question is open.
    if (state_.AskToStopTask(this, "Ask break conversion")) stopped_ = true;
  }

  MainWindow& window_;
  DesktopState& state_;
  ConversionRun& run_;
  const int32_t total_;
  wxStaticText* line_ = nullptr;
  wxGauge* bar_ = nullptr;
  wxButton* ok_ = nullptr;
  int char_width_ = 7;
  int32_t shown_ = 0;
  bool stopped_ = false;
  wxTimer poll_;
  TaskThread task_;
};

}  // namespace

void RunConversionStart(MainWindow& window) {
  DesktopState& state = window.state();
  const auto refuse = [&](const std::string& message) {
    window.SetStatusLine(state.Text("Msg", "Conversion is not complete"));
    state.dialogs.Warn(&window, state.Text("Msg", "Warning"), message);
  };
  window.SetStatusLine(state.Text("General", "Preparing"));
  // The folder as the box shows it is what the history keeps; the checks complete the job's copy.
  const std::string shown_folder(TrimBlanksAndTabs(window.OutputFolderText()));
  state.job.output_folder = shown_folder;
  state.job.conversion_type = window.OutputFormatExtension();
  if (state.inputs.Empty()) return refuse(state.Text("Msg", "Empty input files"));
  if (state.job.output_folder.empty()) return refuse(state.Text("Msg", "Empty output folder"));

  RunResources resources;
  ConversionRun run{
      state.settings,           state.formats, state.inputs, state.job, state.progress, resources,
      state.conversion_observer};
  const JobCheck check = CheckJob(run);
  if (!check.ok()) return refuse(ProblemMessage(state, check));

  if (RememberOutputFolder(state.settings, shown_folder)) {
    const std::string completed = state.job.output_folder;
    state.job.output_folder = shown_folder;
    window.FillOutputFolderBox();
    state.job.output_folder = completed;
  }
  window.SetStatusLine(state.Text("General", "Converting"));
  ConversionDialog dialog(window, run);
  dialog.ShowModal();
  window.Raise();
  window.file_list()->SetFocus();
}

}  // namespace quill
