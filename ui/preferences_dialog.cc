// The preferences dialog's window: its controls are made from the rows of the dialog's table and
// copy the plain control states of the form in both directions.
#include "ui/preferences_dialog.h"

#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "settings/config_file.h"
#include "ui/accessibility.h"
#include "ui/main_window.h"
#include "ui/picture_bitmap.h"
#include "ui/wx_text.h"

namespace quill {
namespace {

// The dialog is larger than its rows' grid needs with small controls: the toolkit's controls are
// taller than that grid, so every page scrolls and the window shows more of it at once.
constexpr int kWidth = 660;
constexpr int kHeight = 480;
// The pages and the header start right of the section list, which spans x 10 to 130.
constexpr int kPageX = 140;
// Pages start below the header band, which spans y 10 to 40.
constexpr int kPageY = 50;
constexpr int kLabelX = 10;
constexpr int kLabelWidth = 158;
// The label ends at 10 + 158 = 168, so there are 2 pixels between a label and its control.
constexpr int kControlX = 170;
constexpr int kRowPitch = 30;  // at least; a taller control makes its row taller
constexpr int kRowGap = 6;

// Paints a black-outlined rectangle in an 0xRRGGBB colour; 0x1A2B3D gives red 0x1A, green 0x2B and
// blue 0x3D. Selecting wxNullBitmap detaches the bitmap from the DC before it is returned.
wxBitmap Swatch(uint32_t rgb, int width, int height) {
  wxBitmap bitmap(width, height);
  wxMemoryDC dc(bitmap);
  dc.SetBrush(wxBrush(wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawRectangle(0, 0, width, height);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// Digits that ParseColourDigits rejects give 0, which is black.
uint32_t ColourOf(const std::string& digits) { return ParseColourDigits(digits).value_or(0); }

wxArrayString Items(const std::vector<std::string>& items) {
  wxArrayString array;
  for (const std::string& item : items) array.Add(Wx(item));
  return array;
}

}  // namespace

// The states are filled before any row is built, because BuildRow shows each row's state at once.
// Visibility is applied only after every row exists.
PreferencesDialog::PreferencesDialog(MainWindow& window)
    : wxDialog(&window, wxID_ANY, Wx(window.state().Text("Preferences", "Title")),
               wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      window_(window),
      state_(window.state()),
      context_{state_.themes, state_.formats, state_.language} {
  SetClientSize(kWidth, kHeight);
  // There is one state per entry of PreferenceRows(), in the same order. rows_ and every index in
  // this class rely on that order.
  states_ = FillPreferences(state_.settings, context_);

  wxArrayString names;
  // The list holds the sections in enum order, so a list index, a section number and an index into
  // pages_ and contents_ all agree.
  for (int32_t i = 0; i < kPreferencesSectionCount; ++i) {
    names.Add(Wx(state_.Text("Preferences", SectionKey(static_cast<PreferencesSection>(i)))));
  }
  // The lowest 45 pixels are kept for the three buttons, which sit at bottom + 8.
  const int bottom = kHeight - 45;
  sections_ =
      new wxListBox(this, wxID_ANY, wxPoint(10, 10), wxSize(120, bottom - 10), names, wxLB_SINGLE);
  SetAccessibleName(sections_, state_.Text("Preferences", "Title"));
  // A selection of -1 (nothing selected) is ignored.
  sections_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
    if (event.GetSelection() >= 0) ShowSection(event.GetSelection());
  });

  header_ = new wxPanel(this, wxID_ANY, wxPoint(kPageX, 10), wxSize(kWidth - kPageX - 10, 30),
                        wxBORDER_SIMPLE);
  header_->SetBackgroundColour(*wxWHITE);
  // The label keeps the band's width: a fixed width is not recomputed for the bold font.
  header_label_ = new wxStaticText(header_, wxID_ANY, wxString(), wxPoint(10, 5),
                                   wxSize(kWidth - kPageX - 40, -1), wxST_NO_AUTORESIZE);
  header_label_->SetFont(wxFontInfo(10).Bold());
  header_label_->SetBackgroundColour(*wxWHITE);

  // All pages share one place and start hidden; ShowSection shows exactly one of them.
  for (int32_t i = 0; i < kPreferencesSectionCount; ++i) {
    auto* page = new wxScrolledWindow(this, wxID_ANY, wxPoint(kPageX, kPageY),
                                      wxSize(kWidth - kPageX - 10, bottom - kPageY - 5),
                                      wxVSCROLL | wxTAB_TRAVERSAL);
    page->SetScrollRate(0, 10);
    page->Hide();
    pages_.push_back(page);
    // The rows stand on one panel that the page scrolls as a whole: scrolling moves the page's
    // children, and the toolkit complains about every hidden one it is asked to move.
    contents_.push_back(new wxPanel(page, wxID_ANY));
  }
  // The rows are built after every contents_ panel exists, because each row is placed on its
  // section's panel.
  BuildRows();

  auto* defaults = new wxButton(this, wxID_ANY, Wx(state_.Text("Dialog", "Defaults")),
                                wxPoint(10, bottom + 8), wxSize(80, -1));
  auto* ok = new wxButton(this, wxID_OK, Wx(state_.Text("Dialog", "OK")),
                          wxPoint(kWidth - 180, bottom + 8), wxSize(80, -1));
  auto* cancel = new wxButton(this, wxID_CANCEL, Wx(state_.Text("Dialog", "Cancel")),
                              wxPoint(kWidth - 90, bottom + 8), wxSize(80, -1));
  ok->SetDefault();
  // With these ids, Enter reaches the default OK button and Escape reaches Cancel. Their handlers
  // below store the settings or end the dialog.
  SetAffirmativeId(wxID_OK);
  SetEscapeId(wxID_CANCEL);
  defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDefaults(); });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });

  // Rows that the current states hide or disable are set that way before the first page is shown.
  ApplyVisibility();
  // An out-of-range start section is clamped; 12 would open section 8. It is then reset to 0, so
  // the next opening starts at the first section.
  ShowSection(
      std::clamp<int>(state_.job.preferences_start_section, 0, kPreferencesSectionCount - 1));
  state_.job.preferences_start_section = 0;
  CentreOnParent();
  sections_->SetFocus();
}

