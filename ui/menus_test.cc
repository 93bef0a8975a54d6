// The menu bar, the toolbars, the shortcuts and the pictures of the main window, and how a
// change of theme or icon size rebuilds them.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <set>
#include <string>
#include <vector>

#include "desktop/commands.h"
#include "desktop/theme.h"
#include "ui/main_window_fixture.h"

namespace quill {
namespace {

class MenusTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    state_->command_observer = [this](Command command) { raised_.push_back(command); };
  }

  // Raises the command event of `id` on `target`, as the toolkit does for a click.
  void Raise(wxWindow* target, wxEventType type, int id) {
    wxCommandEvent event(type, id);
    event.SetEventObject(target);
    target->ProcessWindowEvent(event);
  }

  std::vector<Command> raised_;
};

// The pixel size of a tool's picture.
int ToolSide(wxToolBar* toolbar, int id) {
  const wxToolBarToolBase* tool = toolbar->FindById(id);
  return tool != nullptr ? tool->GetNormalBitmap().GetHeight() : 0;
}

TEST_F(MenusTest, EveryCommandIsReachableWithItsTextPictureAndShortcut) {
  // The dialogs that commands open (the input chooser, the preferences) are closed at once.
  DialogWatcher watcher;
  watcher.press_ok = false;
  watcher.on_tick = [](wxDialog* dialog) {
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  };

  wxMenuBar* bar = window_->GetMenuBar();
  wxToolBar* toolbar = window_->GetToolBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(toolbar, nullptr);
  for (const CommandRow& row : CommandTable()) {
    SCOPED_TRACE(std::string(row.name));
    const int id = CommandId(row.command);
    int ways = 0;
    if (!row.menu_key.empty()) {
      const wxMenuItem* item = bar->FindItem(id);
      ASSERT_NE(item, nullptr);
      std::string label = state_->Text("Menu", row.menu_key);
      if (!row.shortcut.empty()) label += "\t" + std::string(row.shortcut);
      EXPECT_EQ(Utf8(item->GetItemLabel()), label);
      EXPECT_TRUE(item->GetBitmap().IsOk());
      if (row.command != Command::kExit) {
        Raise(window_, wxEVT_MENU, id);
        ++ways;
      }
    }
    if (row.on_main_toolbar) {
      const wxToolBarToolBase* tool = toolbar->FindById(id);
      ASSERT_NE(tool, nullptr);
      EXPECT_EQ(Utf8(tool->GetShortHelp()), state_->Text("Menu", row.menu_key));
      EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
      Raise(toolbar, wxEVT_TOOL, id);
      ++ways;
    }
    if (row.command == Command::kOutFolder || row.command == Command::kOutFormat) {
      wxToolBar* small =
          row.command == Command::kOutFolder ? window_->folder_button() : window_->format_button();
      EXPECT_EQ(ToolSide(small, id), 16);
      Raise(small, wxEVT_TOOL, id);
      ++ways;
    }
    if (row.command == Command::kConvert) {
      Raise(window_->convert_button(), wxEVT_BUTTON, id);
      ++ways;
    }
    if (row.command == Command::kExit) continue;  // the exit test closes the window by it
    EXPECT_GT(ways, 0);
    EXPECT_EQ(std::count(raised_.begin(), raised_.end(), row.command), ways);
  }

  // The list's pop-up menu holds the Edit menu's commands with the same texts.
  const wxMenu* edit = bar->GetMenu(1);
  for (const MenuEntry& entry : ListMenuDefinition()) {
    if (entry.command) {
      EXPECT_NE(edit->FindItem(CommandId(*entry.command)), nullptr);
    }
  }
}

TEST_F(MenusTest, TheShortcutKeysRaiseTheirCommands) {
  DialogWatcher watcher;  // ends the conversion dialog that F5 opens
  window_->DropPaths({MakeInput("a.png"), MakeInput("b.png")});
  window_->Raise();
  window_->file_list()->SetFocus();
  wxUIActionSimulator keys;
  keys.MouseMove(window_->file_list()->GetScreenRect().GetPosition() + wxPoint(20, 20));
  Pump();
  const struct {
    int key;
    int modifiers;
    Command command;
  } cases[] = {{WXK_F5, wxMOD_NONE, Command::kConvert},
               {'C', wxMOD_CONTROL, Command::kCopy},
               {WXK_DELETE, wxMOD_CONTROL, Command::kDelete},
               {WXK_F1, wxMOD_NONE, Command::kHelp},
               {'N', wxMOD_CONTROL, Command::kNew}};
  for (const auto& c : cases) {
    raised_.clear();
    keys.Char(c.key, c.modifiers);
    for (int i = 0; i < 100 && raised_.empty(); ++i) Pump();
    EXPECT_EQ(raised_, std::vector<Command>{c.command}) << c.key;
  }
  // The list answers Ctrl+A itself, before the window's shortcut: every row is selected.
  window_->DropPaths({MakeInput("c.png"), MakeInput("d.png")});
  window_->file_list()->SetFocus();
  keys.Char('A', wxMOD_CONTROL);
  for (int i = 0; i < 100 && window_->SelectedRows().size() != 2; ++i) Pump();
  EXPECT_EQ(window_->SelectedRows(), (std::vector<size_t>{0, 1}));
}

