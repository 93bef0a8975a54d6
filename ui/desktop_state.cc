// Texts for the desktop's windows.
#include "ui/desktop_state.h"

namespace quill {

std::string DesktopState::Text(std::string_view group, std::string_view key) const {
  std::string text = LookupText(language, group, key);
  // The stored texts break their lines with a carriage return and a line feed; a label here
  // would show the carriage return.
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

bool DesktopState::AskToStopTask(wxWindow* parent, std::string_view question_key) {
  progress.Pause();
  const bool stop = dialogs.AskYesNo(parent, Text("Msg", "Warning"), Text("Msg", question_key));
  if (stop) progress.RequestStop();
  progress.Resume();
  return stop;
}

}  // namespace quill
