// The preferences dialog driven through its real controls: filled from the settings, changed,
// confirmed or cancelled, with the system's choosers and questions answered by the test.
#include "ui/preferences_dialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "settings/config_file.h"
#include "ui/accessibility.h"
#include "ui/main_window_fixture.h"

namespace quill {
namespace {

// A setting's row index, from the distance of its row into PreferenceRows().
size_t RowOf(const SettingMember& setting) {
  const PreferenceRow* row = FindPreferenceRow(setting);
  return static_cast<size_t>(row - PreferenceRows().data());
}

class PreferencesTest : public MainWindowTest {
 protected:
  // Opens the dialog by `command` and runs `act` on it once; `act` closes it.
  void WithDialog(Command command, const std::function<void(PreferencesDialog&)>& act) {
    // press_ok is false so that act, not the watcher, decides how the dialog closes. on_tick is
    // called repeatedly, and done makes act run only on the first tick that sees a
    // PreferencesDialog.
    DialogWatcher watcher;
    watcher.press_ok = false;
    bool done = false;
    opened_ = false;
    watcher.on_tick = [&](wxDialog* dialog) {
      auto* preferences = dynamic_cast<PreferencesDialog*>(dialog);
      if (done || preferences == nullptr) return;
      done = true;
      opened_ = true;
      act(*preferences);
    };
    window_->RunCommand(command);
    // opened_ stays false if the command never showed a PreferencesDialog.
    ASSERT_TRUE(opened_);
  }

  // Types `text` into a spin box or a field as a person would: the toolkit's own entry changes.
  static void Type(wxWindow* control, const std::string& text) {
    // The GTK entry's text is set directly, so the toolkit sends its own text events as it would
    // for typing. A control that is not an entry is left unchanged.
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    if (GTK_IS_ENTRY(widget)) gtk_entry_set_text(GTK_ENTRY(widget), text.c_str());
  }

  static void Cancel(PreferencesDialog& dialog) { dialog.EndModal(wxID_CANCEL); }