void PreferencesDialog::BuildRows() {
  const auto rows = PreferenceRows();
  rows_.resize(rows.size());
  // Rows of a section stand below each other; the rows of each sub-page (a format's options,
  // the solid frame, the text and the picture watermark) start below the section's own rows,
  // all at the same place, since only one of them is shown at a time.
  std::map<std::pair<int32_t, std::string_view>, int> next_y;
  // Each section starts at y 10. section_end is the lowest row of any of its sub-pages, which sets
  // the page's scroll height.
  std::vector<int> section_end(kPreferencesSectionCount, 10);
  std::vector<int> section_own_end(kPreferencesSectionCount, 10);
  for (size_t i = 0; i < rows.size(); ++i) {
    const PreferenceRow& row = rows[i];
    const auto section = static_cast<int32_t>(row.section);
    // The first row of a sub-page starts where the section's own rows end at that moment; each
    // later row continues from its sub-page's own y.
    int& y = next_y.try_emplace({section, row.page}, section_own_end[section]).first->second;
    BuildRow(i, contents_[section], y);
    int height = 0;
    // A row is as tall as its tallest window. It advances y by at least kRowPitch: a tallest
    // window of 34 adds 40, one of 20 adds 30.
    for (wxWindow* w : rows_[i].windows) height = std::max(height, w->GetSize().y);
    y += std::max(kRowPitch, height + kRowGap);
    if (row.page.empty()) section_own_end[section] = y;
    section_end[section] = std::max(section_end[section], y);
  }
  for (int32_t i = 0; i < kPreferencesSectionCount; ++i) {
    // The contents panel and the scroll range both get the width of the page less its margins, and
    // the lowest row plus 10.
    const wxSize size(kWidth - kPageX - 40, section_end[i] + 10);
    contents_[i]->SetSize(size);
    pages_[i]->SetVirtualSize(size);
  }
}

