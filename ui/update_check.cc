// The update check of the desktop: the fetch runs on a thread of its own under a small modal
// dialog, so the window keeps painting while the server is slow to answer.
#include "ui/update_check.h"

#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <thread>

#include "platform/dates.h"
#include "ui/main_window.h"
#include "ui/progress_bar.h"
#include "ui/wx_text.h"
#include "update/update_check.h"

namespace quill {
namespace {

// Shows a moving bar while check now runs on its thread, and closes itself when the check has
// ended, which is within the fetch's time-out. It cannot be closed before that.
class UpdateCheckDialog : public wxDialog {
 public:
  explicit UpdateCheckDialog(MainWindow& window)
      : wxDialog(&window, wxID_ANY, Wx(window.state().Text("Msg", "Check for Updates")),
                 wxDefaultPosition, wxDefaultSize, wxCAPTION) {
    SetClientSize(300, 40);
    // A window with one child stretches it over its whole area, so the bar stands on a panel.
    auto* panel = new wxPanel(this);
    bar_ = MakeProgressBar(panel, 100, 10, 10, 280, 20);
    CentreOnParent();
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
      if (event.CanVeto()) event.Veto();
    });
    pulse_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { bar_->Pulse(); });
  }

  UpdateOutcome Run() {
    pulse_.Start(50);
    // The thread's last act is to queue the dialog's end, which the dialog's own loop runs.
    std::thread check([this] {
      outcome_ = CheckNow();
      CallAfter([this] { EndModal(wxID_OK); });
    });
    ShowModal();
    check.join();
    pulse_.Stop();
    return outcome_;
  }

 private:
  wxGauge* bar_ = nullptr;
  wxTimer pulse_;
  UpdateOutcome outcome_ = UpdateOutcome::kConnectionProblem;
};

}  // namespace

void RunScheduledUpdateCheck(MainWindow& window) {
  if (!ScheduledUpdateCheckBuilt()) return;
  DesktopState& state = window.state();
  if (!UpdateCheckDue(state.settings, platform::CurrentDate())) return;
  if (state.dialogs.AskQuestion(&window, state.Text("Msg", "Check for Updates"),
                                state.Text("Msg", "Ask check for updates"))) {
    RunUpdateCheckNow(window);
  }
  // Also after No: the question comes back only after the next interval.
  state.settings.update_date = platform::CurrentDate();
}

void RunUpdateCheckNow(MainWindow& window) {
  DesktopState& state = window.state();
  UpdateOutcome outcome;
  {
    UpdateCheckDialog dialog(window);
    outcome = dialog.Run();
  }
  switch (outcome) {
    case UpdateOutcome::kConnectionProblem:
      state.dialogs.ShowError(&window, state.Text("Msg", "Error"),
                              state.Text("Msg", "Internet connection problems"));
      break;
    case UpdateOutcome::kNewer:
      if (state.dialogs.AskQuestion(&window, state.Text("Msg", "New Update"),
                                    state.Text("Msg", "New Update Text"))) {
        state.dialogs.OpenWebPage(HomePageAddress());
      }
      break;
    case UpdateOutcome::kNone:
      state.dialogs.Inform(&window, state.Text("Msg", "No Update"),
                           state.Text("Msg", "No Update Text"));
      break;
  }
}

}  // namespace quill
