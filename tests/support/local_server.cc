// The tests' local TCP server on POSIX sockets.
#include "tests/support/local_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quill::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for `events` on `fd` or for the stop pipe, up to `wait`: 1 when `fd` is ready, 0 when
// the time passed, -1 when the server stops.
int WaitFor(int fd, short events, int stop_fd, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  while (true) {
    pollfd entries[2] = {{fd, events, 0}, {stop_fd, POLLIN, 0}};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int ready = poll(entries, 2, left > 0 ? static_cast<int>(left) : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (entries[1].revents != 0) return -1;
    if (entries[0].revents != 0) return 1;
    if (left <= 0) return 0;
  }
}

}  // namespace

bool ServerConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    if (stopping()) return false;
    const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (WaitFor(fd_, POLLOUT, stop_fd_, std::chrono::seconds(30)) != 1) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool ServerConnection::ClientClosedWithin(std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  char dropped[4096];
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (WaitFor(fd_, POLLIN, stop_fd_, left.count() > 0 ? left : std::chrono::milliseconds(0)) !=
        1) {
      return false;
    }
    const ssize_t got = recv(fd_, dropped, sizeof dropped, MSG_DONTWAIT);
    if (got == 0) return true;
    if (got < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return true;
  }
}

bool ServerConnection::stopping() const {
  pollfd entry{stop_fd_, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
}

std::string ServerConnection::ReadRequest() {
  std::string request;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  char chunk[1024];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || WaitFor(fd_, POLLIN, stop_fd_, left) != 1) break;
    const ssize_t got = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (got <= 0) break;
    request.append(chunk, static_cast<size_t>(got));
  }
  return request;
}

LocalServer::LocalServer(Script script) : script_(std::move(script)) {
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  const bool listening =
      listen_fd_ >= 0 && bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      listen(listen_fd_, 8) == 0 &&
      getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
      pipe2(stop_pipe_, O_CLOEXEC) == 0;
  EXPECT_TRUE(listening) << "the local server could not listen: " << std::strerror(errno);
  if (!listening) return;
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LocalServer::~LocalServer() {
  if (stop_pipe_[1] >= 0) {
    const char stop = 's';
    while (write(stop_pipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
  }
  if (thread_.joinable()) thread_.join();
  for (const int fd : {listen_fd_, stop_pipe_[0], stop_pipe_[1]}) {
    if (fd >= 0) close(fd);
  }
}

std::string LocalServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LocalServer::requests() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool LocalServer::WaitForConnectionsDone(size_t count, std::chrono::milliseconds wait) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return done_changed_.wait_for(lock, wait, [&] { return done_ >= count; });
}

void LocalServer::Serve() {
  while (true) {
    if (WaitFor(listen_fd_, POLLIN, stop_pipe_[0], std::chrono::hours(1)) != 1) return;
    const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ServerConnection connection(fd, stop_pipe_[0]);
    const std::string request = connection.ReadRequest();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request);
    }
    script_(connection);
    close(fd);
    const std::lock_guard<std::mutex> lock(mutex_);
    ++done_;
    done_changed_.notify_all();
  }
}

}  // namespace quill::testing