// windows gets the label at 0, the main control at 1, and its companions after it. ShowState,
// ReadState and the spin handlers index these positions.
void PreferencesDialog::BuildRow(size_t index, wxWindow* parent, int y) {
  const PreferenceRow& row = PreferenceRows()[index];
  const ControlState& state = states_[index];
  std::vector<wxWindow*>& windows = rows_[index].windows;
  const std::string label_text = state_.Text("Preferences", row.label_key);
  auto* label = new wxStaticText(parent, wxID_ANY, Wx(label_text), wxPoint(kLabelX, y),
                                 wxSize(kLabelWidth, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  windows.push_back(label);
  // The handlers capture the row index rather than a reference to its state, so each event looks
  // the state up in states_ when it happens.
  const auto changed = [this, index](wxCommandEvent&) { OnRowChanged(index); };
  const auto browse = [this, index](wxCommandEvent&) { OnBrowse(index); };
  // The browse button sits at x 389: a narrowed control at 170 + 214 = 384, plus a 5-pixel gap.
  const auto add_browse_button = [&](int x) {
    auto* button =
        new wxButton(parent, wxID_ANY, "...", wxPoint(x, y), wxSize(-1, -1), wxBU_EXACTFIT);
    button->SetMinSize(wxSize(30, -1));
    button->Bind(wxEVT_BUTTON, browse);
    SetAccessibleName(button, label_text);
    windows.push_back(button);
  };

  wxWindow* control = nullptr;
  switch (row.kind) {
    case ControlKind::kDropDown:
    case ControlKind::kFixedChoice:
    case ControlKind::kLanguage:
    case ControlKind::kBitDepth:
    case ControlKind::kTheme:
    case ControlKind::kFontList: {
      // The font list is 26 pixels narrower so its browse button fits beside it.
      const int width = row.kind == ControlKind::kFontList ? 214 : 240;
      auto* choice = new wxChoice(parent, wxID_ANY, wxPoint(kControlX, y), wxSize(width, -1),
                                  Items(state.items));
      choice->Bind(wxEVT_CHOICE, changed);
      control = choice;
      windows.push_back(control);
      if (row.kind == ControlKind::kFontList) add_browse_button(389);
      break;
    }
    case ControlKind::kFormatBox:
    case ControlKind::kColourList: {
      const bool colours = row.kind == ControlKind::kColourList;
      auto* box = new wxBitmapComboBox(parent, wxID_ANY, wxString(), wxPoint(kControlX, y),
                                       wxSize(colours ? 214 : 240, -1), 0, nullptr, wxCB_READONLY);
      control = box;
      windows.push_back(control);
      box->Bind(wxEVT_COMBOBOX, changed);
      if (colours) add_browse_button(389);
      break;
    }
    case ControlKind::kCheck: {
      auto* check = new wxCheckBox(parent, wxID_ANY, wxString(), wxPoint(kControlX, y));
      check->Bind(wxEVT_CHECKBOX, changed);
      control = check;
      windows.push_back(control);
      break;
    }
    case ControlKind::kNumber:
    case ControlKind::kNumberWithUnit: {
      // The digits-only validator filters what is typed into the number. The unit choice beside it
      // is at least 70 pixels wide, or wider if its items need more.
      auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), wxPoint(kControlX, y),
                                   wxSize(160, -1), 0, wxTextValidator(wxFILTER_DIGITS));
      control = field;
      windows.push_back(control);
      auto* unit =
          new wxChoice(parent, wxID_ANY, wxPoint(340, y), wxSize(-1, -1), Items(state.items));
      unit->SetMinSize(wxSize(70, -1));
      unit->SetSize(std::max(70, unit->GetBestSize().x), -1);
      SetAccessibleName(unit, label_text);
      windows.push_back(unit);
      break;
    }
    case ControlKind::kText:
    case ControlKind::kDateTime:
    case ControlKind::kImageFile: {
      const int width = row.kind == ControlKind::kImageFile ? 214 : 240;
      control =
          new wxTextCtrl(parent, wxID_ANY, wxString(), wxPoint(kControlX, y), wxSize(width, -1));
      windows.push_back(control);
      if (row.kind == ControlKind::kImageFile) add_browse_button(389);
      break;
    }
    case ControlKind::kSlider:
    case ControlKind::kOffsetSlider:
    case ControlKind::kGammaSlider: {
      // The slider and the spin box do not always share a range. The offset slider runs 0 to 200
      // while its spin box runs -100 to 100, and the gamma slider runs 1 to 999 while its spin box
      // runs 0.01 to 9.99.
      int low = row.minimum;
      int high = row.maximum;
      if (row.kind == ControlKind::kOffsetSlider) {
        low = 0;
        high = 200;
      } else if (row.kind == ControlKind::kGammaSlider) {
        low = 1;
        high = 999;
      }
      auto* slider =
          new wxSlider(parent, wxID_ANY, low, low, high, wxPoint(kControlX, y), wxSize(165, -1));
      // A moved slider updates the state through MoveSlider; ShowState then rewrites the spin box
      // to match.
      slider->Bind(wxEVT_SLIDER, [this, index](wxCommandEvent&) { OnSliderMoved(index); });
      control = slider;
      windows.push_back(control);
      wxWindow* spin = nullptr;
      if (row.kind == ControlKind::kGammaSlider) {
        auto* gamma = new wxSpinCtrlDouble(parent, wxID_ANY, wxString(), wxPoint(340, y),
                                           wxDefaultSize, wxSP_ARROW_KEYS, 0.01, 9.99, 1.0, 0.01);
        gamma->SetDigits(2);
        gamma->Bind(wxEVT_SPINCTRLDOUBLE,
                    [this, index](wxSpinDoubleEvent&) { OnSpinChanged(index); });
        spin = gamma;
      } else {
        const int spin_low = row.kind == ControlKind::kOffsetSlider ? -100 : row.minimum;
        const int spin_high = row.kind == ControlKind::kOffsetSlider ? 100 : row.maximum;
        auto* whole = new wxSpinCtrl(parent, wxID_ANY, wxString(), wxPoint(340, y), wxDefaultSize,
                                     wxSP_ARROW_KEYS, spin_low, spin_high, spin_low);
        whole->Bind(wxEVT_SPINCTRL, [this, index](wxSpinEvent&) { OnSpinChanged(index); });
        spin = whole;
      }
      // While the user types, the slider follows at once; the spin box shows the value read
      // back from the text when the typing ends, so a half-typed "2." is not rewritten.
      spin->Bind(wxEVT_TEXT, [this, index](wxCommandEvent&) { OnSpinTyped(index); });
      // Leaving the spin box commits its text. event.Skip() lets the toolkit's own focus handling
      // run as well.
      spin->Bind(wxEVT_KILL_FOCUS, [this, index](wxFocusEvent& event) {
        OnSpinChanged(index);
        event.Skip();
      });
      SetAccessibleName(spin, label_text);
      windows.push_back(spin);
      break;
    }
    case ControlKind::kColourButton: {
      auto* button = new wxBitmapButton(parent, wxID_ANY, Swatch(0, 34, 12), wxPoint(kControlX, y),
                                        wxSize(44, -1));
      button->Bind(wxEVT_BUTTON, browse);
      control = button;
      windows.push_back(control);
      auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), wxPoint(220, y), wxSize(190, -1),
                                   wxTE_READONLY);
      SetAccessibleName(field, label_text);
      windows.push_back(field);
      break;
    }
  }
  // The mouse wheel scrolls the page, even over a drop-down, a spin box or a slider: the toolkit
  // would otherwise change the setting under the pointer while the user only meant to scroll.
  for (wxWindow* w : windows) {
    // These are the control types whose value the toolkit changes on the wheel; text fields, check
    // boxes and buttons keep its default handling.
    if (dynamic_cast<wxChoice*>(w) != nullptr || dynamic_cast<wxBitmapComboBox*>(w) != nullptr ||
        dynamic_cast<wxSpinCtrlBase*>(w) != nullptr || dynamic_cast<wxSlider*>(w) != nullptr) {
      w->Bind(wxEVT_MOUSEWHEEL,
              [page = static_cast<wxScrolledWindow*>(parent->GetParent())](wxMouseEvent& event) {
                // Horizontal wheel motion is consumed here and moves neither the control nor the
                // page.
                if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
                int x = 0;
                int y = 0;
                page->GetViewStart(&x, &y);
                // Three scroll steps of 10 pixels, about a row, for each notch of the wheel.
                const int notches = event.GetWheelRotation() / std::max(1, event.GetWheelDelta());
                page->Scroll(x, std::max(0, y - notches * 3));
              });
    }
  }
  // The label names its control for assistive technology, and the label's row lines up with
  // the control's middle.
  if (auto* text = dynamic_cast<wxStaticText*>(label)) SetLabelFor(text, control);
  // A control 34 pixels tall with a 17-pixel label puts the label at y + 8.
  label->SetSize(kLabelX, y + (control->GetSize().y - label->GetSize().y) / 2, kLabelWidth, -1);
  ShowState(index);
}

