// The desktop tests' main: a private X server (Xvfb) for the whole test program, the toolkit
// started on it, then the tests.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

#include "ui/desktop_start.h"
#include "ui/private_display.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  const quill::testing::PrivateDisplay display;
  if (display.name().empty()) {
    std::fprintf(stderr, "the desktop tests need Xvfb, which did not start\n");
    return 1;
  }
  quill::testing::UseDisplay(display.name());
  wxApp::SetInstance(new wxApp());
  int wx_argc = 1;
  char name[] = "quill_ui_tests";
  char* wx_argv[] = {name, nullptr};
  if (!wxEntryStart(wx_argc, wx_argv)) return 1;
  wxTheApp->CallOnInit();
  quill::PrepareToolkit();
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
