// The main window and the commands that act on its list.
#include "ui/main_window.h"

#include <gtk/gtk.h>
#include <wx/accel.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataview.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>

#include "desktop/input_filter.h"
#include "desktop/list_rules.h"
#include "desktop/main_layout.h"
#include "desktop/output_history.h"
#include "desktop/user_manual.h"
#include "desktop/window_geometry.h"
#include "i18n/language_table.h"
#include "inputs/add_input_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/ascii.h"
#include "settings/config_file.h"
#include "settings/product.h"
#include "ui/accessibility.h"
#include "ui/conversion_dialog.h"
#include "ui/file_list_model.h"
#include "ui/import_dialog.h"
#include "ui/input_chooser.h"
#include "ui/picture_bitmap.h"
#include "ui/preferences_dialog.h"
#include "ui/small_dialogs.h"
#include "ui/update_check.h"
#include "ui/wx_text.h"

namespace quill {
namespace {

// Window ids of the commands: their numbers above the toolkit's own ids.
constexpr int kCommandIdBase = wxID_HIGHEST + 100;

// Files and folders dropped from a file manager arrive as a list of paths (the toolkit decodes
// the file:// addresses).
class PathDropTarget : public wxFileDropTarget {
 public:
  explicit PathDropTarget(MainWindow* window) : window_(window) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    std::vector<std::string> paths;
    for (const wxString& name : names) paths.push_back(Utf8(name));
    // The drop handling may show dialogs; it runs once the toolkit has finished the drop.
    window_->CallAfter([window = window_, paths] { window->DropPaths(paths); });
    return true;
  }

 private:
  MainWindow* window_;
};

// A menu item of `row`'s command with its picture and its shortcut after a tab.
wxMenuItem* CommandItem(wxMenu* menu, const DesktopState& state, const CommandRow& row) {
  std::string label = state.Text("Menu", row.menu_key);
  if (!row.shortcut.empty()) label += "\t" + std::string(row.shortcut);
  auto* item = new wxMenuItem(menu, CommandId(row.command), Wx(label));
  const wxBitmap picture = SetBitmap(state.pictures.menu, row.name);
  if (picture.IsOk()) item->SetBitmap(picture);
  return item;
}

void FillMenu(wxMenu* menu, const DesktopState& state, std::span<const MenuEntry> entries) {
  for (const MenuEntry& entry : entries) {
    if (entry.command) {
      menu->Append(CommandItem(menu, state, CommandInfo(*entry.command)));
    } else {
      menu->AppendSeparator();
    }
  }
}

// A double click on the list's empty area below its rows opens the input chooser as a double
// click on a row does; the toolkit reports only the rows' activations.
gboolean OnListEvent(GtkWidget* tree, GdkEvent* any, gpointer data) {
  if (any->type != GDK_2BUTTON_PRESS) return FALSE;
  const GdkEventButton* event = &any->button;
  GtkTreeView* view = GTK_TREE_VIEW(tree);
  if (event->button == 1 && event->window == gtk_tree_view_get_bin_window(view) &&
      !gtk_tree_view_get_path_at_pos(view, static_cast<int>(event->x), static_cast<int>(event->y),
                                     nullptr, nullptr, nullptr, nullptr)) {
    auto* window = static_cast<MainWindow*>(data);
    window->CallAfter([window] { window->OpenInputChooser(); });
  }
  return FALSE;
}

// Marks the window busy for the life of the object.
class BusyWhile {
 public:
  explicit BusyWhile(bool& busy) : busy_(busy), was_(busy) { busy_ = true; }
  ~BusyWhile() { busy_ = was_; }

 private:
  bool& busy_;
  bool was_;
};

}  // namespace

int CommandId(Command command) { return kCommandIdBase + static_cast<int>(command); }

