// The input chooser.
#include "ui/input_chooser.h"

#include <wx/bmpbuttn.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include "ui/main_window.h"
#include "ui/picture_bitmap.h"
#include "ui/wx_text.h"

namespace quill {
namespace {

enum Choice { kFiles = wxID_HIGHEST + 1, kFolder };

class InputChooser : public wxDialog {
 public:
  explicit InputChooser(MainWindow& window)
      : wxDialog(&window, wxID_ANY, Wx(window.state().Text("Menu", "Select Input Files")),
                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    const DesktopState& state = window.state();
    SetClientSize(270, 160);
    const struct {
      Choice choice;
      int x;
      const char* key;
      const char* picture;
    } buttons[] = {{kFiles, 30, "Select Input File", "InFiles"},
                   {kFolder, 160, "Select Input Folder", "InFolder"}};
    for (const auto& b : buttons) {
      const std::string text = state.Text("Menu", b.key);
      auto* button = new wxBitmapButton(this, b.choice, SetBitmap(state.pictures.large, b.picture),
                                        wxPoint(b.x, 30), wxSize(80, 80));
      button->SetToolTip(Wx(text));
      button->SetName(Wx(text));
      new wxStaticText(this, wxID_ANY, Wx(text), wxPoint(b.x - 20, 120), wxSize(120, 30),
                       wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
      button->Bind(wxEVT_BUTTON, [this, choice = b.choice](wxCommandEvent&) { EndModal(choice); });
      if (b.choice == kFiles) button->SetFocus();
    }
    // Escape closes the chooser; the toolkit's dialogs close on it only through a Cancel
    // button, which the chooser has none of.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        EndModal(wxID_CANCEL);
      } else {
        event.Skip();
      }
    });
    CentreOnParent();
  }
};

}  // namespace

void RunInputChooser(MainWindow& window) {
  int choice = wxID_CANCEL;
  {
    InputChooser chooser(window);
    choice = chooser.ShowModal();
  }
  if (choice == kFiles) {
    window.ChooseInputFiles();
  } else if (choice == kFolder) {
    window.ChooseInputFolder();
  }
  window.Raise();
  window.file_list()->SetFocus();
}

}  // namespace quill