// updating_ makes the change handlers return at once while the dialog sets its own controls, so a
// programmatic change is not read back as the user's.
void PreferencesDialog::ShowState(size_t index) {
  const PreferenceRow& row = PreferenceRows()[index];
  const ControlState& state = states_[index];
  const std::vector<wxWindow*>& w = rows_[index].windows;
  updating_ = true;
  switch (row.kind) {
    case ControlKind::kDropDown:
    case ControlKind::kFixedChoice:
    case ControlKind::kLanguage:
    case ControlKind::kBitDepth:
    case ControlKind::kTheme:
    case ControlKind::kFontList: {
      auto* choice = static_cast<wxChoice*>(w[1]);
      // The items are refilled only when their count differs from the state's, for example after a
      // colour has been added to a list.
      if (choice->GetCount() != state.items.size()) choice->Set(Items(state.items));
      choice->SetSelection(state.selection);
      break;
    }
    case ControlKind::kFormatBox:
    case ControlKind::kColourList: {
      auto* box = static_cast<wxBitmapComboBox*>(w[1]);
      if (box->GetCount() != state.items.size()) {
        box->Clear();
        for (size_t i = 0; i < state.items.size(); ++i) {
          // items and values run in parallel. A colour entry shows a 16-pixel swatch of its value;
          // each format entry shows the menu's "New" picture.
          const wxBitmap picture = row.kind == ControlKind::kColourList
                                       ? Swatch(ColourOf(state.values[i]), 16, 16)
                                       : SetBitmap(state_.pictures.menu, "New", 16);
          box->Append(Wx(state.items[i]), picture);
        }
      }
      box->SetSelection(state.selection);
      break;
    }
    case ControlKind::kCheck:
      // Selection 1 means checked; any other value means unchecked.
      static_cast<wxCheckBox*>(w[1])->SetValue(state.selection == 1);
      break;
    case ControlKind::kNumber:
    case ControlKind::kNumberWithUnit:
      static_cast<wxTextCtrl*>(w[1])->ChangeValue(Wx(state.text));
      static_cast<wxChoice*>(w[2])->SetSelection(state.selection);
      break;
    case ControlKind::kText:
    case ControlKind::kDateTime:
    case ControlKind::kImageFile:
      static_cast<wxTextCtrl*>(w[1])->ChangeValue(Wx(state.text));
      break;
    case ControlKind::kSlider:
    case ControlKind::kOffsetSlider:
    case ControlKind::kGammaSlider:
      static_cast<wxSlider*>(w[1])->SetValue(state.position);
      if (row.kind == ControlKind::kGammaSlider) {
        auto* spin = static_cast<wxSpinCtrlDouble*>(w[2]);
        // The gamma position is in hundredths: 250 shows as 2.50.
        spin->SetValue(state.position / 100.0);
      } else {
        static_cast<wxSpinCtrl*>(w[2])->SetValue(Wx(state.text));
      }
      break;
    case ControlKind::kColourButton:
      static_cast<wxBitmapButton*>(w[1])->SetBitmap(Swatch(ColourOf(state.text), 34, 12));
      static_cast<wxTextCtrl*>(w[2])->ChangeValue(Wx(state.text));
      break;
  }
  updating_ = false;
}