MainWindow::MainWindow(DesktopState& state)
    : wxFrame(nullptr, wxID_ANY, Wx(ProgramTitle())), state_(state) {
  SetDropTarget(new PathDropTarget(this));
  SetIcons(ProgramIcons());
  BuildMenuBar();
  BuildToolbar();
  CreateStatusBar(1);
  state_.settings.status_bar_height = GetStatusBar()->GetSize().y;
  BuildControls();
  BuildSmallButtons();
  ShowButtonAndBoxPictures();
  // Menu items, toolbar buttons (also those of the panel's small toolbars) and shortcuts all
  // arrive here as command events with their command's number.
  Bind(wxEVT_MENU, &MainWindow::OnCommandEvent, this);
  Bind(wxEVT_BUTTON, &MainWindow::OnCommandEvent, this);
  // The shortcuts reach the window before the control with the focus sees the key: the list
  // would otherwise take Ctrl+N (its own "next row") and Ctrl+A for itself.
  for (const CommandRow& row : CommandTable()) {
    wxAcceleratorEntry key;
    if (!row.shortcut.empty() && key.FromString(Wx("\t" + std::string(row.shortcut)))) {
      shortcuts_.push_back({key.GetFlags(), key.GetKeyCode(), row.command});
    }
  }
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    int flags = 0;
    if (event.ControlDown()) flags |= wxACCEL_CTRL;
    if (event.AltDown()) flags |= wxACCEL_ALT;
    if (event.ShiftDown()) flags |= wxACCEL_SHIFT;
    for (const Shortcut& shortcut : shortcuts_) {
      if (shortcut.flags == flags && shortcut.key_code == event.GetKeyCode()) {
        RunCommand(shortcut.command);
        return;
      }
    }
    event.Skip();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    LayoutControls();
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    StoreGeometry();
    if (state_.settings.out_folders_history == 0) state_.settings.recent_out_folders.clear();
    SaveConfiguration(state_.settings);
    Destroy();
  });
  state_.inputs.SetObserver(this);
}

MainWindow::~MainWindow() { state_.inputs.SetObserver(nullptr); }

void MainWindow::OnCommandEvent(wxCommandEvent& event) {
  if (const auto command = CommandOfNumber(event.GetId() - kCommandIdBase)) {
    RunCommand(*command);
  } else {
    event.Skip();
  }
}

void MainWindow::BuildMenuBar() {
  auto* bar = new wxMenuBar();
  for (const MenuDefinition& definition : MenuBarDefinition()) {
    auto* menu = new wxMenu();
    FillMenu(menu, state_, definition.entries);
    bar->Append(menu, Wx(state_.Text("Menu", definition.title_key)));
  }
  wxMenuBar* old = GetMenuBar();
  SetMenuBar(bar);
  delete old;
  state_.settings.menu_bar_height = bar->GetBestSize().y;
}

void MainWindow::BuildToolbar() {
  if (wxToolBar* old = GetToolBar()) {
    SetToolBar(nullptr);
    old->Destroy();
  }
  const int side = ToolbarPixelSize(state_.settings.ui_size);
  wxToolBar* toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  if (toolbar == nullptr) return;
  toolbar->SetToolBitmapSize(wxSize(side, side));
  for (const MenuEntry& entry : MainToolbarDefinition()) {
    if (!entry.command) {
      toolbar->AddSeparator();
      continue;
    }
    const CommandRow& row = CommandInfo(*entry.command);
    const wxString tip = Wx(state_.Text("Menu", row.menu_key));
    toolbar->AddTool(CommandId(row.command), tip,
                     SetBitmap(state_.pictures.toolbar, row.name, side), tip);
  }
  toolbar->Realize();
  NameToolbarButtons(toolbar);
  // The toolkit gives the toolbar its size later; the height it asks for is known now.
  state_.settings.toolbar_height = toolbar->GetBestSize().y;
}

void MainWindow::BuildSmallButtons() {
  const struct {
    wxToolBar** toolbar;
    Command command;
    std::string_view tip_key;
    wxWindow* after;
  } buttons[] = {{&folder_button_, Command::kOutFolder, "Select Output Folder", folder_box_},
                 {&format_button_, Command::kOutFormat, "Output Format Options", format_box_}};
  for (const auto& b : buttons) {
    wxPoint position(396, b.command == Command::kOutFolder ? 129 : 169);
    if (*b.toolbar != nullptr) {
      position = (*b.toolbar)->GetPosition();
      (*b.toolbar)->Destroy();
    }
    const wxString tip = Wx(state_.Text("Menu", b.tip_key));
    auto* toolbar = new wxToolBar(panel_, wxID_ANY, position, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN);
    toolbar->SetToolBitmapSize(wxSize(16, 16));
    toolbar->AddTool(CommandId(b.command), tip,
                     SetBitmap(state_.pictures.menu, CommandInfo(b.command).name, 16), tip);
    toolbar->Realize();
    NameToolbarButtons(toolbar);
    toolbar->MoveAfterInTabOrder(b.after);
    *b.toolbar = toolbar;
  }
}

