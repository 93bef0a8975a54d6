// The system's message boxes and choosers through wxWidgets.
#include "ui/dialog_service.h"

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "platform/paths.h"
#include "platform/shell.h"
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

  bool AskQuestion(wxWindow* parent, const std::string& title, const std::string& text) override {
    wxMessageDialog box(parent, Wx(text), Wx(title), wxYES_NO | wxICON_QUESTION);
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

  std::optional<std::string> ChooseFile(wxWindow* parent, const std::string& title,
                                        const std::string& filter,
                                        const std::string& initial_path) override {
    wxFileDialog dialog(parent, Wx(title), wxString(), Wx(initial_path), Wx(filter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.SetFilterIndex(0);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return Utf8(dialog.GetPath());
  }

  std::optional<std::string> ChooseSaveFile(wxWindow* parent, const std::string& title,
                                            const std::string& filter,
                                            const std::string& initial_path) override {
    const std::string_view folder = platform::PathFolder(initial_path);
    wxFileDialog dialog(parent, Wx(title), Wx(folder), Wx(platform::PathFileName(initial_path)),
                        Wx(filter), wxFD_SAVE);
    dialog.SetFilterIndex(0);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return Utf8(dialog.GetPath());
  }

  std::optional<uint32_t> ChooseColour(wxWindow* parent, uint32_t initial) override {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(wxColour((initial >> 16) & 0xFF, (initial >> 8) & 0xFF, initial & 0xFF));
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxColour chosen = dialog.GetColourData().GetColour();
    return (uint32_t{chosen.Red()} << 16) | (uint32_t{chosen.Green()} << 8) | chosen.Blue();
  }

  std::optional<FontChoice> ChooseFont(wxWindow* parent, const FontChoice& initial) override {
    wxFontData data;
    wxFontInfo info(initial.size > 0 ? initial.size : 10);
    info.FaceName(Wx(initial.name)).Bold(initial.bold).Italic(initial.italic);
    data.SetInitialFont(wxFont(info));
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxFont font = dialog.GetFontData().GetChosenFont();
    FontChoice chosen;
    chosen.name = Utf8(font.GetFaceName());
    chosen.size = font.GetPointSize();
    chosen.bold = font.GetWeight() >= wxFONTWEIGHT_BOLD;
    chosen.italic = font.GetStyle() != wxFONTSTYLE_NORMAL;
    chosen.underlined_or_struck = font.GetUnderlined() || font.GetStrikethrough();
    return chosen;
  }

  void Inform(wxWindow* parent, const std::string& title, const std::string& text) override {
    wxMessageDialog box(parent, Wx(text), Wx(title), wxOK | wxICON_INFORMATION);
    box.ShowModal();
  }

  void ShowError(wxWindow* parent, const std::string& title, const std::string& text) override {
    wxMessageDialog box(parent, Wx(text), Wx(title), wxOK | wxICON_ERROR);
    box.ShowModal();
  }

  void OpenWebPage(const std::string& address) override { platform::OpenWithShell(address); }
};

}  // namespace

std::unique_ptr<DialogService> MakeSystemDialogs() { return std::make_unique<SystemDialogs>(); }

}  // namespace quill