// ReadState is the reverse of ShowState. For sliders the state comes from the spin box's text
// through ChangeSpin, so text typed but not yet committed still counts.
void PreferencesDialog::ReadState(size_t index) {
  const PreferenceRow& row = PreferenceRows()[index];
  ControlState& state = states_[index];
  const std::vector<wxWindow*>& w = rows_[index].windows;
  switch (row.kind) {
    case ControlKind::kDropDown:
    case ControlKind::kFixedChoice:
    case ControlKind::kLanguage:
    case ControlKind::kBitDepth:
    case ControlKind::kTheme:
    case ControlKind::kFontList:
      state.selection = static_cast<wxChoice*>(w[1])->GetSelection();
      break;
    case ControlKind::kFormatBox:
    case ControlKind::kColourList:
      state.selection = static_cast<wxBitmapComboBox*>(w[1])->GetSelection();
      break;
    case ControlKind::kCheck:
      state.selection = static_cast<wxCheckBox*>(w[1])->GetValue() ? 1 : 0;
      break;
    case ControlKind::kNumber:
    case ControlKind::kNumberWithUnit:
      state.text = Utf8(static_cast<wxTextCtrl*>(w[1])->GetValue());
      state.selection = static_cast<wxChoice*>(w[2])->GetSelection();
      break;
    case ControlKind::kText:
    case ControlKind::kDateTime:
    case ControlKind::kImageFile:
      state.text = Utf8(static_cast<wxTextCtrl*>(w[1])->GetValue());
      break;
    case ControlKind::kSlider:
    case ControlKind::kOffsetSlider:
    case ControlKind::kGammaSlider:
      // The spin box holds the value; its text may be newer than the position it shows.
      ChangeSpin(row, state, Utf8(static_cast<wxSpinCtrlBase*>(w[2])->GetTextValue()));
      break;
    case ControlKind::kColourButton:
      state.text = Utf8(static_cast<wxTextCtrl*>(w[2])->GetValue());
      break;
  }
}

