// Child processes for tests: fork and exec with pipes, read both streams until they close.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quill::testing {

namespace {

// In the child: the standard streams, the environment and the working folder of `options`, then
// the program. Never returns.
[[noreturn]] void ExecChild(const std::vector<std::string>& argv, const RunOptions& options,
                            int in_fd, int out_fd, int err_fd) {
  dup2(in_fd, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  dup2(err_fd, STDERR_FILENO);
  for (const auto& [name, value] : options.env) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  if (!options.working_folder.empty() && chdir(options.working_folder.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

int WaitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
  ProgramResult result;
  int out_pipe[2], err_pipe[2], in_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0 ||
      pipe2(in_pipe, O_CLOEXEC) != 0) {
    return result;
  }
  const pid_t pid = fork();
  if (pid == 0) ExecChild(argv, options, in_pipe[0], out_pipe[1], err_pipe[1]);
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  signal(SIGPIPE, SIG_IGN);
  size_t written = 0;
  if (options.input.empty()) {
    close(in_pipe[1]);
    in_pipe[1] = -1;
  }
  pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {in_pipe[1], POLLOUT, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_reads = 2;
  while (open_reads > 0) {
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
        char buffer[65536];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          sinks[i]->append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          close(fds[i].fd);
          fds[i].fd = -1;
          --open_reads;
        }
      }
    }
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n =
          write(fds[2].fd, options.input.data() + written, options.input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      if (n < 0 || written == options.input.size()) {
        close(fds[2].fd);
        fds[2].fd = -1;
      }
    }
  }
  if (fds[2].fd >= 0) close(fds[2].fd);
  result.exit_code = WaitForExit(pid);
  return result;
}

StartedProgram::StartedProgram(const std::vector<std::string>& argv, const RunOptions& options,
                               int input_fd) {
  int out_pipe[2], err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(out_pipe[0]);
    close(out_pipe[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) ExecChild(argv, options, input_fd, out_pipe[1], err_pipe[1]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  out_fd_ = out_pipe[0];
  err_fd_ = err_pipe[0];
}

StartedProgram::StartedProgram(const std::vector<std::string>& argv, const RunOptions& options,
                               Terminal& terminal, TerminalStreams on_terminal) {
  const int program_side = terminal.program_side();
  int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
  if (program_side < 0) return;
  if (!on_terminal.output && pipe2(out_pipe, O_CLOEXEC) != 0) return;
  if (!on_terminal.error && pipe2(err_pipe, O_CLOEXEC) != 0) {
    if (out_pipe[0] >= 0) close(out_pipe[0]);
    if (out_pipe[1] >= 0) close(out_pipe[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    ExecChild(argv, options, program_side, on_terminal.output ? program_side : out_pipe[1],
              on_terminal.error ? program_side : err_pipe[1]);
  }
  if (out_pipe[1] >= 0) close(out_pipe[1]);
  if (err_pipe[1] >= 0) close(err_pipe[1]);
  out_fd_ = out_pipe[0];
  err_fd_ = err_pipe[0];
  terminal.CloseProgramSide();
  terminal_fd_ = terminal.user_side();
}

StartedProgram::~StartedProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    WaitForExit(pid_);
  }
  if (out_fd_ >= 0) close(out_fd_);
  if (err_fd_ >= 0) close(err_fd_);
}

bool StartedProgram::ReadSome() {
  pollfd fds[3] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}, {terminal_fd_, POLLIN, 0}};
  if (out_fd_ < 0 && err_fd_ < 0 && terminal_fd_ < 0) return false;
  if (poll(fds, 3, -1) < 0) return errno == EINTR;
  int* descriptors[3] = {&out_fd_, &err_fd_, &terminal_fd_};
  std::string* sinks[3] = {&result_.out, &result_.err, &result_.terminal};
  for (int i = 0; i < 3; ++i) {
    if (*descriptors[i] < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    char buffer[65536];
    const ssize_t n = read(*descriptors[i], buffer, sizeof buffer);
    if (n > 0) {
      sinks[i]->append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      // A terminal's user side reads EIO once every program side has closed; the terminal
      // keeps the descriptor.
      if (i < 2) close(*descriptors[i]);
      *descriptors[i] = -1;
    }
  }
  return true;
}

bool StartedProgram::WaitForOutput(const std::string& text) {
  while (result_.out.find(text) == std::string::npos) {
    if (out_fd_ < 0 || !ReadSome()) return result_.out.find(text) != std::string::npos;
  }
  return true;
}

ProgramResult StartedProgram::Finish() {
  while (ReadSome()) {
  }
  if (pid_ > 0) {
    result_.exit_code = WaitForExit(pid_);
    pid_ = -1;
  }
  return result_;
}

Terminal::Terminal() {
  user_side_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (user_side_ < 0 || grantpt(user_side_) != 0 || unlockpt(user_side_) != 0) return;
  const char* name = ptsname(user_side_);
  if (name != nullptr) program_side_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
}

Terminal::~Terminal() {
  if (program_side_ >= 0) close(program_side_);
  if (user_side_ >= 0) close(user_side_);
}

void Terminal::Type(const std::string& keys) const {
  size_t done = 0;
  while (done < keys.size()) {
    const ssize_t n = write(user_side_, keys.data() + done, keys.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void Terminal::SetColumns(unsigned short columns) const {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  ioctl(user_side_, TIOCSWINSZ, &size);
}

void Terminal::PassOutputUnchanged() const {
  termios mode{};
  if (tcgetattr(program_side_, &mode) != 0) return;
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(program_side_, TCSANOW, &mode);
}

void Terminal::CloseProgramSide() {
  if (program_side_ >= 0) close(program_side_);
  program_side_ = -1;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace quill::testing
