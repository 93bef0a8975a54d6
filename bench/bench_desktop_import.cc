// Times the desktop's import of a folder tree (a drop of the folder on the main window: the scan
// on its task thread, the rows handed to the window, the progress dialog) on a private X server,
// and how long the window then takes to answer. bench/run.py --desktop-import compares it with
// the console's import of the same tree.
//   bench_desktop_import <folder>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/desktop_start.h"
#include "ui/desktop_state.h"
#include "ui/main_window.h"
#include "ui/private_display.h"

namespace {

// No questions in a benchmark: every chooser is cancelled, every question answered No.
class NoDialogs : public quill::DialogService {
 public:
  void Warn(wxWindow*, const std::string&, const std::string&) override {}
  bool AskYesNo(wxWindow*, const std::string&, const std::string&) override { return false; }
  std::vector<std::string> ChooseFiles(wxWindow*, const std::string&, const std::string&,
                                       const std::string&) override {
    return {};
  }
  std::optional<std::string> ChooseFolder(wxWindow*, const std::string&,
                                          const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFile(wxWindow*, const std::string&, const std::string&,
                                        const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(wxWindow*, const std::string&, const std::string&,
                                            const std::string&) override {
    return std::nullopt;
  }
  std::optional<uint32_t> ChooseColour(wxWindow*, uint32_t) override { return std::nullopt; }
  std::optional<quill::FontChoice> ChooseFont(wxWindow*, const quill::FontChoice&) override {
    return std::nullopt;
  }
  void Inform(wxWindow*, const std::string&, const std::string&) override {}
  void ShowError(wxWindow*, const std::string&, const std::string&) override {}
  void OpenWebPage(const std::string&) override {}
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_desktop_import <folder>\n");
    return 2;
  }
  const quill::testing::PrivateDisplay display;
  if (display.name().empty()) return 1;
  quill::testing::UseDisplay(display.name());
  char config[] = "/tmp/quill-bench-XXXXXX";
  if (mkdtemp(config) == nullptr) return 1;
  setenv("XDG_CONFIG_HOME", config, 1);
  wxApp::SetInstance(new wxApp());
  int wx_argc = 1;
  char name[] = "bench_desktop_import";
  char* wx_argv[] = {name, nullptr};
  if (!wxEntryStart(wx_argc, wx_argv)) return 1;
  wxTheApp->CallOnInit();
  {
    NoDialogs dialogs;
    quill::DesktopState state(dialogs);
    quill::MainWindow* window = quill::StartDesktop(state);
    wxYield();
    const auto start = std::chrono::steady_clock::now();
    window->DropPaths({argv[1]});
    // The import dialog keeps the finished bar in sight for 700 ms; that pause is not work.
    const double import_seconds = Seconds(start) - 0.7;
    // The window paints its list and answers again.
    const auto answer = std::chrono::steady_clock::now();
    window->Refresh();
    wxYield();
    std::printf("rows %zu\nimport_seconds %.3f\nfirst_paint_seconds %.3f\n", window->Rows().size(),
                import_seconds, Seconds(answer));
    window->Destroy();
    wxYield();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
