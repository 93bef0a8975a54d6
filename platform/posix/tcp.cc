// TCP connections on POSIX sockets: the resolver on a helper thread, a non-blocking connect and
// poll for every wait.
#include "platform/tcp.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace quill::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline` for poll, 0 when it has passed.
int MillisecondsLeft(Deadline deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<int64_t>(left, 0, 1'000'000));
}

// Waits for `events` on `fd` until `deadline`; false when the deadline came first or poll failed.
bool WaitFor(int fd, short events, Deadline deadline) {
  while (true) {
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, MillisecondsLeft(deadline));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (Clock::now() >= deadline) return false;
  }
}

// One name lookup, shared by the caller and the thread that runs it: getaddrinfo cannot be
// bounded in time, so a caller whose deadline passes leaves the lookup to end on its own, and
// whichever of the two finishes last frees the state.
struct Lookup {
  std::mutex mutex;
  std::condition_variable done_changed;
  bool done = false;
  bool abandoned = false;
  addrinfo* addresses = nullptr;
};

struct AddressesDeleter {
  void operator()(addrinfo* addresses) const { freeaddrinfo(addresses); }
};
using Addresses = std::unique_ptr<addrinfo, AddressesDeleter>;

Addresses Resolve(const std::string& host, uint16_t port, Deadline deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = AI_NUMERICSERV;
  const std::string service = std::to_string(port);

  // A numeric address needs no resolver, so it is read at once.
  addrinfo numeric_hints = hints;
  numeric_hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* addresses = nullptr;
  if (getaddrinfo(host.c_str(), service.c_str(), &numeric_hints, &addresses) == 0) {
    return Addresses(addresses);
  }

  auto lookup = std::make_shared<Lookup>();
  std::thread([lookup, host, service, hints] {
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) found = nullptr;
    const std::lock_guard<std::mutex> lock(lookup->mutex);
    if (lookup->abandoned) {
      if (found != nullptr) freeaddrinfo(found);
    } else {
      lookup->addresses = found;
    }
    lookup->done = true;
    lookup->done_changed.notify_all();
  }).detach();

  std::unique_lock<std::mutex> lock(lookup->mutex);
  if (!lookup->done_changed.wait_until(lock, deadline, [&] { return lookup->done; })) {
    lookup->abandoned = true;
    return nullptr;
  }
  return Addresses(std::exchange(lookup->addresses, nullptr));
}

// Connects a non-blocking socket to one address by `deadline`; the socket, or -1.
int ConnectTo(const addrinfo& address, Deadline deadline) {
  const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                        address.ai_protocol);
  if (fd < 0) return -1;
  if (connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  if (errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return fd;
  }
  close(fd);
  return -1;
}

}  // namespace

TcpConnection::TcpConnection(TcpConnection&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

TcpConnection::~TcpConnection() { Close(); }

void TcpConnection::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

TcpConnection TcpConnection::Open(const std::string& host, uint16_t port, Deadline deadline) {
  if (host.empty()) return {};
  const Addresses addresses = Resolve(host, port, deadline);
  for (const addrinfo* a = addresses.get(); a != nullptr; a = a->ai_next) {
    if (Clock::now() >= deadline) break;
    const int fd = ConnectTo(*a, deadline);
    if (fd >= 0) return TcpConnection(fd);
  }
  return {};
}

bool TcpConnection::SendAll(std::string_view bytes, Deadline deadline) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    // MSG_NOSIGNAL: a peer that has gone away gives an error here, not a signal that ends the
    // program.
    const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd_, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

TcpConnection::ReceiveResult TcpConnection::ReceiveNow(std::span<char> buffer) {
  if (fd_ < 0) return {Received::kFailed, 0};
  if (buffer.empty()) return {Received::kNothingWaiting, 0};
  while (true) {
    const ssize_t count = recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count > 0) return {Received::kData, static_cast<size_t>(count)};
    if (count == 0) return {Received::kClosed, 0};
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {Received::kNothingWaiting, 0};
    return {Received::kFailed, 0};
  }
}

void TcpConnection::WaitReadable(std::chrono::milliseconds wait) {
  if (fd_ < 0) return;
  WaitFor(fd_, POLLIN, Clock::now() + wait);
}

}  // namespace quill::platform