  bool opened_ = false;
};

TEST_F(PreferencesTest, OkStoresWhatTheDialogWasFilledWithForEverySetting) {
  // Every setting away from its default, to a value its control can show.
  Settings& settings = state_->settings;
  ASSERT_GE(state_->themes.size(), 2u);
  // The theme becomes whichever of the first and last themes is not the current one.
  settings.ui_theme = state_->themes.back().name == settings.ui_theme ? state_->themes.front().name
                                                                      : state_->themes.back().name;
  for (const PreferenceRow& row : PreferenceRows()) {
    if (!row.setting) continue;
    const SettingInfo* info = FindSetting(*row.setting);
    ASSERT_NE(info, nullptr) << row.label_key;
    switch (row.kind) {
      case ControlKind::kDropDown:
        // A drop-down gets its last choice.
        SetNumber(settings, *info, static_cast<int64_t>(row.choices.size()) - 1);
        break;
      case ControlKind::kCheck:
        SetNumber(settings, *info, GetNumber(settings, *info) == 0 ? 1 : 0);
        break;
      case ControlKind::kNumber:
      case ControlKind::kNumberWithUnit:
        SetNumber(settings, *info, 7);
        break;
      case ControlKind::kSlider:
        SetNumber(settings, *info, (row.minimum + row.maximum) / 2);
        break;
      case ControlKind::kOffsetSlider:
        SetNumber(settings, *info, -35);
        break;
      case ControlKind::kGammaSlider:
        SetDecimal(settings, *info, 2.25);
        break;
      case ControlKind::kText:
        SetText(settings, *info, "%filename%-x.%ext%");
        break;
      case ControlKind::kImageFile:
        SetText(settings, *info, "/pictures/mark.png");
        break;
      case ControlKind::kColourButton:
        SetText(settings, *info, "1A2B3D");
        break;
      default:
        break;
    }
  }
  // These fields are set outside the row loop so that their controls can show them. font_color
  // must be one of font_colors for the colour list to select it.
  settings.jpg_bpp = 8;
  settings.font_colors = "000000,1A2B3D";
  settings.font_color = "1A2B3D";
  const Settings before = settings;
  // OK is pressed without touching any control, so every row's value must survive the round trip
  // through the dialog.
  WithDialog(Command::kPreferences, [](PreferencesDialog& dialog) { dialog.PressOk(); });
  for (const PreferenceRow& row : PreferenceRows()) {
    if (!row.setting) continue;
    const SettingInfo& info = *FindSetting(*row.setting);
    EXPECT_EQ(ValueText(settings, info), ValueText(before, info)) << info.key;
  }
  // OK saved the configuration at once.
  Settings saved;
  saved.configuration_path = settings.configuration_path;
  // A fresh Settings read from the same configuration file proves that OK wrote it.
  LoadConfiguration(saved);
  EXPECT_EQ(saved.text, before.text);
  EXPECT_EQ(saved.jpg_quality, before.jpg_quality);
}

TEST_F(PreferencesTest, SpinBoxesClampWhatIsTypedAndTheSliderFollows) {
  const size_t quality = RowOf(kSetting<&Settings::jpg_quality>);
  const size_t gamma = RowOf(kSetting<&Settings::image_gamma>);
  const struct {
    size_t row;
    std::string typed;
    int slider;
  } cases[] = {{quality, "150", 100}, {quality, "0", 1}, {gamma, "2.5", 250}};
  for (const auto& c : cases) {
    WithDialog(Command::kPreferences, [&](PreferencesDialog& dialog) {
      const std::vector<wxWindow*>& row = dialog.RowWindows(c.row);
      Type(row[2], c.typed);
      EXPECT_EQ(static_cast<wxSlider*>(row[1])->GetValue(), c.slider) << c.typed;
      dialog.PressOk();
    });
  }
  // Each case confirms with OK, so the settings hold the last value typed for each row. Changing
  // the gamma also leaves colour correction on.
  EXPECT_EQ(state_->settings.jpg_quality, 1);
  EXPECT_FLOAT_EQ(state_->settings.image_gamma, 2.5f);
  EXPECT_EQ(state_->settings.do_image_color_correction, 1);
}

TEST_F(PreferencesTest, TheOutputFormatButtonOpensTheOutputSectionOnce) {
  std::vector<std::string> headers;
  WithDialog(Command::kOutFormat, [&](PreferencesDialog& dialog) {
    headers.push_back(dialog.HeaderText());
    Cancel(dialog);
  });
  WithDialog(Command::kPreferences, [&](PreferencesDialog& dialog) {
    headers.push_back(dialog.HeaderText());
    Cancel(dialog);
  });
  // The output-format command opens the Output section once; the next opening starts at General.
  EXPECT_EQ(headers, (std::vector<std::string>{"Output", "General"}));
}

TEST_F(PreferencesTest, CancelKeepsOnlyTheColourAddedToTheList) {
  const std::string colour_before = state_->settings.font_color;
  dialogs_.colour = 0x123456;
  WithDialog(Command::kPreferences, [&](PreferencesDialog& dialog) {
    const std::vector<wxWindow*>& row = dialog.RowWindows(RowOf(kSetting<&Settings::font_color>));
    // The browse button is the last window of the font colour row.
    auto* more = static_cast<wxButton*>(row.back());
    wxCommandEvent press(wxEVT_BUTTON, more->GetId());
    press.SetEventObject(more);
    more->ProcessWindowEvent(press);
    Type(dialog.RowControl(RowOf(kSetting<&Settings::text>)), "not stored");
    Cancel(dialog);
  });
  // The colour added to the list is kept, while the selection and the typed text are lost with
  // Cancel.
  EXPECT_NE(state_->settings.font_colors.find("123456"), std::string::npos);
  EXPECT_EQ(state_->settings.font_color, colour_before);
  EXPECT_NE(state_->settings.text, "not stored");
}

TEST_F(PreferencesTest, ATypedLineBreakIsRemovedFromTheText) {
  WithDialog(Command::kPreferences, [&](PreferencesDialog& dialog) {
    static_cast<wxTextCtrl*>(dialog.RowControl(RowOf(kSetting<&Settings::text>)))
        ->ChangeValue(" two\nlines ");
    dialog.PressOk();
  });
  // The line break and the surrounding spaces are removed when the text is stored.
  EXPECT_EQ(state_->settings.text, "twolines");
}

// The names are set before the dialog runs; a name that is gone afterwards shows that object was
// rebuilt.
TEST_F(PreferencesTest, TheIconSizeAloneRebuildsOnlyTheToolbar) {
  window_->GetMenuBar()->SetName("before");
  window_->GetToolBar()->SetName("before");
  state_->settings.ui_size = 2;
  WithDialog(Command::kPreferences, [&](PreferencesDialog& dialog) {
    auto* size = static_cast<wxChoice*>(dialog.RowControl(RowOf(kSetting<&Settings::ui_size>)));
    size->SetSelection(4);
    dialog.PressOk();
  });
  EXPECT_EQ(state_->settings.ui_size, 4);
  EXPECT_EQ(window_->GetMenuBar()->GetName(), "before");
  EXPECT_NE(window_->GetToolBar()->GetName(), "before");
  // Icon size 4 gives toolbar bitmaps 64 pixels tall.
  EXPECT_EQ(window_->GetToolBar()->GetToolBitmapSize().y, 64);
}

// Declining leaves the dialog modal and the quality at 42, and the test cancels it. Accepting ends
// the dialog and restores the default of 95.
TEST_F(PreferencesTest, DefaultsAsksFirstAndResetsOnlyOnYes) {
  state_->settings.jpg_quality = 42;
  for (const bool yes : {false, true}) {
    dialogs_.answer_yes = yes;
    dialogs_.questions.clear();
    bool open_after = false;
    WithDialog(Command::kPreferences, [&](PreferencesDialog& dialog) {
      dialog.PressDefaults();
      open_after = dialog.IsModal() && !yes;
      if (!yes) Cancel(dialog);
    });
    EXPECT_EQ(dialogs_.questions,
              std::vector<std::string>{
                  "Are you sure you want to reset all your settings to the default values?"});
    EXPECT_EQ(state_->settings.jpg_quality, yes ? 95 : 42);
    EXPECT_EQ(open_after, !yes);
  }
}

// Every window after the label must carry the label's text as its accessible name.
TEST_F(PreferencesTest, EveryControlIsNamedByItsLabel) {
  WithDialog(Command::kPreferences, [&](PreferencesDialog& dialog) {
    for (size_t i = 0; i < PreferenceRows().size(); ++i) {
      const std::vector<wxWindow*>& row = dialog.RowWindows(i);
      const std::string label = Utf8(static_cast<wxStaticText*>(row[0])->GetLabel());
      for (size_t k = 1; k < row.size(); ++k) {
        EXPECT_EQ(AccessibleName(row[k]), label) << PreferenceRows()[i].label_key << " " << k;
      }
    }
    Cancel(dialog);
  });
}

// Labels must fit their width, windows must stay within the page's virtual size, and each row must
// start below the previous row of its section and sub-page.
TEST_F(PreferencesTest, RowsNeitherOverlapNorClipAndLongPagesScroll) {
  WithDialog(Command::kPreferences, [&](PreferencesDialog& dialog) {
    const auto rows = PreferenceRows();
    std::map<std::pair<PreferencesSection, std::string_view>, int> bottoms;
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(std::string(rows[i].label_key));
      const std::vector<wxWindow*>& row = dialog.RowWindows(i);
      auto* label = static_cast<wxStaticText*>(row[0]);
      EXPECT_LE(label->GetBestSize().x, label->GetSize().x);
      int top = INT_MAX;
      int bottom = 0;
      for (wxWindow* w : row) {
        const wxRect r = w->GetRect();
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.GetBottom());
        EXPECT_LE(r.GetRight(), w->GetParent()->GetVirtualSize().x) << "beyond the page";
      }
      // A sub-page's rows come after the section's own rows; each starts below the last.
      const auto own = bottoms.find({rows[i].section, ""});
      int& last = bottoms[{rows[i].section, rows[i].page}];
      // A sub-page's first row is compared with the bottom of the section's own rows.
      if (last == 0 && own != bottoms.end()) last = own->second;
      EXPECT_GT(top, last);
      last = bottom;
      EXPECT_LE(bottom, row[0]->GetParent()->GetVirtualSize().y);
    }
    Cancel(dialog);
  });
}

