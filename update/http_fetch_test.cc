// The HTTP client against a server of the test's own on 127.0.0.1.
#include "update/http_fetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "tests/support/local_server.h"
#include "update/update_check.h"

namespace quill {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::LocalServer;
using testing::ServerConnection;

// A server that answers every request with `reply` and closes the connection.
LocalServer::Script Reply(std::string reply) {
  return [reply](ServerConnection& connection) { connection.Send(reply); };
}

std::string UrlOf(const LocalServer& server) {
  return "http://" + server.address() + "/files/quillpix.dat";
}

TEST(SplitUrlTest, HostPortAndPath) {
  const struct {
    const char* url;
    UrlParts parts;
  } cases[] = {
      {"http://www.quillmere.example/files/quillpix.dat",
       {"www.quillmere.example", 80, "/files/quillpix.dat"}},
      {"127.0.0.1:8080/files/quillpix.dat", {"127.0.0.1", 8080, "/files/quillpix.dat"}},
      {"HTTP://host", {"host", 80, "/"}},
      {"http://host:65535", {"host", 65535, "/"}},
      {"http://[::1]:81/x", {"[::1]", 81, "/x"}},
      {"http://[::1]/x", {"[::1]", 80, "/x"}},
      {"host/a?b=1:2", {"host", 80, "/a?b=1:2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::optional<UrlParts> parts = SplitUrl(c.url);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(*parts, c.parts);
  }
}

TEST(SplitUrlTest, RefusesWhatCannotBeRequested) {
  for (const char* url :
       {"", "http://", "http:///x", "host:", "host:0", "host:65536", "host:8o", "host:123456",
        "ho st/x", "host/x\r\nEvil: 1", "[::1", "[::1]x", "[]:80", "http://[::1]:/x"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(SplitUrl(url).has_value());
  }
}

TEST(FetchTextTest, SendsExactlyTheRequestLines) {
  const struct {
    const char* user_agent;
    const char* agent_line;
  } cases[] = {
      {"Quillmere 2.8", "User-Agent: Quillmere 2.8\r\n"},
      {"", "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; en)\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user_agent);
    LocalServer server(Reply("HTTP/1.0 200 OK\r\n\r\n281"));
    EXPECT_EQ(FetchText(UrlOf(server), c.user_agent), "281");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], std::string("GET /files/quillpix.dat HTTP/1.0\r\n") +
                                        "Host: 127.0.0.1\r\n" + "Accept: */*\r\n" + c.agent_line +
                                        "Connection: close\r\n" + "\r\n");
  }
}

TEST(FetchTextTest, ReadsTheFirstThreeCharactersOfTheBody) {
  using enum UpdateOutcome;
  const struct {
    const char* name;
    std::string reply;
    const char* text;
    UpdateOutcome outcome;  // against version 280
  } cases[] = {
      {"newer", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n281\r\n", "281", kNewer},
      {"same", "HTTP/1.0 200 OK\r\n\r\n280", "280", kNone},
      {"four digits", "HTTP/1.0 200 OK\r\n\r\n2800\r\n", "280", kNone},
      {"two leading blanks", "HTTP/1.0 200 OK\r\n\r\n  281", "281", kNewer},
      {"blanks only", "HTTP/1.0 200 OK\r\n\r\n     ", "", kConnectionProblem},
      {"status line not examined", "HTTP/1.0 404 Not Found\r\n\r\n281", "281", kNewer},
      {"html page", "HTTP/1.0 200 OK\r\n\r\n<html><body>281", "<ht", kConnectionProblem},
      {"garbage", "\x16\x03\x01\x02\xff\xfe garbage", "", kConnectionProblem},
      {"no empty line", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\n281", "", kConnectionProblem},
      {"body ends at the next empty line", "HTTP/1.0 200 OK\r\n\r\n \r\n\r\n281", "",
       kConnectionProblem},
      {"zero byte ends the reply",
       std::string("HTTP/1.0 200 OK\r\n\r\n2\0"
                   "81",
                   23),
       "2", kNone},
      {"closed without a reply", "", "", kConnectionProblem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalServer server(Reply(c.reply));
    const std::string text = FetchText(UrlOf(server), "Quillmere 2.8");
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(ReadUpdateReply(text, 280), c.outcome);
  }
}

TEST(FetchTextTest, TakesOnlyItsBufferOfAHugeReply) {
  // The client stops reading at its buffer's end and closes, so the server cannot send it all.
  std::atomic<bool> sent_all{true};
  LocalServer server([&](ServerConnection& connection) {
    sent_all = connection.Send("HTTP/1.0 200 OK\r\n\r\n" + std::string(10 << 20, '9'));
  });
  EXPECT_EQ(FetchText(UrlOf(server), "Quillmere 2.8"), "999");
  ASSERT_TRUE(server.WaitForConnectionsDone(1, seconds(60)));
  EXPECT_FALSE(sent_all);
}

TEST(FetchTextTest, HeadersLongerThanTheBufferGiveNoBody) {
  LocalServer server(
      Reply("HTTP/1.0 200 OK\r\nX-Padding: " + std::string(3000, 'a') + "\r\n\r\n281"));
  EXPECT_EQ(FetchText(UrlOf(server), "Quillmere 2.8"), "");
}

TEST(FetchTextTest, JoinsAReplyThatComesOneByteASecond) {
  LocalServer server([](ServerConnection& connection) {
    if (!connection.Send("HTTP/1.0 200 OK\r\n\r\n")) return;
    for (const char* digit : {"2", "8", "1"}) {
      if (connection.ClientClosedWithin(seconds(1)) || !connection.Send(digit)) return;
    }
  });
  EXPECT_EQ(FetchText(UrlOf(server), "Quillmere 2.8"), "281");
}

TEST(FetchTextTest, AReplyThatNeverEndsStopsAtTheTimeOut) {
  // One byte a second for as long as the client listens; a shorter time-out keeps the test
  // short. The fetch ends by itself, and the server sees it go.
  std::atomic<bool> client_left{false};
  LocalServer server([&](ServerConnection& connection) {
    if (!connection.Send("HTTP/1.0 200 OK\r\n\r\n")) return;
    while (!connection.stopping()) {
      if (!connection.Send("2") || connection.ClientClosedWithin(seconds(1))) {
        client_left = !connection.stopping();
        return;
      }
    }
  });
  const std::string text = FetchText(UrlOf(server), "Quillmere 2.8", milliseconds(1500));
  EXPECT_EQ(text.find_first_not_of('2'), std::string::npos) << text;
  ASSERT_TRUE(server.WaitForConnectionsDone(1, seconds(60)));
  EXPECT_TRUE(client_left);
}

TEST(FetchTextTest, ASilentServerEndsTheFetchAfterTheTimeOut) {
  std::atomic<bool> client_left{false};
  LocalServer server([&](ServerConnection& connection) {
    client_left = connection.ClientClosedWithin(seconds(60));
  });
  const auto start = std::chrono::steady_clock::now();
  const std::string text = FetchText(UrlOf(server), "Quillmere 2.8");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(text, "");
  EXPECT_EQ(ReadUpdateReply(text), UpdateOutcome::kConnectionProblem);
  // The server gets the whole time-out to answer.
  EXPECT_GE(waited, kFetchTimeOut);
  RecordProperty("waited_ms",
                 std::to_string(std::chrono::duration_cast<milliseconds>(waited).count()));
  ASSERT_TRUE(server.WaitForConnectionsDone(1, seconds(60)));
  EXPECT_TRUE(client_left);
}

TEST(FetchTextTest, NoServerGivesAnEmptyText) {
  // A port that was just free: nobody listens there any more.
  uint16_t port = 0;
  {
    LocalServer server(Reply(""));
    port = server.port();
  }
  EXPECT_EQ(FetchText("http://127.0.0.1:" + std::to_string(port) + "/", "Quillmere 2.8"), "");
}

}  // namespace
}  // namespace quill
