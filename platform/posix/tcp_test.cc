#include "platform/tcp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quill::platform {
namespace {

using Clock = std::chrono::steady_clock;

// A socket listening on 127.0.0.1 with the given backlog; closed by the destructor.
struct Listener {
  explicit Listener(int backlog) {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(listen(fd, backlog), 0);
    EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
    port = ntohs(address.sin_port);
  }
  ~Listener() { close(fd); }
  int fd = -1;
  uint16_t port = 0;
};

TEST(TcpConnectionTest, ExchangesBytesAndSeesTheClose) {
  Listener listener(4);
  TcpConnection client =
      TcpConnection::Open("127.0.0.1", listener.port, Clock::now() + std::chrono::seconds(10));
  ASSERT_TRUE(client.is_open());
  const int server = accept(listener.fd, nullptr, nullptr);
  ASSERT_GE(server, 0);
  ASSERT_TRUE(client.SendAll("ping", Clock::now() + std::chrono::seconds(10)));
  char got[4];
  ASSERT_EQ(recv(server, got, 4, MSG_WAITALL), 4);
  EXPECT_EQ(std::string(got, 4), "ping");

  char buffer[16];
  EXPECT_EQ(client.ReceiveNow(buffer).status, TcpConnection::Received::kNothingWaiting);
  ASSERT_EQ(send(server, "pong", 4, 0), 4);
  close(server);
  std::string received;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    const auto result = client.ReceiveNow(buffer);
    if (result.status == TcpConnection::Received::kData) {
      received.append(buffer, result.count);
    } else if (result.status == TcpConnection::Received::kClosed) {
      break;
    } else {
      client.WaitReadable(std::chrono::milliseconds(20));
    }
  }
  EXPECT_EQ(received, "pong");
  EXPECT_EQ(client.ReceiveNow(buffer).status, TcpConnection::Received::kClosed);
}

TEST(TcpConnectionTest, AConnectThatGetsNoAnswerEndsAtTheDeadline) {
  // With a backlog of 0 one waiting connection fills the queue; the system drops the next
  // one's handshake, so its connect would wait for minutes.
  Listener listener(0);
  TcpConnection first =
      TcpConnection::Open("127.0.0.1", listener.port, Clock::now() + std::chrono::seconds(10));
  ASSERT_TRUE(first.is_open());
  const auto deadline = Clock::now() + std::chrono::milliseconds(500);
  const TcpConnection second = TcpConnection::Open("127.0.0.1", listener.port, deadline);
  EXPECT_FALSE(second.is_open());
  EXPECT_GE(Clock::now(), deadline);
}

TEST(TcpConnectionTest, RefusedOrUnresolvableHostsDoNotOpen) {
  uint16_t closed_port = 0;
  {
    Listener listener(1);
    closed_port = listener.port;
  }
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  EXPECT_FALSE(TcpConnection::Open("127.0.0.1", closed_port, deadline).is_open());
  EXPECT_FALSE(TcpConnection::Open("", 80, deadline).is_open());
  // A reserved name that no resolver knows.
  EXPECT_FALSE(TcpConnection::Open("no-such-host.invalid", 80, deadline).is_open());
}

}  // namespace
}  // namespace quill::platform