TEST_F(PreferencesTest, EscapeCancelsAndEnterConfirms) {
  // A real key press is simulated on each pass. After 400 ticks the dialog is ended with
  // wxID_ABORT, which the first expectation below then reports as failed.
  for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
    DialogWatcher watcher;
    watcher.press_ok = false;
    int ticks = 0;
    watcher.on_tick = [&](wxDialog* dialog) {
      auto* preferences = dynamic_cast<PreferencesDialog*>(dialog);
      if (preferences == nullptr || !preferences->IsModal()) return;
      if (ticks++ == 0) {
        preferences->ShowSection(static_cast<int>(PreferencesSection::kAdvanced));
        auto* mask = static_cast<wxTextCtrl*>(
            preferences->RowControl(RowOf(kSetting<&Settings::filename_mask>)));
        mask->ChangeValue(key == WXK_RETURN ? "confirmed" : "cancelled");
        preferences->Raise();
        mask->SetFocus();
        wxUIActionSimulator().Char(key);
      } else if (ticks > 400) {
        preferences->EndModal(wxID_ABORT);  // the key did not close it
      }
    };
    window_->RunCommand(Command::kPreferences);
    EXPECT_LE(ticks, 400) << key;
    // Only Enter stores the filename mask; Escape must leave "cancelled" unstored.
    EXPECT_EQ(state_->settings.filename_mask == "confirmed", key == WXK_RETURN) << key;
    EXPECT_NE(state_->settings.filename_mask, "cancelled");
  }
}

}  // namespace
}  // namespace quill