void MainWindow::ShowButtonAndBoxPictures() {
  convert_button_->SetBitmap(SetBitmap(state_.pictures.large, "Convert"));
  const wxBitmap folder = SetBitmap(state_.pictures.menu, "FavFolder", 16);
  for (unsigned i = 0; i < folder_box_->GetCount(); ++i) folder_box_->SetItemBitmap(i, folder);
  const wxBitmap format = SetBitmap(state_.pictures.menu, "New", 16);
  for (unsigned i = 0; i < format_box_->GetCount(); ++i) format_box_->SetItemBitmap(i, format);
}

void MainWindow::ApplyMinimumSize() {
  SetMinClientSize(wxSize(kMinimumInnerWidth, kMinimumInnerHeight - state_.settings.toolbar_height -
                                                  state_.settings.status_bar_height));
}

void MainWindow::RefreshMainWindow() {
  JobState& job = state_.job;
  if (job.theme_reload_request == 2) {
    LoadTheme(state_.theme_folder, state_.themes, state_.settings, {.toolbar = true},
              state_.pictures);
    BuildToolbar();
  } else if (job.theme_reload_request == 1) {
    LoadTheme(state_.theme_folder, state_.themes, state_.settings,
              {.large = true, .menu = true, .toolbar = true}, state_.pictures);
    BuildMenuBar();
    BuildToolbar();
    BuildSmallButtons();
    ShowButtonAndBoxPictures();
  }
  if (job.theme_reload_request != 0) {
    job.theme_reload_request = 0;
    ApplyMinimumSize();
    PostSizeEvent();
  }
  const auto& formats = EnabledOutputFormats();
  for (unsigned item = 0; item < format_box_->GetCount(); ++item) {
    const auto index = reinterpret_cast<uintptr_t>(format_box_->GetClientData(item));
    if (index < formats.size() && formats[index] == state_.settings.output_format) {
      format_box_->SetSelection(static_cast<int>(item));
    }
  }
  if (static_cast<int32_t>(folder_box_->GetCount()) != state_.settings.out_folders_number) {
    FillOutputFolderBox();
  }
}

void MainWindow::BuildControls() {
  panel_ = new wxPanel(this);
  list_ = new wxDataViewCtrl(panel_, wxID_ANY, wxPoint(10, 10), wxSize(380, 100),
                             wxDV_MULTIPLE | wxBORDER_SUNKEN);
  model_ = new FileListModel();
  list_->AssociateModel(model_);
  model_->DecRef();  // the list holds it now
  list_->AppendTextColumn(Wx(state_.Text("General", "Filename")), 0, wxDATAVIEW_CELL_INERT, 290);
  list_->SetName(Wx(state_.Text("General", "Filename")));

  folder_label_ = new wxStaticText(panel_, wxID_ANY, Wx(state_.Text("General", "Output Folder")),
                                   wxPoint(10, 115), wxSize(380, 20));
  folder_box_ = new wxBitmapComboBox(panel_, wxID_ANY, wxString(), wxPoint(10, 130),
                                     wxSize(380, 21), 0, nullptr, wxCB_READONLY);
  format_label_ = new wxStaticText(panel_, wxID_ANY, Wx(state_.Text("General", "Output Format")),
                                   wxPoint(10, 155), wxSize(380, 20));
  format_box_ = new wxBitmapComboBox(panel_, wxID_ANY, wxString(), wxPoint(10, 170),
                                     wxSize(380, 21), 0, nullptr, wxCB_READONLY);
  convert_button_ = new wxButton(panel_, CommandId(Command::kConvert), wxString(), wxPoint(400, 10),
                                 wxSize(100, 100));
  convert_button_->SetToolTip(Wx(state_.Text("Menu", "Convert")));

  // The keyboard goes through the window from top to bottom: the list and the Convert button
  // beside it, then the output rows.
  convert_button_->MoveAfterInTabOrder(list_);
  SetAccessibleName(list_, state_.Text("General", "Filename"));
  SetLabelFor(folder_label_, folder_box_);
  SetLabelFor(format_label_, format_box_);
  SetAccessibleName(convert_button_, state_.Text("Menu", "Convert"));
  folder_box_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    state_.job.output_folder = Utf8(folder_box_->GetValue());
  });
  format_box_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    const std::string extension = OutputFormatExtension();
    if (!extension.empty()) state_.settings.output_format = extension;
  });
  list_->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent&) { OpenInputChooser(); });
  // The general event signal comes before the list's own handling of the click.
  g_signal_connect(list_->GtkGetTreeView(), "event", G_CALLBACK(OnListEvent), this);
  list_->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, [this](wxDataViewEvent&) {
    if (list_->GetSelectedItemsCount() == 0) return;
    wxMenu menu;
    FillMenu(&menu, state_, ListMenuDefinition());
    PopupMenu(&menu);
  });
}

