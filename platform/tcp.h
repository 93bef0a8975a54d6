// TCP connections for small clients: every step, name resolution included, ends by a deadline,
// so that nothing here waits longer than its caller allows.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quill::platform {

using Deadline = std::chrono::steady_clock::time_point;

class TcpConnection {
 public:
  TcpConnection() = default;
  TcpConnection(TcpConnection&& other) noexcept;
  TcpConnection& operator=(TcpConnection&& other) noexcept;
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;
  ~TcpConnection();

  // Resolves `host` (an IPv4 or IPv6 address, or a name for the system's resolver) and connects
  // to `port`, trying the resolver's addresses in its order. Gives up at `deadline`, also while
  // the resolver is still waiting for an answer. Not open on any failure.
  static TcpConnection Open(const std::string& host, uint16_t port, Deadline deadline);

  bool is_open() const { return fd_ >= 0; }

  // Sends all of `bytes`, waiting for room until `deadline`; false on an error or the deadline.
  bool SendAll(std::string_view bytes, Deadline deadline);

  enum class Received { kData, kNothingWaiting, kClosed, kFailed };
  struct ReceiveResult {
    Received status = Received::kFailed;
    size_t count = 0;  // bytes stored, for kData
  };
  // Stores what has arrived into `buffer` without waiting for more.
  ReceiveResult ReceiveNow(std::span<char> buffer);

  // Waits at most `wait` for something to receive or for the end of the connection.
  void WaitReadable(std::chrono::milliseconds wait);

  void Close();

 private:
  explicit TcpConnection(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace quill::platform
