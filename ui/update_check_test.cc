// The update check of the desktop against a server of the test's own on 127.0.0.1.
#include "ui/update_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/posix/test_util.h"
#include "settings/product.h"
#include "tests/support/local_server.h"
#include "ui/main_window_fixture.h"
#include "update/update_check.h"

namespace quill {
namespace {

using platform::testing::ScopedEnv;
using testing::LocalServer;
using testing::ServerConnection;

constexpr int32_t kDay = 86400;

LocalServer::Script Reply(std::string body) {
  return [body](ServerConnection& connection) {
    connection.Send("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body);
  };
}

// Message boxes as "title: text", so that a failure shows them.
std::vector<std::string> Shown(const std::vector<ScriptedDialogs::Message>& messages) {
  std::vector<std::string> lines;
  for (const auto& m : messages) lines.push_back(m.title + ": " + m.text);
  return lines;
}

using UpdateCheckTest = MainWindowTest;

TEST_F(UpdateCheckTest, TheUpdatesCommandShowsWhatTheServerSaid) {
  const std::string newer = std::to_string(kVersionNumber + 1);
  const std::string same = std::to_string(kVersionNumber);
  using Lines = std::vector<std::string>;
  const Lines none;
  const Lines new_update = {
      "New Update: A new version of Quillmere is available! Are you ready to download it right "
      "now?"};
  const struct {
    const char* name;
    std::string body;
    bool answer_yes;
    Lines asked;
    Lines informations;
    Lines errors;
    bool home_page_opened;
  } cases[] = {
      {"newer, Yes", newer, true, new_update, none, none, true},
      {"newer, No", newer, false, new_update, none, none, false},
      {"same",
       same,
       true,
       none,
       {"No Update: There is no update of Quillmere yet. You're using the most recent version."},
       none,
       false},
      {"no number", "<html>", true, none, none, {"Error: Internet connection problems!"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalServer server(Reply(c.body));
    ScopedEnv env(kUpdateServerVariable, server.address());
    dialogs_ = ScriptedDialogs();
    dialogs_.answer_yes = c.answer_yes;
    window_->RunCommand(Command::kUpdates);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(Shown(dialogs_.asked), c.asked);
    EXPECT_EQ(Shown(dialogs_.informations), c.informations);
    EXPECT_EQ(Shown(dialogs_.errors), c.errors);
    EXPECT_EQ(dialogs_.opened_pages, c.home_page_opened
                                         ? std::vector<std::string>{HomePageAddress()}
                                         : std::vector<std::string>{});
  }
}

TEST_F(UpdateCheckTest, TheWindowRunsItsEventsWhileTheServerIsSlow) {
  // The server answers only when the window's event loop has run while the check waits: a
  // check that held the window's thread would never see its answer (and fail after the
  // fetch's time-out).
  std::mutex mutex;
  std::condition_variable released_cv;
  bool released = false;
  std::atomic<bool> answered_after_release{false};
  LocalServer server([&](ServerConnection& connection) {
    std::unique_lock lock(mutex);
    if (!released_cv.wait_for(lock, std::chrono::seconds(30), [&] { return released; })) return;
    answered_after_release =
        connection.Send("HTTP/1.0 200 OK\r\n\r\n" + std::to_string(kVersionNumber + 1));
  });
  ScopedEnv env(kUpdateServerVariable, server.address());
  DialogWatcher watcher;
  std::string busy_title;
  watcher.on_tick = [&](wxDialog* dialog) {
    busy_title = Utf8(dialog->GetTitle());
    {
      const std::lock_guard lock(mutex);
      released = true;
    }
    released_cv.notify_all();
  };
  dialogs_.answer_yes = false;
  window_->RunCommand(Command::kUpdates);
  EXPECT_EQ(busy_title, "Check for Updates");
  EXPECT_TRUE(answered_after_release);
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].title, "New Update");
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(UpdateCheckTest, TheScheduledCheckAsksWhenDueAndMovesTheDate) {
  if (!ScheduledUpdateCheckBuilt()) GTEST_SKIP() << "built without the scheduled check";
  const int32_t now = platform::CurrentDate();
  const struct {
    const char* name;
    int32_t range;
    int32_t date;
    bool answer_yes;
    bool asked;
    bool checked;
  } cases[] = {
      {"due, No", 1, now - 7 * kDay - 60, false, true, false},
      {"due, Yes", 1, now - 7 * kDay - 60, true, true, true},
      {"not due", 1, now - 6 * kDay, true, false, false},
      {"never", kUpdateRangeNever, now - 3650 * kDay, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalServer server(Reply(std::to_string(kVersionNumber)));
    ScopedEnv env(kUpdateServerVariable, server.address());
    dialogs_ = ScriptedDialogs();
    dialogs_.answer_yes = c.answer_yes;
    Settings& settings = state_->settings;
    settings.update_range = c.range;
    settings.update_date = c.date;
    const int32_t before = platform::CurrentDate();
    RunScheduledUpdateCheck(*window_);
    if (c.asked) {
      ASSERT_EQ(dialogs_.asked.size(), 1u);
      EXPECT_EQ(dialogs_.asked[0].title, "Check for Updates");
      EXPECT_EQ(dialogs_.asked[0].text, "Do you want to check for updates?");
      EXPECT_GE(settings.update_date, before);
    } else {
      EXPECT_TRUE(dialogs_.asked.empty());
      EXPECT_EQ(settings.update_date, c.date);
    }
    EXPECT_EQ(server.requests().size(), c.checked ? 1u : 0u);
    EXPECT_EQ(dialogs_.informations.size(), c.checked ? 1u : 0u);
  }
}

}  // namespace
}  // namespace quill
