// The list file commands of the window: export the rows into a list file and import one, through
// the real progress dialogs, with the file choosers and questions answered by the test.
#include <gtest/gtest.h>
#include <wx/gauge.h>

#include <string>
#include <vector>

#include "desktop/commands.h"
#include "ui/main_window_fixture.h"

namespace quill {
namespace {

// The range of the first progress bar found in the dialog.
int BarRange(wxWindow* window) {
  if (auto* gauge = dynamic_cast<wxGauge*>(window)) return gauge->GetRange();
  for (wxWindow* child : window->GetChildren()) {
    if (const int range = BarRange(child)) return range;
  }
  return 0;
}

class ListFilesTest : public MainWindowTest {
 protected:
  // Runs a command whose progress dialog closes by itself, and returns the range of its bar.
  int RunWithProgress(Command command) {
    DialogWatcher watcher;
    watcher.press_ok = false;
    int range = 0;
    watcher.on_tick = [&](wxDialog* dialog) {
      if (range == 0) range = BarRange(dialog);
    };
    window_->RunCommand(command);
    return range;
  }
};

TEST_F(ListFilesTest, AnExportedListImportsTheSameRowsInTheSameOrder) {
  const std::vector<std::string> rows = {MakeInput("c.png"), MakeInput("a.png"),
                                         MakeInput("b.png")};
  window_->DropPaths(rows);
  // A name without an extension gets ".txt".
  dialogs_.save_file = folder_ / "saved";
  EXPECT_EQ(RunWithProgress(Command::kExportFiles), 3);
  EXPECT_EQ(window_->StatusLine(), "Export complete, entries saved: 3");
  const std::string list = folder_ / "saved.txt";
  EXPECT_EQ(testing::ReadFile(list),
            "\xEF\xBB\xBF" + rows[0] + "\r\n" + rows[1] + "\r\n" + rows[2] + "\r\n");
  EXPECT_EQ(state_->job.current_input_path, list);

  window_->RunCommand(Command::kNew);
  state_->job.current_input_path = list;
  dialogs_.file_requests.clear();
  dialogs_.file = list;
  // Three lines, each ended by CR LF: the bar goes to four.
  EXPECT_EQ(RunWithProgress(Command::kImportFiles), 4);
  EXPECT_EQ(window_->Rows(), rows);
  EXPECT_EQ(window_->StatusLine(), "Import complete, new files added: 3");
  // The chooser offered the list files first and a name in the folder of the last list.
  ASSERT_EQ(dialogs_.file_requests.size(), 1u);
  EXPECT_EQ(dialogs_.file_requests[0].title, "Import Input Files From A List");
  EXPECT_EQ(dialogs_.file_requests[0].text,
            "Text Files|*.txt;*.lst|All Files (*.*)|*.*\n" + std::string(folder_ / "list.txt"));
}

TEST_F(ListFilesTest, AnEmptyListOrAnOverwriteDeclinedExportsNothing) {
  window_->RunCommand(Command::kExportFiles);
  ASSERT_EQ(dialogs_.warnings.size(), 1u);
  EXPECT_EQ(dialogs_.warnings[0].text,
            "No input file(s) found. Please, add valid file(s) and try again!");
  EXPECT_TRUE(dialogs_.file_requests.empty());

  window_->DropPaths({MakeInput("a.png")});
  const std::string kept = folder_.MakeFile("kept.txt", "earlier\r\n");
  dialogs_.save_file = kept;
  dialogs_.answer_yes = false;
  window_->RunCommand(Command::kExportFiles);
  EXPECT_EQ(dialogs_.questions,
            std::vector<std::string>{"The file already exist. Do you want to overwrite it?"});
  EXPECT_EQ(testing::ReadFile(kept), "earlier\r\n");

  // An empty file is replaced without a question.
  dialogs_.questions.clear();
  const std::string empty = folder_.MakeFile("empty.txt", "");
  dialogs_.save_file = empty;
  RunWithProgress(Command::kExportFiles);
  EXPECT_TRUE(dialogs_.questions.empty());
  EXPECT_NE(testing::ReadFile(empty).find("a.png\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quill
