// The custom converter and about dialogs.
#include "ui/small_dialogs.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "desktop/custom_converter.h"
#include "settings/product.h"
#include "ui/accessibility.h"
#include "ui/main_window.h"
#include "ui/picture_bitmap.h"
#include "ui/wx_text.h"

namespace quill {
namespace {

std::string MailLink() { return "mailto:" + SupportEmailAddress(); }

class CustomConverterDialog : public wxDialog {
 public:
  explicit CustomConverterDialog(MainWindow& window)
      : wxDialog(&window, wxID_ANY, Wx(window.state().Text("Custom-Converter", "Title")),
                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
        state_(window.state()) {
    SetClientSize(370, 60);
    auto* panel = new wxPanel(this);
    const auto field = [&](const char* key, int label_x, int label_width, int x) {
      auto* label = new wxStaticText(panel, wxID_ANY, Wx(state_.Text("Custom-Converter", key)),
                                     wxPoint(label_x, 23), wxSize(label_width, -1));
      auto* text = new wxTextCtrl(panel, wxID_ANY, wxString(), wxPoint(x, 16), wxSize(80, -1));
      SetLabelFor(label, text);
      return text;
    };
    from_ = field("From", 10, 40, 50);
    to_ = field("To", 150, 30, 180);
    auto* search = new wxButton(panel, wxID_OK, Wx(state_.Text("Custom-Converter", "Search")),
                                wxPoint(280, 16), wxSize(80, -1));
    // Enter in either field presses Search, the default button; Escape closes.
    search->SetDefault();
    SetEscapeId(wxID_CANCEL);
    search->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE) {
        EndModal(wxID_CANCEL);
      } else {
        event.Skip();
      }
    });
    CentreOnParent();
    from_->SetFocus();
  }

  void Search() {
    JobState& job = state_.job;
    job.custom_converter_choice_1 = CleanConverterExtension(Utf8(from_->GetValue()));
    job.custom_converter_choice_2 = CleanConverterExtension(Utf8(to_->GetValue()));
    if (job.custom_converter_choice_1.empty() || job.custom_converter_choice_2.empty()) {
      state_.dialogs.Warn(this, state_.Text("Msg", "Warning"),
                          state_.Text("Msg", "Empty extensions"));
      return;
    }
    // Ending the dialog hides it before the browser comes up.
    EndModal(wxID_OK);
    state_.dialogs.OpenWebPage(ConverterSearchAddress(
        HomePageAddress(), job.custom_converter_choice_1, job.custom_converter_choice_2));
  }

  wxTextCtrl* from() const { return from_; }
  wxTextCtrl* to() const { return to_; }

 private:
  DesktopState& state_;
  wxTextCtrl* from_ = nullptr;
  wxTextCtrl* to_ = nullptr;
};

class AboutDialog : public wxDialog {
 public:
  explicit AboutDialog(MainWindow& window)
      : wxDialog(&window, wxID_ANY, Wx(window.state().Text("About", "Title")), wxDefaultPosition,
                 wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    DesktopState& state = window.state();
    SetClientSize(360, 240);
    auto* panel = new wxPanel(this);
    new wxStaticBitmap(panel, wxID_ANY, ToBitmap(BuiltInBanner()), wxPoint(0, 0), wxSize(360, 40));
    new wxPanel(panel, wxID_ANY, wxPoint(0, 40), wxSize(360, 150), wxBORDER_SUNKEN);
    const auto centred = [&](const std::string& text, int y) {
      new wxStaticText(panel, wxID_ANY, Wx(text), wxPoint(20, y), wxSize(320, 20),
                       wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    };
    centred(ProgramTitle(), 50);
    centred("Copyright (C) " + std::string(kMakerWord), 70);
    const auto link = [&](const char* key, int label_width, int y, const std::string& text,
                          const std::string& target) {
      auto* label = new wxStaticText(panel, wxID_ANY, Wx(state.Text("About", key)), wxPoint(80, y),
                                     wxSize(label_width, 20));
      auto* hyperlink = new wxHyperlinkCtrl(panel, wxID_ANY, Wx(text), Wx(target), wxPoint(140, y),
                                            wxSize(215, 20), wxHL_ALIGN_LEFT | wxNO_BORDER);
      hyperlink->SetNormalColour(*wxBLUE);
      hyperlink->SetHoverColour(*wxBLUE);
      // The link opens through the program's own service, as every other page does.
      hyperlink->Bind(wxEVT_HYPERLINK,
                      [&state, target](wxHyperlinkEvent&) { state.dialogs.OpenWebPage(target); });
      SetLabelFor(label, hyperlink);
    };
    link("Website", 60, 100, HomePageAddress(), HomePageAddress());
    link("Email", 50, 120, SupportEmailAddress(), MailLink());
    auto* ok = new wxButton(panel, wxID_OK, Wx(state.Text("Dialog", "OK")), wxPoint(140, 200),
                            wxSize(80, -1));
    ok->SetDefault();
    SetEscapeId(wxID_OK);
    ok->SetFocus();
    CentreOnParent();
  }
};

void Finish(MainWindow& window) {
  window.Raise();
  window.file_list()->SetFocus();
}

}  // namespace

void RunCustomConverterDialog(MainWindow& window) {
  {
    CustomConverterDialog dialog(window);
    dialog.ShowModal();
  }
  Finish(window);
}

void RunAboutDialog(MainWindow& window) {
  {
    AboutDialog dialog(window);
    dialog.ShowModal();
  }
  Finish(window);
}

void WriteFeedback(MainWindow& window) {
  window.state().dialogs.OpenWebPage(MailLink() + "?subject=" + ProgramTitle() + " Feedback");
}

void OpenHomePage(MainWindow& window) { window.state().dialogs.OpenWebPage(HomePageAddress()); }

}  // namespace quill