void MainWindow::Start() {
  Settings& settings = state_.settings;
  ApplyMinimumSize();
  SetPosition(wxPoint(settings.x, settings.y));
  SetClientSize(wxSize(std::max(settings.width, kMinimumInnerWidth),
                       std::max(settings.height, kMinimumInnerHeight) - settings.toolbar_height -
                           settings.status_bar_height));
  if (settings.is_maximized != 0) Maximize(true);
  if (settings.recent_out_folders.empty()) {
    folder_box_->Append(wxString(), SetBitmap(state_.pictures.menu, "FavFolder", 16));
  }
  FillOutputFormatBox();
  NewJob();
  Show(true);
  PostSizeEvent();
}

void MainWindow::LayoutControls() {
  if (panel_ == nullptr) return;
  const wxSize client = GetClientSize();
  MainLayoutInput in;
  in.width = client.x;
  in.height = client.y;  // the menu bar, toolbar and status bar stand outside it here
  in.label_height = folder_label_->GetBestSize().y;
  in.box_height = folder_box_->GetBestSize().y;
  const wxSize button = folder_button_->GetBestSize();
  in.button_width = std::max(24, button.x);
  in.button_height = std::max(24, button.y);
  const MainLayout l = LayoutMainWindow(in);
  const auto place = [](wxWindow* window, const Rect& r) {
    window->SetSize(r.x, r.y, r.width, r.height);
  };
  place(panel_, l.panel);
  place(list_, l.file_list);
  if (wxDataViewColumn* column = list_->GetColumn(0)) column->SetWidth(l.list_column_width);
  place(folder_label_, l.folder_label);
  place(folder_box_, l.folder_box);
  place(folder_button_, l.folder_button);
  place(format_label_, l.format_label);
  place(format_box_, l.format_box);
  place(format_button_, l.format_button);
  place(convert_button_, l.convert_button);
  Refresh(false);
}

void MainWindow::RunCommand(Command command) {
  if (state_.command_observer) state_.command_observer(command);
  switch (command) {
    case Command::kNew:
      NewJob();
      break;
    case Command::kExit:
      Close();
      break;
    case Command::kAdd:
      OpenInputChooser();
      break;
    case Command::kOutFolder:
      ChooseOutputFolder();
      break;
    case Command::kCopy:
      CopySelection();
      break;
    case Command::kDelete:
      DeleteSelection();
      break;
    case Command::kSelectAll:
      SelectAllRows();
      break;
    case Command::kConvert:
      StartConversion();
      break;
    case Command::kImportFiles:
      ImportListFile();
      break;
    case Command::kExportFiles:
      ExportListFile();
      break;
    case Command::kCustomConverter:
      RunCustomConverterDialog(*this);
      break;
    case Command::kAbout:
      RunAboutDialog(*this);
      break;
    case Command::kEmail:
      WriteFeedback(*this);
      break;
    case Command::kWeb:
      OpenHomePage(*this);
      break;
    case Command::kOutFormat:
      state_.job.preferences_start_section = static_cast<int8_t>(PreferencesSection::kOutput);
      RunPreferencesDialog(*this);
      break;
    case Command::kPreferences:
      RunPreferencesDialog(*this);
      break;
    case Command::kUpdates:
      RunUpdateCheckNow(*this);
      break;
    case Command::kHelp:
      OpenUserManual();
      break;
    default:
      // The commands of the dialogs still to come do nothing yet.
      break;
  }
}

