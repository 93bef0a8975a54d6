// The custom converter and about dialogs and the commands that open the maker's pages, with the
// pages that the program would open recorded by the test.
#include "ui/small_dialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "settings/product.h"
#include "ui/main_window_fixture.h"

namespace quill {
namespace {

// The windows of type T inside `window`, in the order they were made.
template <typename T>
std::vector<T*> Find(wxWindow* window) {
  std::vector<T*> found;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* match = dynamic_cast<T*>(child)) found.push_back(match);
    for (T* inner : Find<T>(child)) found.push_back(inner);
  }
  return found;
}

void Press(wxWindow* button) {
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  button->ProcessWindowEvent(press);
}

class SmallDialogsTest : public MainWindowTest {
 protected:
  // Opens the dialog by `command`, runs `act` on it once, then closes it if still open.
  void WithDialog(Command command, const std::function<void(wxDialog*)>& act) {
    DialogWatcher watcher;
    watcher.press_ok = false;
    bool done = false;
    watcher.on_tick = [&](wxDialog* dialog) {
      if (done) return;
      done = true;
      act(dialog);
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    };
    window_->RunCommand(command);
    EXPECT_TRUE(done);
  }
};

TEST_F(SmallDialogsTest, TheConverterSearchOpensThePageOfTheCleanedExtensions) {
  const std::string site = HomePageAddress();
  const std::string base = site.back() == '/' ? site.substr(0, site.size() - 1) : site;
  const struct {
    std::string from;
    std::string to;
    std::string page;  // empty: refused with a warning
  } cases[] = {
      {"*.PNG", "J P G", base + "/find/png-jpg/"},
      {"\xC3\xA9", "jpg", ""},
  };
  for (const auto& c : cases) {
    dialogs_.opened_pages.clear();
    dialogs_.warnings.clear();
    bool still_open = false;
    WithDialog(Command::kCustomConverter, [&](wxDialog* dialog) {
      const auto fields = Find<wxTextCtrl>(dialog);
      ASSERT_EQ(fields.size(), 2u);
      fields[0]->ChangeValue(Wx(c.from));
      fields[1]->ChangeValue(Wx(c.to));
      Press(dialog->FindWindow(wxID_OK));
      still_open = dialog->IsModal();
    });
    EXPECT_EQ(still_open, c.page.empty()) << c.from;
    if (c.page.empty()) {
      EXPECT_TRUE(dialogs_.opened_pages.empty());
      ASSERT_EQ(dialogs_.warnings.size(), 1u);
      EXPECT_EQ(dialogs_.warnings[0].text, "Please, fill all required fields and try again!");
    } else {
      EXPECT_EQ(dialogs_.opened_pages, std::vector<std::string>{c.page}) << c.from;
    }
  }
}

TEST_F(SmallDialogsTest, EnterInAFieldSearches) {
  DialogWatcher watcher;
  watcher.press_ok = false;
  int ticks = 0;
  watcher.on_tick = [&](wxDialog* dialog) {
    if (!dialog->IsModal()) return;
    if (ticks++ == 0) {
      const auto fields = Find<wxTextCtrl>(dialog);
      fields[0]->ChangeValue("tiff");
      fields[1]->ChangeValue("webp");
      dialog->Raise();
      fields[1]->SetFocus();
      wxUIActionSimulator().Char(WXK_RETURN);
    } else if (ticks > 400) {
      dialog->EndModal(wxID_ABORT);  // Enter did not search
    }
  };
  window_->RunCommand(Command::kCustomConverter);
  EXPECT_LE(ticks, 400);
  ASSERT_EQ(dialogs_.opened_pages.size(), 1u);
  EXPECT_NE(dialogs_.opened_pages[0].find("/find/tiff-webp/"), std::string::npos);
  EXPECT_EQ(state_->job.custom_converter_choice_1, "tiff");
}

TEST_F(SmallDialogsTest, TheAboutBoxAndTheCommandsOpenTheMakersPages) {
  WithDialog(Command::kAbout, [&](wxDialog* dialog) {
    EXPECT_EQ(Utf8(dialog->GetTitle()), "About...");
    const auto banner = Find<wxStaticBitmap>(dialog);
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0]->GetBitmap().GetSize(), wxSize(360, 40));
    for (wxHyperlinkCtrl* link : Find<wxHyperlinkCtrl>(dialog)) {
      wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
      link->ProcessWindowEvent(click);
    }
  });
  window_->RunCommand(Command::kEmail);
  window_->RunCommand(Command::kWeb);
  EXPECT_EQ(dialogs_.opened_pages,
            (std::vector<std::string>{
                HomePageAddress(), "mailto:" + SupportEmailAddress(),
                "mailto:" + SupportEmailAddress() + "?subject=" + ProgramTitle() + " Feedback",
                HomePageAddress()}));
}

}  // namespace
}  // namespace quill
