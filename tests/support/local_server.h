// A TCP server of the test's own on 127.0.0.1 (an ephemeral port): it takes one connection at a
// time, reads the client's request up to its empty line, keeps it, and answers as the test's
// script says. Started by its constructor and stopped by its destructor, which also ends a
// script that is still waiting.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quill::testing {

// The accepted connection, as a script sees it.
class ServerConnection {
 public:
  ServerConnection(int fd, int stop_fd) : fd_(fd), stop_fd_(stop_fd) {}

  // Sends all of `bytes`; false when the client has gone (closed or reset) or the server stops.
  bool Send(std::string_view bytes);

  // Waits up to `wait` for the client to close the connection (what else it sends is dropped);
  // true when it closed, false when the time passed or the server stops.
  bool ClientClosedWithin(std::chrono::milliseconds wait);

  // True once the server has been told to stop.
  bool stopping() const;

 private:
  friend class LocalServer;
  // Reads up to and including the first empty line ("\r\n\r\n"), or until the client stops
  // sending, for at most 10 seconds.
  std::string ReadRequest();

  int fd_;
  int stop_fd_;
};

class LocalServer {
 public:
  using Script = std::function<void(ServerConnection&)>;

  // Listens on 127.0.0.1 with a port the system chooses. A script that returns closes the
  // connection.
  explicit LocalServer(Script script);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  uint16_t port() const { return port_; }
  // "127.0.0.1:<port>".
  std::string address() const;
  // The requests of the connections so far, in order.
  std::vector<std::string> requests() const;
  // Waits up to `wait` for the script of the `count`th connection to end; true when it has.
  bool WaitForConnectionsDone(size_t count, std::chrono::milliseconds wait) const;

 private:
  void Serve();

  Script script_;
  int listen_fd_ = -1;
  int stop_pipe_[2] = {-1, -1};
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable done_changed_;
  std::vector<std::string> requests_;
  size_t done_ = 0;
  std::thread thread_;
};

}  // namespace quill::testing