// The manual opens in the user's web browser; when it is missing the user learns where it was
// looked for.
void MainWindow::OpenUserManual() {
  const std::string page = UserManualPage(state_.program_folder);
  if (page.empty() || !platform::FileExists(page)) {
    state_.dialogs.Warn(this, state_.Text("Msg", "Warning"),
                        FillPlaceholders(state_.Text("Msg", "Unable to open file"), page));
    return;
  }
  state_.dialogs.OpenWebPage("file://" + page);
}

void MainWindow::NewJob() {
  FillOutputFolderBox();
  ResetJobState(state_.job, state_.random);
  state_.inputs.Clear();
  model_->Clear();
  folder_box_->SetSelection(wxNOT_FOUND);
  SetStatusLine(state_.Text("General", "Ready"));
  list_->SetFocus();
}

wxWindow* MainWindow::convert_button() const { return convert_button_; }
wxWindow* MainWindow::panel() const { return panel_; }

std::vector<wxWindow*> MainWindow::Controls() const {
  std::vector<wxWindow*> controls;
  // The toolkit's toolbars take no focus themselves, but the keyboard reaches their buttons.
  for (wxWindow* child : panel_->GetChildren()) {
    if (child->CanAcceptFocus() || dynamic_cast<wxToolBar*>(child) != nullptr) {
      controls.push_back(child);
    }
  }
  return controls;
}

bool MainWindow::list_has_focus() const {
  const wxWindow* focus = wxWindow::FindFocus();
  for (const wxWindow* w = focus; w != nullptr; w = w->GetParent()) {
    if (w == list_) return true;
  }
  return false;
}

void MainWindow::CopySelection() {
  if (!list_has_focus() || model_->size() == 0) return;
  std::vector<std::string> paths;
  for (const size_t row : SelectedRows()) paths.push_back(model_->rows()[row]);
  const std::string text = CopiedText(paths);
  if (text.empty()) return;
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(new wxTextDataObject(Wx(text)));
    wxTheClipboard->Close();
  }
}

void MainWindow::DeleteSelection() {
  if (!list_has_focus() || model_->size() == 0) return;
  const std::vector<size_t> selected = SelectedRows();
  if (selected.empty()) return;
  const size_t count = model_->size();
  for (const size_t row : selected) state_.inputs.Remove(model_->rows()[row]);
  model_->RemoveRows(selected);
  const std::optional<size_t> next = SelectionAfterDelete(count, selected);
  SelectRows(next ? std::vector<size_t>{*next} : std::vector<size_t>{});
}

void MainWindow::SelectAllRows() {
  if (!list_has_focus() || model_->size() == 0) return;
  list_->SelectAll();
}

void MainWindow::ChooseOutputFolder() {
  std::string initial = state_.job.output_folder;
  const std::string shown = OutputFolderText();
  if (!shown.empty()) initial = std::string(platform::PathFolder(shown));
  const std::optional<std::string> folder =
      state_.dialogs.ChooseFolder(this, state_.Text("Dialog", "Select Output Folder"), initial);
  if (folder && platform::FolderExists(*folder)) {
    RememberOutputFolder(state_.settings, *folder);
    state_.job.output_folder = *folder;
    FillOutputFolderBox();
  }
  LayoutControls();
}

void MainWindow::OpenInputChooser() { RunInputChooser(*this); }

void MainWindow::ChooseInputFiles() {
  const std::vector<std::string> files = state_.dialogs.ChooseFiles(
      this, state_.Text("Dialog", "Select Input Files"),
      InputFileFilter(state_.inputs.accepted_extensions(), state_.formats, state_.language),
      state_.job.current_input_path);
  for (const std::string& file : files) AddInputFile(state_.inputs, state_.job, file);
  ShowAddedRows();
  state_.job.current_input_path.clear();
  LayoutControls();
}

