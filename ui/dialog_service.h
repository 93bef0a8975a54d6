// The message boxes and the file and folder choosers of the desktop, behind one small interface:
// the program shows the system's own, and tests put scripted answers in their place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/preferences_form.h"

class wxWindow;

namespace quill {

class DialogService {
 public:
  virtual ~DialogService() = default;
  // A warning with an OK button.
  virtual void Warn(wxWindow* parent, const std::string& title, const std::string& text) = 0;
  // A warning question with Yes and No; true for Yes.
  virtual bool AskYesNo(wxWindow* parent, const std::string& title, const std::string& text) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool AskQuestion(wxWindow* parent, const std::string& title, const std::string& text) {
    return AskYesNo(parent, title, text);
  }
  // Files to open (several allowed); empty when cancelled. `filter` alternates names and
  // patterns separated by "|".
  virtual std::vector<std::string> ChooseFiles(wxWindow* parent, const std::string& title,
                                               const std::string& filter,
                                               const std::string& initial_path) = 0;
  // A folder; nothing when cancelled.
  virtual std::optional<std::string> ChooseFolder(wxWindow* parent, const std::string& title,
                                                  const std::string& initial_folder) = 0;
  // One file to open; nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(wxWindow* parent, const std::string& title,
                                                const std::string& filter,
                                                const std::string& initial_path) = 0;
  // A file to save to; nothing when cancelled. The caller asks before replacing a file.
  virtual std::optional<std::string> ChooseSaveFile(wxWindow* parent, const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& initial_path) = 0;
  // A colour (0xRRGGBB); nothing when cancelled.
  virtual std::optional<uint32_t> ChooseColour(wxWindow* parent, uint32_t initial) = 0;
  // A font; nothing when cancelled.
  virtual std::optional<FontChoice> ChooseFont(wxWindow* parent, const FontChoice& initial) = 0;
  // An information box with an OK button.
  virtual void Inform(wxWindow* parent, const std::string& title, const std::string& text) = 0;
  // An error box with an OK button.
  virtual void ShowError(wxWindow* parent, const std::string& title, const std::string& text) = 0;
  // Opens a web page or a mail link with the user's program for it, without waiting for it; a
  // failure is not reported.
  virtual void OpenWebPage(const std::string& address) = 0;
};

// The system's dialogs.
std::unique_ptr<DialogService> MakeSystemDialogs();

}  // namespace quill
