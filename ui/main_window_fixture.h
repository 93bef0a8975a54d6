// The desktop window's test fixture: the real window on the tests' private X server, with
// scripted answers in place of message boxes and file choosers.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "ui/desktop_start.h"
#include "ui/desktop_state.h"
#include "ui/dialog_service.h"
#include "ui/main_window.h"
#include "ui/wx_text.h"

namespace quill {

class ScriptedDialogs : public DialogService {
 public:
  struct Message {
    std::string title;
    std::string text;
  };
  std::vector<Message> warnings;
  std::vector<std::string> questions;
  bool answer_yes = true;
  std::vector<std::string> files;
  std::optional<std::string> folder;

  void Warn(wxWindow*, const std::string& title, const std::string& text) override {
    warnings.push_back({title, text});
  }
  bool AskYesNo(wxWindow*, const std::string&, const std::string& text) override {
    questions.push_back(text);
    return answer_yes;
  }
  std::vector<std::string> ChooseFiles(wxWindow*, const std::string&, const std::string&,
                                       const std::string&) override {
    return files;
  }
  std::optional<std::string> ChooseFolder(wxWindow*, const std::string&,
                                          const std::string&) override {
    return folder;
  }
  std::optional<std::string> ChooseFile(wxWindow*, const std::string& title,
                                        const std::string& filter,
                                        const std::string& initial) override {
    file_requests.push_back({title, filter + "\n" + initial});
    return file;
  }
  std::optional<std::string> ChooseSaveFile(wxWindow*, const std::string& title,
                                            const std::string& filter,
                                            const std::string& initial) override {
    file_requests.push_back({title, filter + "\n" + initial});
    return save_file;
  }
  std::optional<uint32_t> ChooseColour(wxWindow*, uint32_t) override { return colour; }
  std::optional<FontChoice> ChooseFont(wxWindow*, const FontChoice&) override { return font; }

  std::optional<std::string> file;
  std::optional<std::string> save_file;
  // Title, and filter and initial path (after a line feed), of each file chooser.
  std::vector<Message> file_requests;
  std::optional<uint32_t> colour;
  std::optional<FontChoice> font;

  std::vector<Message> informations;
  std::vector<Message> errors;
  std::vector<Message> asked;  // title and text of each AskQuestion, also kept in `questions`
  std::vector<std::string> opened_pages;
  void Inform(wxWindow*, const std::string& title, const std::string& text) override {
    informations.push_back({title, text});
  }
  void ShowError(wxWindow*, const std::string& title, const std::string& text) override {
    errors.push_back({title, text});
  }
  bool AskQuestion(wxWindow* parent, const std::string& title, const std::string& text) override {
    asked.push_back({title, text});
    return AskYesNo(parent, title, text);
  }
  void OpenWebPage(const std::string& address) override { opened_pages.push_back(address); }
};

// Watches the modal dialogs that the window opens: when a dialog's OK button becomes enabled
// (the conversion has ended) it records the title and the text line and presses OK. `on_open`
// runs once per dialog, from the dialog's own event loop.
class DialogWatcher : public wxModalDialogHook {
 public:
  std::function<void(wxDialog*)> on_tick;
  bool press_ok = true;  // false: only on_tick acts on the dialog
  std::string title;
  std::string line;

  DialogWatcher() { Register(); }
  ~DialogWatcher() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    timer_ = std::make_unique<wxTimer>();
    timer_->Bind(wxEVT_TIMER, [this, dialog](wxTimerEvent&) { Tick(dialog); });
    timer_->Start(5);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { timer_.reset(); }

 private:
  void Tick(wxDialog* dialog) {
    if (on_tick) on_tick(dialog);
    if (!press_ok) return;
    auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    if (ok == nullptr || !ok->IsEnabled()) return;
    timer_->Stop();
    title = Utf8(dialog->GetTitle());
    for (wxWindow* child : dialog->GetChildren()) {
      if (auto* text = dynamic_cast<wxStaticText*>(child)) line = Utf8(text->GetLabel());
    }
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(press);
  }

  std::unique_ptr<wxTimer> timer_;
};

inline void Pump() {
  for (int i = 0; i < 5; ++i) wxYield();
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { StartWindow(); }
  // Starts the desktop as the program does, with `start_paths` as the command line's files and
  // folders.
  void StartWindow(const std::vector<std::string>& start_paths = {}) {
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    state_ = std::make_unique<DesktopState>(dialogs_);
    // The themes that the build made, whatever folder the test program runs from.
    state_->theme_folder = QUILL_BUILD_THEME_FOLDER;
    window_ = StartDesktop(*state_, start_paths);
    Pump();
  }
  void TearDown() override {
    if (window_ != nullptr) window_->Destroy();
    Pump();
  }

  // A file with the PNG extension; a real picture when `real` (the others fail to convert).
  std::string MakeInput(const std::string& name, bool real = false) {
    const std::string path = folder_ / name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (real) {
      // The smallest PNG: one opaque grey pixel.
      static const unsigned char kPng[] = {
          0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
          0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
          0x00, 0x3A, 0x7E, 0x9B, 0x55, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
          0x9C, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81, 0x77, 0xCD, 0x72, 0xB6, 0x00,
          0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
      testing::WriteFile(path, std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    } else {
      testing::WriteFile(path, "not a picture");
    }
    return path;
  }

  testing::TempFolder folder_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<DesktopState> state_;
  MainWindow* window_ = nullptr;
};

}  // namespace quill