void MainWindow::ChooseInputFolder() {
  std::string initial = state_.job.input_base_folder;
  if (initial.empty() && !state_.job.current_input_path.empty()) {
    initial = std::string(platform::PathFolder(state_.job.current_input_path));
  }
  const std::optional<std::string> folder =
      state_.dialogs.ChooseFolder(this, state_.Text("Dialog", "Select Input Folder"), initial);
  if (!folder || !platform::FolderExists(*folder)) return;
  state_.progress.ResetResult();
  state_.job.input_base_folder = platform::WithFinalSeparator(*folder);
  ImportFolderWithProgress();
}

void MainWindow::DropPaths(const std::vector<std::string>& paths) {
  // A drop reaches the window even while an import or a conversion reads the list: it waits
  // for neither and is left out.
  if (paths.empty() || busy_) return;
  state_.progress.ResetResult();
  for (const std::string& path : paths) {
    if (platform::FolderExists(path)) {
      state_.job.input_base_folder = platform::WithFinalSeparator(path);
      ImportFolderWithProgress();
    } else if (platform::FileSize(path) < 0) {
      // A path that names nothing (removed between drag and drop, or mistyped on the command
      // line) is left out, as a list file's missing lines are: it would only fail later.
      continue;
    }
    AddInputFile(state_.inputs, state_.job, path);
    ShowAddedRows();
  }
}

void MainWindow::ImportFolderWithProgress() {
  const BusyWhile busy(busy_);
  RunImportDialog(*this);
}

void MainWindow::StartConversion() {
  if (busy_) return;
  const BusyWhile busy(busy_);
  RunConversionStart(*this);
}

std::string MainWindow::ListFileFilter() const {
  return state_.Text("Dialog", "Text Files") + "|*.txt;*.lst|" +
         state_.Text("Dialog", "All Files") + " (*.*)|*.*";
}

std::string MainWindow::DefaultListFile() const {
  return std::string(platform::PathFolder(state_.job.current_input_path)) + "list.txt";
}

void MainWindow::ImportListFile() {
  if (busy_) return;
  const std::optional<std::string> file = state_.dialogs.ChooseFile(
      this, state_.Text("Dialog", "Import Input Files"), ListFileFilter(), DefaultListFile());
  if (!file || platform::FileSize(*file) <= 0) return;
  state_.progress.ResetResult();
  state_.job.current_input_path = *file;
  const BusyWhile busy(busy_);
  RunListImportDialog(*this);
}

void MainWindow::ExportListFile() {
  if (busy_) return;
  if (model_->size() == 0) {
    state_.dialogs.Warn(this, state_.Text("Msg", "Warning"),
                        state_.Text("Msg", "Empty input files"));
    return;
  }
  const std::optional<std::string> file = state_.dialogs.ChooseSaveFile(
      this, state_.Text("Dialog", "Export Input Files"), ListFileFilter(), DefaultListFile());
  if (!file) return;
  std::string path = *file;
  if (platform::PathExtension(path).empty()) path += ".txt";
  if (platform::FileSize(path) > 0 &&
      !state_.dialogs.AskYesNo(this, state_.Text("Msg", "Warning"),
                               state_.Text("Msg", "Ask overwrite file"))) {
    return;
  }
  state_.progress.ResetResult();
  state_.job.current_input_path = path;
  const BusyWhile busy(busy_);
  RunExportDialog(*this);
}

void MainWindow::OnItemAdded(const InputItem& item) {
  const std::lock_guard lock(added_mutex_);
  added_.push_back(item.path);
}

void MainWindow::ShowAddedRows() {
  std::vector<std::string> added;
  {
    const std::lock_guard lock(added_mutex_);
    added.swap(added_);
  }
  if (added.empty()) return;
  model_->Append(added);
  // The first file added while no output folder is shown chooses one: the input base folder,
  // else the file's own folder.
  if (OutputFolderText().empty()) {
    std::string folder = state_.job.input_base_folder;
    if (folder.empty()) folder = std::string(platform::PathFolder(added.front()));
    RememberOutputFolder(state_.settings, folder);
    state_.job.output_folder = folder;
    FillOutputFolderBox();
  }
}

