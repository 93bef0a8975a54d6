// The schedule of the update check, the reading of the reply and check now against a server of
// the test's own.
#include "update/update_check.h"

#include <gtest/gtest.h>

#include "platform/posix/test_util.h"
#include "tests/support/local_server.h"

namespace quill {
namespace {

using platform::testing::ScopedEnv;
using testing::LocalServer;
using testing::ServerConnection;

constexpr int32_t kDay = 86400;

TEST(UpdateCheckDueTest, AsksOnlyStrictlyAfterTheInterval) {
  const int32_t date = 1'700'000'000;
  const struct {
    int32_t range;
    int32_t now;
    bool due;
  } cases[] = {
      {0, date + kDay, false},
      {0, date + kDay + 1, true},
      {1, date + 7 * kDay, false},
      {1, date + 7 * kDay + 1, true},
      {2, date + 30 * kDay, false},
      {2, date + 30 * kDay + 1, true},
      {3, date + 90 * kDay, false},
      {3, date + 90 * kDay + 1, true},
      {4, date + 180 * kDay, false},
      {4, date + 180 * kDay + 1, true},
      // Values outside the list wait 30 days, as "every month" does.
      {6, date + 30 * kDay, false},
      {6, date + 30 * kDay + 1, true},
      {-1, date + 30 * kDay + 1, true},
      // Never, however long ago the last check came due.
      {5, date + 3650 * kDay, false},
      {5, INT32_MAX, false},
      // A date in the future (a clock set back) waits.
      {0, date - kDay, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "range " << c.range << ", now " << c.now);
    Settings settings;
    settings.update_range = c.range;
    settings.update_date = date;
    EXPECT_EQ(UpdateCheckDue(settings, c.now), c.due);
  }
}

TEST(UpdateCheckDueTest, NoOverflowAtTheEndsOfTheDateRange) {
  Settings settings;
  settings.update_range = 4;
  settings.update_date = INT32_MAX - kDay;
  EXPECT_FALSE(UpdateCheckDue(settings, INT32_MAX));
  settings.update_date = INT32_MIN;
  EXPECT_TRUE(UpdateCheckDue(settings, 0));
}

TEST(ReadUpdateReplyTest, TheNumberRuleAgainstTheVersion) {
  using enum UpdateOutcome;
  const struct {
    const char* reply;
    UpdateOutcome outcome;  // against version 280
  } cases[] = {
      {"281", kNewer},
      {"280", kNone},
      {"279", kNone},
      {"999", kNewer},
      {" 28", kNone},  // blanks skipped: 28
      {"\t29", kNone},
      {"+29", kNone},
      {"-28", kNone},
      {"$FF", kNone},  // 255
      {"$1F", kNone},
      {"%11", kNone},  // 3
      {"28x", kNone},
      {"", kConnectionProblem},
      {"abc", kConnectionProblem},
      {"0", kConnectionProblem},
      {"-0", kConnectionProblem},
      {"$", kConnectionProblem},
      {"%2", kConnectionProblem},
      {"$x1", kConnectionProblem},
      {"<ht", kConnectionProblem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(ReadUpdateReply(c.reply, 280), c.outcome);
  }
  // Hexadecimal and binary numbers count by their value.
  EXPECT_EQ(ReadUpdateReply("$FF", 254), kNewer);
  EXPECT_EQ(ReadUpdateReply("%11", 2), kNewer);
}

TEST(UpdateServerTest, TheEnvironmentReplacesTheBuildsServer) {
  {
    ScopedEnv unset(kUpdateServerVariable, nullptr);
    EXPECT_EQ(UpdateDataUrl(),
              "http://" + std::string(QUILL_TEST_UPDATE_SERVER) + "/files/quillpix.dat");
  }
  {
    ScopedEnv empty(kUpdateServerVariable, "");
    EXPECT_EQ(UpdateServerAddress(), QUILL_TEST_UPDATE_SERVER);
  }
  ScopedEnv set(kUpdateServerVariable, "127.0.0.1:8080");
  EXPECT_EQ(UpdateDataUrl(), "http://127.0.0.1:8080/files/quillpix.dat");
}

TEST(CheckNowTest, AsksTheServerOfTheEnvironmentForTheDataFile) {
  LocalServer server([](ServerConnection& connection) {
    connection.Send("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" +
                    std::to_string(kVersionNumber + 1) + "\r\n");
  });
  ScopedEnv env(kUpdateServerVariable, server.address());
  EXPECT_EQ(CheckNow(), UpdateOutcome::kNewer);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0],
            "GET /files/quillpix.dat HTTP/1.0\r\n"
            "Host: 127.0.0.1\r\n"
            "Accept: */*\r\n"
            "User-Agent: " +
                ProgramTitle() +
                "\r\n"
                "Connection: close\r\n"
                "\r\n");
}

}  // namespace
}  // namespace quill
