// Finding the user manual beside the program or in the installation.
#include "desktop/user_manual.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace quill {
namespace {

TEST(UserManualPageTest, BesideTheProgramFirstElseTheInstallation) {
  testing::TempFolder temp;
  const std::string bin = temp.MakeFolder("bin");
  const std::string beside = bin + "/doc/manual/index.html";
  const std::string installed = temp.path() + "/share/doc/quillpix/manual/index.html";
  // Neither page is there yet: the installation's path, which the caller then reports missing.
  EXPECT_EQ(UserManualPage(bin), installed);
  EXPECT_EQ(UserManualPage(""), "");
  EXPECT_EQ(UserManualPage("/"), "/share/doc/quillpix/manual/index.html");
  // A folder of the manual without its page is not the manual.
  temp.MakeFolder("bin/doc");
  temp.MakeFolder("bin/doc/manual");
  EXPECT_EQ(UserManualPage(bin), installed);

  testing::WriteFile(beside, "<html></html>");
  EXPECT_EQ(UserManualPage(bin), beside);
  EXPECT_EQ(UserManualPage(bin + "/"), beside);
}

}  // namespace
}  // namespace quill