void MainWindow::FillOutputFolderBox() {
  const std::optional<OutputFolderBoxItems> box =
      OutputFolderBox(state_.settings, state_.job.output_folder);
  if (!box) return;
  folder_box_->Clear();
  const wxBitmap picture = SetBitmap(state_.pictures.menu, "FavFolder", 16);
  for (const std::string& item : box->items) folder_box_->Append(Wx(item), picture);
  if (!box->items.empty()) folder_box_->SetSelection(static_cast<int>(box->selected));
}

void MainWindow::FillOutputFormatBox() {
  format_box_->Clear();
  const auto& enabled = EnabledOutputFormats();
  int selected = 0;
  for (size_t i = 0; i < enabled.size(); ++i) {
    const std::string& extension = enabled[i];
    if (extension.empty()) continue;
    const OutputFormat* format = state_.formats.FindOutput(extension);
    const std::string label =
        AsciiUpper(extension) + " (" + (format ? format->description : "") + ")";
    const int item = format_box_->Append(Wx(label), SetBitmap(state_.pictures.menu, "New", 16),
                                         reinterpret_cast<void*>(static_cast<uintptr_t>(i)));
    if (extension == state_.settings.output_format) selected = item;
  }
  if (!format_box_->IsListEmpty()) format_box_->SetSelection(selected);
}

wxSize MainWindow::InnerSize() const {
  const wxSize client = GetClientSize();
  return {client.x, client.y + state_.settings.toolbar_height + state_.settings.status_bar_height};
}

void MainWindow::StoreGeometry() {
  const wxSize inner = InnerSize();
  const wxPoint position = GetPosition();
  StoreWindowGeometry(state_.settings,
                      {IsMaximized(), IsIconized(), position.x, position.y, inner.x, inner.y});
}

void MainWindow::SetStatusLine(const std::string& text) {
  SetStatusText(Wx(text), 0);
  // The status bar is drawn by the toolkit's own code, which a screen reader cannot read: its
  // accessible name carries the text.
  MarkAsStatusLine(GetStatusBar(), text);
}
std::string MainWindow::StatusLine() const { return Utf8(GetStatusBar()->GetStatusText(0)); }

const std::vector<std::string>& MainWindow::Rows() const { return model_->rows(); }

std::vector<size_t> MainWindow::SelectedRows() const {
  wxDataViewItemArray items;
  list_->GetSelections(items);
  std::vector<size_t> rows;
  for (const wxDataViewItem& item : items) rows.push_back(model_->GetRow(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

void MainWindow::SelectRows(const std::vector<size_t>& rows) {
  wxDataViewItemArray items;
  for (const size_t row : rows) items.push_back(model_->GetItem(static_cast<unsigned>(row)));
  list_->UnselectAll();
  list_->SetSelections(items);
}

std::vector<std::string> MainWindow::OutputFolderItems() const {
  std::vector<std::string> items;
  for (unsigned i = 0; i < folder_box_->GetCount(); ++i) {
    items.push_back(Utf8(folder_box_->GetString(i)));
  }
  return items;
}

std::string MainWindow::OutputFolderText() const { return Utf8(folder_box_->GetValue()); }

void MainWindow::SetOutputFolderText(const std::string& text) {
  const int item = folder_box_->FindString(Wx(text), true);
  if (item != wxNOT_FOUND) {
    folder_box_->SetSelection(item);
  } else {
    folder_box_->SetSelection(
        folder_box_->Append(Wx(text), SetBitmap(state_.pictures.menu, "FavFolder", 16)));
  }
}

std::string MainWindow::OutputFormatExtension() const {
  const int item = format_box_->GetSelection();
  if (item == wxNOT_FOUND) return {};
  const auto index = reinterpret_cast<uintptr_t>(format_box_->GetClientData(item));
  const auto& formats = EnabledOutputFormats();
  return index < formats.size() ? formats[index] : std::string();
}

}  // namespace quill
