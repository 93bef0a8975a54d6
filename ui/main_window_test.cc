// The desktop window driven through its commands and controls on a private X server, with
// scripted answers in place of message boxes and file choosers.
#include "ui/main_window.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataview.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ui/accessibility.h"
#include "ui/main_window_fixture.h"

// Last: the image library's header must come after every toolkit header.
#include "engine/conversion_observer.h"

namespace quill {
namespace {

// Holds the worker in its first file until released, so that a test can stop a run there.
class FirstFileGate : public ConversionObserver {
 public:
  // Runs on the worker thread: for the first file only it records the start and then blocks until
  // Release(), so the run stays inside file 1 for as long as the test needs; later files pass
  // straight through.
  void OnFileStarted(const InputItem&, int32_t number) override {
    if (number != 1) return;
    std::unique_lock lock(mutex_);
    started_ = true;
    released_cv_.wait(lock, [this] { return released_; });
  }
  // Polled from the dialog's timer on the window's thread; the lock pairs it with the write that
  // the worker makes in OnFileStarted.
  bool started() {
    const std::lock_guard lock(mutex_);
    return started_;
  }
  // The flag is set under the lock before the notify, so a worker that reaches its wait after the
  // release still finds the predicate true and does not block.
  void Release() {
    {
      const std::lock_guard lock(mutex_);
      released_ = true;
    }
    released_cv_.notify_all();
  }

 private:
  // Guards both flags; each goes only from false to true, so the gate opens once and stays open.
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool started_ = false;
  bool released_ = false;
};

// At 100x100 the window's minimum holds the width at 510 or more; at any width w the button sits
// at w - 110 and the list is w - 130 wide, e.g. 900 gives x 790 and a width of 770.
TEST_F(MainWindowTest, TheLayoutFollowsTheWindowAtTheSmallestSizeAndLarger) {
  for (const wxSize size : {wxSize(100, 100), wxSize(900, 700)}) {
    window_->SetClientSize(size);
    // The toolkit applies a new size (and the minimum) asynchronously.
    for (wxSize last; last != window_->GetClientSize();) {
      last = window_->GetClientSize();
      Pump();
    }
    // Lays the controls out again at the settled size before they are measured.
    window_->SendSizeEvent();
    Pump();
    const int w = window_->GetClientSize().x;
    EXPECT_GE(w, 510);
    EXPECT_EQ(window_->convert_button()->GetPosition().x, w - 110) << w;
    EXPECT_EQ(window_->file_list()->GetSize().x, w - 130) << w;
  }
}

// Names come from the accessibility layer in keyboard order; each control's top may lie at most 8
// pixels above the one before it.
TEST_F(MainWindowTest, ControlsHaveNamesAndTheKeyboardGoesTopToBottom) {
  std::vector<std::string> names;
  std::vector<int> tops;
  for (wxWindow* control : window_->Controls()) {
    names.push_back(AccessibleName(control));
    tops.push_back(control->GetPosition().y);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Filename", "Convert",
                                             "Output Folder:", "Select Output Folder...",
                                             "Output Format:", "Options..."}));
  // A small toolbar stands beside its box and may start a few pixels above it.
  for (size_t i = 1; i < tops.size(); ++i) EXPECT_GE(tops[i], tops[i - 1] - 8) << i;
  // The status bar's accessible name follows the status line.
  window_->SetStatusLine("Ready");
  EXPECT_EQ(AccessibleName(window_->GetStatusBar()), "Ready");
}

// The folder is given with and without a trailing slash; either way the base folder ends in
// exactly one.
TEST_F(MainWindowTest, ADroppedFolderIsImportedWithOneSeparatorAddedOrKept) {
  MakeInput("tree/a.png");
  MakeInput("tree/sub/b.png");
  const std::string tree = folder_ / "tree";
  for (const std::string& dropped : {tree, tree + "/"}) {
    // A new job each time, or the second drop would find both files listed and add none.
    window_->RunCommand(Command::kNew);
    window_->DropPaths({dropped});
    EXPECT_EQ(state_->job.input_base_folder, tree + "/") << dropped;
    EXPECT_EQ(window_->Rows().size(), 2u) << dropped;
    EXPECT_EQ(window_->StatusLine(), "Import complete, new files added: 2") << dropped;
    // The first file chose the output folder: the folder dropped.
    EXPECT_EQ(window_->OutputFolderText(), tree + "/") << dropped;
  }
}