// Visibility is recomputed for every row, because one row's value can show, hide, enable or
// disable others.
void PreferencesDialog::OnRowChanged(size_t index) {
  if (updating_) return;
  ReadState(index);
  ApplyVisibility();
}

void PreferencesDialog::OnSliderMoved(size_t index) {
  if (updating_) return;
  MoveSlider(PreferenceRows()[index], states_[index],
             static_cast<wxSlider*>(rows_[index].windows[1])->GetValue());
  ShowState(index);
}

// ShowState rewrites the spin text with the value ChangeSpin kept. Per the test, "150" typed for
// JPEG quality leaves the slider at 100.
void PreferencesDialog::OnSpinChanged(size_t index) {
  if (updating_) return;
  const PreferenceRow& row = PreferenceRows()[index];
  auto* spin = static_cast<wxSpinCtrlBase*>(rows_[index].windows[2]);
  ChangeSpin(row, states_[index], Utf8(spin->GetTextValue()));
  ShowState(index);
}

// Only the slider is moved, so the half-typed text stays as it is. updating_ keeps the slider's
// own event from calling OnSliderMoved, which would rewrite the spin box.
void PreferencesDialog::OnSpinTyped(size_t index) {
  if (updating_) return;
  const PreferenceRow& row = PreferenceRows()[index];
  auto* spin = static_cast<wxSpinCtrlBase*>(rows_[index].windows[2]);
  ChangeSpin(row, states_[index], Utf8(spin->GetTextValue()));
  updating_ = true;
  static_cast<wxSlider*>(rows_[index].windows[1])->SetValue(states_[index].position);
  updating_ = false;
}

