// The Help command opens the user manual in the web browser, or says where it is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/main_window_fixture.h"

namespace quill {
namespace {

class UserManualTest : public MainWindowTest {};

TEST_F(UserManualTest, HelpOpensTheManualBesideTheProgramOrWarnsWhereItIsMissing) {
  const std::string bin = folder_ / "bin";
  std::filesystem::create_directories(bin);
  state_->program_folder = bin;

  window_->RunCommand(Command::kHelp);
  EXPECT_TRUE(dialogs_.opened_pages.empty());
  ASSERT_EQ(dialogs_.warnings.size(), 1u);
  EXPECT_EQ(dialogs_.warnings[0].text, "Unable to open the file: " + folder_.path() +
                                           "/share/doc/quillpix/manual/index.html!");

  const std::string page = bin + "/doc/manual/index.html";
  std::filesystem::create_directories(bin + "/doc/manual");
  testing::WriteFile(page, "<html></html>");
  window_->RunCommand(Command::kHelp);
  EXPECT_EQ(dialogs_.opened_pages, std::vector<std::string>{"file://" + page});
  EXPECT_EQ(dialogs_.warnings.size(), 1u);
}

}  // namespace
}  // namespace quill
