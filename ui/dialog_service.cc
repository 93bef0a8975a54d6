// The system's message boxes and choosers through wxWidgets.
#include "ui/dialog_service.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "ui/wx_text.h"

namespace quill {
namespace {

class SystemDialogs : public DialogService {
 public:
  void Warn(wxWindow* parent, const std::string& title, const std::string& text) override {
    wxMessageDialog box(parent, Wx(text), Wx(title), wxOK | wxICON_WARNING);
    box.ShowModal();
  }

  bool AskYesNo(wxWindow* parent, const std::string& title, const std::string& text) override {
    wxMessageDialog box(parent, Wx(text), Wx(title), wxYES_NO | wxICON_WARNING);
    return box.ShowModal() == wxID_YES;
  }

  std::vector<std::string> ChooseFiles(wxWindow* parent, const std::string& title,
                                       const std::string& filter,
                                       const std::string& initial_path) override {
    wxFileDialog dialog(parent, Wx(title), wxString(), Wx(initial_path), Wx(filter),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    dialog.SetFilterIndex(0);
    std::vector<std::string> chosen;
    if (dialog.ShowModal() != wxID_OK) return chosen;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths) chosen.push_back(Utf8(path));
    return chosen;
  }

  std::optional<std::string> ChooseFolder(wxWindow* parent, const std::string& title,
                                          const std::string& initial_folder) override {
    wxDirDialog dialog(parent, Wx(title), Wx(initial_folder), wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return Utf8(dialog.GetPath());
  }
};

}  // namespace

std::unique_ptr<DialogService> MakeSystemDialogs() { return std::make_unique<SystemDialogs>(); }

}  // namespace quill