// The row is read first so that each chooser starts from what the controls show now.
void PreferencesDialog::OnBrowse(size_t index) {
  const PreferenceRow& row = PreferenceRows()[index];
  ReadState(index);
  ControlState& state = states_[index];
  switch (row.kind) {
    case ControlKind::kColourButton: {
      const uint32_t current = ColourOf(state.text);
      const std::optional<uint32_t> chosen = state_.dialogs.ChooseColour(this, current);
      // If the chooser is cancelled or returns the same colour, the text is kept. A new colour
      // becomes six uppercase hex digits, so 0x1A2B3D becomes "1A2B3D"; bits above 24 are dropped.
      if (chosen && *chosen != current) {
        char digits[7];
        std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(*chosen & 0xFFFFFF));
        state.text = digits;
      }
      break;
    }
    case ControlKind::kColourList: {
      // With no selection (-1), the chooser starts from black.
      const uint32_t current = state.selection >= 0 ? ColourOf(state.values[state.selection]) : 0;
      if (const std::optional<uint32_t> chosen = state_.dialogs.ChooseColour(this, current)) {
        char digits[7];
        std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(*chosen & 0xFFFFFF));
        // AddListColour is given the live settings. The test expects the added colour to remain in
        // the settings even if the dialog is then cancelled.
        AddListColour(row, state, digits, state_.settings, state_.language);
      }
      break;
    }
    case ControlKind::kFontList: {
      // The font chooser starts from the font, size and style the dialog shows now.
      for (size_t i = 0; i < states_.size(); ++i) ReadState(i);
      FontChoice current;
      if (state.selection >= 0) current.name = state.values[state.selection];
      const PreferenceRow* size_row = FindPreferenceRow(kSetting<&Settings::font_size>);
      const PreferenceRow* style_row = FindPreferenceRow(kSetting<&Settings::font_style>);
      const auto rows = PreferenceRows();
      // A row's index is its pointer's distance from the start of PreferenceRows().
      const size_t size_index = static_cast<size_t>(size_row - rows.data());
      const size_t style_index = static_cast<size_t>(style_row - rows.data());
      // atoi gives 0 for text that does not start with a number.
      current.size = std::atoi(states_[size_index].text.c_str());
      // The style selection is 0 for plain, 1 for bold, 2 for italic and 3 for bold italic.
      const int32_t style = states_[style_index].selection;
      current.bold = style == 1 || style == 3;
      current.italic = style == 2 || style == 3;
      if (const std::optional<FontChoice> chosen = state_.dialogs.ChooseFont(this, current)) {
        // ChooseFont changes several states. The size and style rows are redrawn here, and this
        // row is redrawn at the end.
        ChooseFont(states_, *chosen, state_.settings);
        ShowState(size_index);
        ShowState(style_index);
      }
      break;
    }
    case ControlKind::kImageFile: {
      std::string filter;
      // The entries join into "description|patterns", with another "|" between entries.
      for (const FileFilter& entry : WatermarkImageFilter(state_.language)) {
        if (!filter.empty()) filter += "|";
        filter += entry.description + "|" + entry.patterns;
      }
      if (const std::optional<std::string> file = state_.dialogs.ChooseFile(
              this, state_.Text("Dialog", "Select Watermark Image"), filter, state.text)) {
        state.text = *file;
      }
      break;
    }
    default:
      break;
  }
  ShowState(index);
}

// RowVisibilities gives one entry per state, in row order. Every window of a row, its label
// included, shares that entry.
void PreferencesDialog::ApplyVisibility() {
  const std::vector<RowVisibility> visibility = RowVisibilities(states_);
  for (size_t i = 0; i < rows_.size(); ++i) {
    for (wxWindow* w : rows_[i].windows) {
      w->Show(visibility[i].shown);
      w->Enable(visibility[i].enabled);
    }
  }
}

// Also called from outside the dialog, so it keeps the list's selection and the header in step
// with the page shown.
void PreferencesDialog::ShowSection(int section) {
  if (section < 0 || section >= kPreferencesSectionCount) return;
  section_ = section;
  for (int i = 0; i < kPreferencesSectionCount; ++i) pages_[i]->Show(i == section);
  sections_->SetSelection(section);
  header_label_->SetLabel(
      Wx(state_.Text("Preferences", SectionKey(static_cast<PreferencesSection>(section)))));
}

std::string PreferencesDialog::HeaderText() const { return Utf8(header_label_->GetLabel()); }

// All controls are read first, so the result includes text that was typed but not yet committed.
const std::vector<ControlState>& PreferencesDialog::states() {
  for (size_t i = 0; i < states_.size(); ++i) ReadState(i);
  return states_;
}

// The settings are stored before they are saved and before the main window is refreshed from them.
void PreferencesDialog::PressOk() {
  StorePreferences(states(), state_.settings, state_.job, context_);
  SaveConfiguration(state_.settings);
  window_.RefreshMainWindow();
  EndModal(wxID_OK);
}

// If the question is declined, the dialog stays open and nothing changes.
void PreferencesDialog::PressDefaults() {
  if (!state_.dialogs.AskQuestion(this, state_.Text("Msg", "Reset to Defaults"),
                                  state_.Text("Msg", "Ask reset to defaults"))) {
    return;
  }
  ResetPreferences(states(), state_.settings, state_.job);
  SaveConfiguration(state_.settings);
  window_.RefreshMainWindow();
  EndModal(wxID_OK);
}

// When the modal loop ends, the main window is raised and focus returns to its file list.
void RunPreferencesDialog(MainWindow& window) {
  PreferencesDialog dialog(window);
  dialog.ShowModal();
  window.Raise();
  window.file_list()->SetFocus();
}

}  // namespace quill
