// The main window: the file list, the output folder and format boxes, the Convert button, the
// menu bar and the status bar; the list commands, drops and the exit that stores the window.
#pragma once

#include <wx/frame.h>

#include <mutex>
#include <string>
#include <vector>

#include "desktop/commands.h"
#include "inputs/import_observer.h"
#include "ui/desktop_state.h"

class wxBitmapComboBox;
class wxCommandEvent;
class wxButton;
class wxDataViewCtrl;
class wxPanel;
class wxStaticText;
class wxToolBar;

namespace quill {

class FileListModel;

// The window id that menu items, toolbar buttons and shortcuts of the command carry.
int CommandId(Command command);

class MainWindow : public wxFrame, private ImportObserver {
 public:
  // Builds the window hidden, with every control; Start() fills and shows it.
  explicit MainWindow(DesktopState& state);
  ~MainWindow() override;

  // The rest of the start: the window state, the boxes, a new job, then shown and laid out.
  void Start();

  // The commands, as the menus, the shortcuts and the buttons raise them.
  void RunCommand(Command command);
  void NewJob();
  void OpenUserManual();
  void CopySelection();
  void DeleteSelection();
  void SelectAllRows();
  void ChooseOutputFolder();
  void OpenInputChooser();
  void ChooseInputFiles();
  void ChooseInputFolder();
  void StartConversion();
  // The list file commands: import a list into the window, export the rows into one.
  void ImportListFile();
  void ExportListFile();
  // After the preferences changed the settings: reloads the theme's pictures and rebuilds what
  // shows them as the job's theme reload request says, and brings the boxes in line.
  void RefreshMainWindow();
  // Files and folders dropped on the window, in the order given.
  void DropPaths(const std::vector<std::string>& paths);
  // Imports the job's input base folder under the import progress dialog.
  void ImportFolderWithProgress();

  // The rows added by inputs since the last call, shown now (see OnItemAdded).
  void ShowAddedRows();
  void SetStatusLine(const std::string& text);

  // What the window shows, for its dialogs and for tests.
  const std::vector<std::string>& Rows() const;
  std::vector<size_t> SelectedRows() const;
  void SelectRows(const std::vector<size_t>& rows);
  std::string StatusLine() const;
  std::vector<std::string> OutputFolderItems() const;
  std::string OutputFolderText() const;
  void SetOutputFolderText(const std::string& text);
  // Refills the output folder box from the history, with the job's output folder selected.
  void FillOutputFolderBox();
  // The extension of the format chosen in the output format box; empty when none is.
  std::string OutputFormatExtension() const;
  wxDataViewCtrl* file_list() const { return list_; }
  wxWindow* convert_button() const;
  wxWindow* panel() const;
  // The one-button toolbars beside the output folder and output format boxes.
  wxToolBar* folder_button() const { return folder_button_; }
  wxToolBar* format_button() const { return format_button_; }
  // The controls from top to bottom as the keyboard reaches them (for tests).
  std::vector<wxWindow*> Controls() const;
  bool list_has_focus() const;
  DesktopState& state() { return state_; }

 private:
  // Each of these frees what it built before and builds it again with the current pictures.
  void BuildMenuBar();
  void BuildToolbar();
  void BuildSmallButtons();
  void BuildControls();
  // Gives the Convert button and the items of the two boxes their pictures.
  void ShowButtonAndBoxPictures();
  // The smallest inner size, less the bars that the toolkit keeps outside the client area.
  void ApplyMinimumSize();
  void OnCommandEvent(wxCommandEvent& event);
  void LayoutControls();
  void FillOutputFormatBox();
  void StoreGeometry();
  // The size the settings keep: the inner size with the bars that stand inside the window.
  wxSize InnerSize() const;

  void OnItemAdded(const InputItem& item) override;
  // The filter and the suggested file of the list file dialogs.
  std::string ListFileFilter() const;
  std::string DefaultListFile() const;

  DesktopState& state_;
  wxPanel* panel_ = nullptr;
  wxDataViewCtrl* list_ = nullptr;
  FileListModel* model_ = nullptr;  // owned by the list through its reference count
  wxStaticText* folder_label_ = nullptr;
  wxBitmapComboBox* folder_box_ = nullptr;
  wxToolBar* folder_button_ = nullptr;
  wxStaticText* format_label_ = nullptr;
  wxBitmapComboBox* format_box_ = nullptr;
  wxToolBar* format_button_ = nullptr;
  wxButton* convert_button_ = nullptr;

  struct Shortcut {
    int flags;  // the toolkit's modifier flags
    int key_code;
    Command command;
  };
  std::vector<Shortcut> shortcuts_;

  // True while an import or a conversion runs under its dialog and reads the input list.
  bool busy_ = false;
  // Paths of items added by any thread, waiting to become rows on the window's thread.
  std::mutex added_mutex_;
  std::vector<std::string> added_;
};

}  // namespace quill