// The second drop skips the listed file: both the rows and the stored inputs hold two entries, not
// three.
TEST_F(MainWindowTest, DroppingAListedFileAgainAddsOnlyTheOther) {
  const std::string a = MakeInput("a.png");
  const std::string b = MakeInput("b.png");
  window_->DropPaths({a});
  window_->DropPaths({a, b});
  EXPECT_EQ(window_->Rows(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(state_->inputs.Count(), 2u);
}

// The program started with files and folders: each test starts the window with its own.
class StartPathsTest : public MainWindowTest {
 protected:
  // No window yet: each test calls StartWindow with its own paths, and TearDown still destroys it.
  void SetUp() override {}
};

// The text file and the empty PNG are left out, the missing paths are skipped, and b.PNG counts
// despite its upper-case extension, so the folder adds 2.
TEST_F(StartPathsTest, TheWindowOpensWithTheFilesAndTheFoldersPicturesAsADropAddsThem) {
  const std::string single = MakeInput("single.png");
  const std::string a = MakeInput("shots/a.png");
  const std::string b = MakeInput("shots/day/b.PNG");
  MakeInput("shots/notes.txt");
  testing::WriteFile(folder_ / "shots/empty.png", "");
  const std::string shots = folder_ / "shots";
  const std::vector<std::string> paths = {single, shots, folder_ / "missing.png",
                                          folder_ / "missing"};
  // The folder is imported under its progress dialog, over the window already shown.
  DialogWatcher watcher;
  // The progress dialog is only watched, never pressed.
  watcher.press_ok = false;
  std::vector<std::string> dialogs;
  // Ticks come every 5 ms, so only a change of title or of the parent's visibility is recorded.
  watcher.on_tick = [&dialogs](wxDialog* dialog) {
    const std::string seen =
        Utf8(dialog->GetTitle()) + (dialog->GetParent()->IsShown() ? " over the shown window" : "");
    if (dialogs.empty() || dialogs.back() != seen) dialogs.push_back(seen);
  };
  // Started after the watcher registers, so the hook sees the import that runs at start.
  StartWindow(paths);

  EXPECT_EQ(dialogs, (std::vector<std::string>{"Importing over the shown window"}));
  EXPECT_TRUE(window_->IsShown());
  const std::vector<std::string> rows = window_->Rows();
  ASSERT_EQ(rows.size(), 3u);
  // The file first, then the folder's pictures in the order the folder lists them.
  EXPECT_EQ(rows[0], single);
  // A set, because the order in which the folder lists its files is not fixed.
  EXPECT_EQ(std::set<std::string>(rows.begin() + 1, rows.end()), (std::set<std::string>{a, b}));
  EXPECT_EQ(state_->job.input_base_folder, shots + "/");
  // b lies in shots/day, so its folder relative to the base is "day/".
  EXPECT_EQ(state_->inputs.Find(b)->relative_folder, "day/");
  EXPECT_EQ(window_->StatusLine(), "Import complete, new files added: 2");
  // The first row, single.png, lies in the test folder's root and so chose the output folder.
  EXPECT_EQ(window_->OutputFolderText(), folder_.path() + "/");

  // A drop of the same paths on a new job gives the same list.
  window_->RunCommand(Command::kNew);
  window_->DropPaths(paths);
  EXPECT_EQ(window_->Rows(), rows);
  EXPECT_EQ(state_->inputs.Count(), 3u);
}

// The rows go in the order dropped, so paths[i] is row i.
TEST_F(MainWindowTest, DeleteAndCopyActOnTheSelectedRows) {
  std::vector<std::string> paths;
  for (int i = 1; i <= 5; ++i) paths.push_back(MakeInput("p" + std::to_string(i) + ".png"));
  window_->DropPaths(paths);
  window_->file_list()->SetFocus();
  Pump();
  // Copy and Delete act on the list's selection only while the list has the focus.
  ASSERT_TRUE(window_->list_has_focus());

  window_->SelectRows({1, 3});
  window_->RunCommand(Command::kCopy);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject copied;
  ASSERT_TRUE(wxTheClipboard->GetData(copied));
  wxTheClipboard->Close();
  // One path per line, joined by a line feed with none after the last.
  EXPECT_EQ(Utf8(copied.GetText()), paths[1] + "\n" + paths[3]);

  window_->SelectRows({3, 4});
  window_->RunCommand(Command::kDelete);
  // Removing rows 3 and 4 of five leaves three, and the selection moves to row 2, the new last
  // row.
  EXPECT_EQ(window_->Rows(), (std::vector<std::string>{paths[0], paths[1], paths[2]}));
  EXPECT_EQ(window_->SelectedRows(), (std::vector<size_t>{2}));
  EXPECT_EQ(state_->inputs.Count(), 3u);

  window_->SelectRows({0});
  window_->RunCommand(Command::kDelete);
  EXPECT_EQ(window_->Rows(), (std::vector<std::string>{paths[1], paths[2]}));
  // Removing row 0 selects the row that takes its place.
  EXPECT_EQ(window_->SelectedRows(), (std::vector<size_t>{0}));

  window_->RunCommand(Command::kSelectAll);
  EXPECT_EQ(window_->SelectedRows(), (std::vector<size_t>{0, 1}));
}

// The history holds five, newest first: choosing six gives six, five, four, three, two, and the
// oldest, one, drops out.
TEST_F(MainWindowTest, ChosenOutputFoldersLeadTheHistory) {
  state_->settings.out_folders_number = 5;
  std::vector<std::string> folders;
  for (const char* name : {"one", "two", "three", "four", "five", "six", "Five"}) {
    folders.push_back(folder_.MakeFolder(name));
  }
  state_->settings.recent_out_folders =
      folders[4] + "\t" + folders[3] + "\t" + folders[2] + "\t" + folders[1] + "\t" + folders[0];
  dialogs_.folder = folders[5];
  window_->RunCommand(Command::kOutFolder);
  EXPECT_EQ(window_->OutputFolderItems(),
            (std::vector<std::string>{folders[5], folders[4], folders[3], folders[2], folders[1]}));
  EXPECT_EQ(window_->OutputFolderText(), folders[5]);
  // The same folder in another letter case moves to the front without a second entry.
  dialogs_.folder = folders[6];
  window_->RunCommand(Command::kOutFolder);
  EXPECT_EQ(window_->OutputFolderItems(),
            (std::vector<std::string>{folders[6], folders[5], folders[3], folders[2], folders[1]}));
  // A folder that does not exist changes nothing.
  dialogs_.folder = folder_ / "missing";
  window_->RunCommand(Command::kOutFolder);
  EXPECT_EQ(window_->OutputFolderItems().front(), folders[6]);
}

// The dialog's title counts the files processed, failures included, e.g. 3/3 when none of the
// three converts.
TEST_F(MainWindowTest, AConversionShowsItsResultAndEveryFailureCounts) {
  const struct {
    std::vector<bool> real;
    std::string folder_text;  // as the box shows it; blanks around it are trimmed
    std::string line;
  } cases[] = {
      {{true, true}, "  out  ", "Files converted: 2 of 2"},
      {{false, false, false}, "out", "Files converted: 0 of 3"},
  };
  const std::string out = folder_.MakeFolder("out");
  int run = 0;
  for (const auto& c : cases) {
    window_->RunCommand(Command::kNew);
    std::vector<std::string> inputs;
    for (size_t i = 0; i < c.real.size(); ++i) {
      inputs.push_back(
          MakeInput("in" + std::to_string(run) + "/f" + std::to_string(i) + ".png", c.real[i]));
    }
    ++run;
    window_->DropPaths(inputs);
    std::string text = c.folder_text;
    // Puts the real folder in place of the placeholder but keeps the blanks around it, so the
    // trimming is tested.
    text.replace(text.find("out"), 3, out);
    window_->SetOutputFolderText(text);
    DialogWatcher watcher;
    window_->RunCommand(Command::kConvert);
    EXPECT_TRUE(dialogs_.warnings.empty());
    const std::string total = std::to_string(c.real.size());
    EXPECT_EQ(watcher.title, "Conversion complete (" + total + "/" + total + ")");
    EXPECT_EQ(watcher.line, c.line);
    EXPECT_EQ(window_->StatusLine(), "Conversion complete");
  }
  // Only the first case's two real pictures could be converted; they land in out with the .jpg
  // extension.
  EXPECT_TRUE(std::filesystem::exists(out + "/f0.jpg"));
  EXPECT_TRUE(std::filesystem::exists(out + "/f1.jpg"));
}

// The setters build on one another: the second case adds a real file and an accepted folder, so
// the third fails on the resize height alone.
TEST_F(MainWindowTest, RefusedJobsSayWhyAndStartNothing) {
  const std::string out = folder_.MakeFolder("out");
  const struct {
    std::function<void()> set;
    std::string message;
  } cases[] = {
      {[] {}, "No input file(s) found. Please, add valid file(s) and try again!"},
      {[&] { window_->DropPaths({MakeInput("a.png", true)}); },
       ""},  // the folder the first file chose: accepted
      {[&] {
         window_->SetOutputFolderText(out);
         state_->settings.do_image_resize = 1;
         state_->settings.keep_aspect_ratio = 1;
         state_->settings.image_width = 50;
         state_->settings.image_height = 0;
       },
       "Invalid resize height value!"},
  };
  for (const auto& c : cases) {
    dialogs_.warnings.clear();
    c.set();
    // An accepted job is not converted here.
    if (c.message.empty()) continue;
    window_->RunCommand(Command::kConvert);
    ASSERT_EQ(dialogs_.warnings.size(), 1u) << c.message;
    EXPECT_EQ(dialogs_.warnings[0].title, "Warning");
    EXPECT_EQ(dialogs_.warnings[0].text, c.message);
    EXPECT_EQ(window_->StatusLine(), "Conversion stopped");
  }
}

// One worker, so file 1 is the only one in progress while the gate holds it.
TEST_F(MainWindowTest, StoppingDuringTheFirstFileFinishesThatFileOnly) {
  const std::string out = folder_.MakeFolder("out");
  std::vector<std::string> inputs;
  for (int i = 0; i < 3; ++i) inputs.push_back(MakeInput("f" + std::to_string(i) + ".png", true));
  window_->DropPaths(inputs);
  window_->SetOutputFolderText(out);
  FirstFileGate gate;
  state_->conversion_observer = &gate;
  state_->job.worker_count = 1;
  DialogWatcher watcher;
  bool closed = false;
  watcher.on_tick = [&](wxDialog* dialog) {
    if (closed || !gate.started()) return;
    closed = true;
    // A drop while the run reads the list is left out.
    window_->DropPaths({MakeInput("late.png", true)});
    // Closing asks to break, and the release lets the worker finish file 1, so the title reads
    // 1/3.
    dialog->Close();  // asks; the scripted answer is Yes
    gate.Release();
  };
  window_->RunCommand(Command::kConvert);
  // Cleared before the gate leaves scope, so the state holds no pointer to it.
  state_->conversion_observer = nullptr;
  EXPECT_EQ(dialogs_.questions, std::vector<std::string>{"Do you want to break the conversion?"});
  EXPECT_EQ(watcher.title, "Conversion stopped (1/3)");
  EXPECT_EQ(watcher.line, "Conversion stopped");
  EXPECT_EQ(window_->StatusLine(), "Conversion stopped");
  EXPECT_EQ(window_->Rows().size(), 3u);
}

// With the history off, the stored folders must not reach the saved configuration.
TEST_F(MainWindowTest, ExitSavesTheConfigurationWithoutTheHistoryWhenItIsNotKept) {
  state_->settings.out_folders_history = 0;
  state_->settings.recent_out_folders = "/somewhere";
  // Exit as the menu (and its shortcut) raises it.
  wxCommandEvent exit(wxEVT_MENU, CommandId(Command::kExit));
  window_->ProcessWindowEvent(exit);
  // The exit destroyed the window; clearing the pointer keeps TearDown from destroying it again.
  window_ = nullptr;
  Pump();
  // The configuration lands under the XDG_CONFIG_HOME that StartWindow set.
  const std::string saved = testing::ReadFile(folder_ / "config/Brackwater/quillpix/config.ini");
  EXPECT_NE(saved.find("Out Folders History = 0"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("/somewhere"), std::string::npos);
}

}  // namespace
}  // namespace quill
