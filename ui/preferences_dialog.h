// The preferences dialog: nine sections of rows, one row per setting, built, filled and stored
// from the rows of the dialog's table.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "desktop/preferences_form.h"

class wxListBox;
class wxPanel;
class wxScrolledWindow;
class wxStaticText;

namespace quill {

class MainWindow;
struct DesktopState;

class PreferencesDialog : public wxDialog {
 public:
  explicit PreferencesDialog(MainWindow& window);

  // The section shown, 0 to 8.
  int section() const { return section_; }
  void ShowSection(int section);
  // The state of every row's control as the dialog shows it now.
  const std::vector<ControlState>& states();
  // The controls of one row (label first), for tests and assistive technology.
  const std::vector<wxWindow*>& RowWindows(size_t row) const { return rows_[row].windows; }
  wxWindow* RowControl(size_t row) const { return rows_[row].windows.at(1); }
  std::string HeaderText() const;

  // The dialog's three buttons.
  void PressOk();
  void PressDefaults();

 private:
  struct RowWindows_ {
    std::vector<wxWindow*> windows;  // the label, the control, then the control's companions
  };

  void BuildRows();
  void BuildRow(size_t index, wxWindow* parent, int y);
  // Copies a row's state into its controls, or its controls into its state.
  void ShowState(size_t index);
  void ReadState(size_t index);
  // A control of the row changed: the row's rules, then what other rows depend on it.
  void OnRowChanged(size_t index);
  void ApplyVisibility();
  void OnSliderMoved(size_t index);
  void OnSpinChanged(size_t index);
  void OnSpinTyped(size_t index);
  void OnBrowse(size_t index);

  MainWindow& window_;
  DesktopState& state_;
  PreferencesContext context_;
  std::vector<ControlState> states_;
  std::vector<RowWindows_> rows_;
  wxListBox* sections_ = nullptr;
  wxPanel* header_ = nullptr;
  wxStaticText* header_label_ = nullptr;
  std::vector<wxScrolledWindow*> pages_;
  std::vector<wxPanel*> contents_;  // the rows of each page
  int section_ = 0;
  bool updating_ = false;  // true while the dialog writes its own controls
};

// Opens the dialog at the job's start section (then set back to the first) and runs it until it
// closes; OK and Defaults store, save the configuration and refresh the main window.
void RunPreferencesDialog(MainWindow& window);

}  // namespace quill