TEST_F(MenusTest, TheToolbarTakesEveryIconSizeAndThePanelMovesWithItsHeight) {
  const auto panel_top = [&] {
    return window_->panel()->GetScreenPosition().y - window_->GetScreenPosition().y;
  };
  // The toolkit gives the new toolbar its height and moves the panel asynchronously.
  const auto settle = [&] {
    for (int i = 0; i < 200; ++i) {
      const int last = panel_top();
      Pump();
      if (window_->GetToolBar()->GetSize().y == state_->settings.toolbar_height &&
          last == panel_top()) {
        break;
      }
    }
  };
  state_->settings.ui_size = 0;
  state_->job.theme_reload_request = 2;
  window_->RefreshMainWindow();
  settle();
  const int top_16 = panel_top();
  const int height_16 = window_->GetToolBar()->GetSize().y;
  const int id = CommandId(Command::kNew);
  for (const int ui_size : {1, 2, 3, 4, 7}) {
    SCOPED_TRACE(ui_size);
    state_->settings.ui_size = ui_size;
    state_->job.theme_reload_request = 2;
    window_->RefreshMainWindow();
    settle();
    EXPECT_EQ(state_->job.theme_reload_request, 0);
    wxToolBar* toolbar = window_->GetToolBar();
    const int side = ToolbarPixelSize(ui_size);
    EXPECT_EQ(ToolSide(toolbar, id), side);
    EXPECT_EQ(state_->settings.toolbar_height, toolbar->GetSize().y);
    EXPECT_EQ(panel_top() - top_16, toolbar->GetSize().y - height_16);
    // GTK's buttons keep a minimum height that the smaller sizes fit in.
    if (side == 64) {
      EXPECT_GT(toolbar->GetSize().y, height_16);
    }
  }
}

TEST_F(MenusTest, AThemeChangeRebuildsEverythingAndASizeChangeOnlyTheToolbar) {
  // Marks on what exists now show what a refresh replaced.
  const auto mark = [&] {
    window_->GetMenuBar()->SetName("before");
    window_->GetToolBar()->SetName("before");
    window_->folder_button()->SetName("before");
    window_->format_button()->SetName("before");
  };
  const auto rebuilt = [&] {
    return std::vector<bool>{window_->GetMenuBar()->GetName() != "before",
                             window_->GetToolBar()->GetName() != "before",
                             window_->folder_button()->GetName() != "before",
                             window_->format_button()->GetName() != "before"};
  };
  mark();
  state_->settings.ui_size = 4;
  state_->job.theme_reload_request = 2;
  window_->RefreshMainWindow();
  EXPECT_EQ(rebuilt(), (std::vector<bool>{false, true, false, false}));

  mark();
  state_->job.theme_reload_request = 1;
  window_->RefreshMainWindow();
  EXPECT_EQ(rebuilt(), (std::vector<bool>{true, true, true, true}));

  mark();
  window_->RefreshMainWindow();  // no request: nothing is rebuilt
  EXPECT_EQ(rebuilt(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(MenusTest, TheBuildsThemesReplaceTheBuiltInPictures) {
  ASSERT_GE(state_->themes.size(), 2u) << "the build makes at least two themes";
  // The pixels as text: GCC's -O3 warns falsely on ordering vectors of bytes.
  std::set<std::string> convert_pictures;
  for (const ThemeListEntry& theme : state_->themes) {
    SCOPED_TRACE(theme.name);
    EXPECT_FALSE(theme.display_name.empty());
    state_->settings.ui_theme = theme.name;
    state_->settings.ui_size = 4;
    state_->job.theme_reload_request = 1;
    window_->RefreshMainWindow();
    EXPECT_EQ(state_->settings.ui_theme, theme.name);
    // Every picture of every set comes from the theme, the toolbar's in its own size.
    for (const std::string_view name : MenuPictureNames()) {
      const Picture& toolbar = state_->pictures.toolbar.at(std::string(name));
      EXPECT_EQ(toolbar.width, 64) << name;
      EXPECT_EQ(state_->pictures.menu.at(std::string(name)).width, 16) << name;
    }
    const std::vector<uint8_t>& rgba = state_->pictures.large.at("Convert").rgba;
    convert_pictures.emplace(rgba.begin(), rgba.end());
    EXPECT_EQ(ToolSide(window_->GetToolBar(), CommandId(Command::kNew)), 64);
  }
  // Each theme looks its own.
  EXPECT_EQ(convert_pictures.size(), state_->themes.size());
}

TEST_F(MenusTest, TheInputChooserShowsItsPicturesAndClosesOnEscape) {
  DialogWatcher watcher;
  std::vector<bool> pictures;
  int ticks = 0;
  watcher.on_tick = [&](wxDialog* dialog) {
    if (ticks++ == 0) {
      for (wxWindow* child : dialog->GetChildren()) {
        if (auto* button = dynamic_cast<wxBitmapButton*>(child)) {
          pictures.push_back(button->GetBitmap().IsOk());
        }
      }
      dialog->Raise();
      dialog->SetFocus();
      wxUIActionSimulator().Char(WXK_ESCAPE);
    } else if (ticks > 400) {
      dialog->EndModal(wxID_ABORT);  // Escape did not close it
    }
  };
  window_->RunCommand(Command::kAdd);
  EXPECT_EQ(pictures, (std::vector<bool>{true, true}));
  EXPECT_LE(ticks, 400);
}

}  // namespace
}  // namespace quill
