// Runs a program as a child process with captured output, for tests of the built binary.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quill::testing {

struct ProgramResult {
  int exit_code = -1;  // the exit status, or 128 + signal number when a signal ended it
  std::string out;     // everything written to standard output
  std::string err;     // everything written to standard error
  // Everything written to the terminal of a program started on one, in the order written.
  std::string terminal;
};

struct RunOptions {
  // Variables set (or replaced) in the child's environment; an empty value removes the variable.
  std::map<std::string, std::string> env;
  std::string working_folder;  // empty: the test's own
  std::string input;           // written to the child's standard input, which is then closed
};

ProgramResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

class Terminal;

// Which of a program's output streams go to its terminal in place of a pipe.
struct TerminalStreams {
  bool output = false;
  bool error = false;
};

// A program started without waiting for it, so that a test can have several running at once.
// Its standard output can be read while it runs; a program that is not finished when this goes
// is killed.
class StartedProgram {
 public:
  // Starts `argv` like RunProgram with its standard input on `input_fd`, which the caller keeps
  // (a terminal, for a program that waits for a key there); `options.input` is not used.
  StartedProgram(const std::vector<std::string>& argv, const RunOptions& options, int input_fd);
  // Starts `argv` on `terminal`: its standard input and the streams of `on_terminal` go there.
  // The terminal's own copy of its program side is closed, so that the end of what the program
  // writes there is seen when the program has gone.
  StartedProgram(const std::vector<std::string>& argv, const RunOptions& options,
                 Terminal& terminal, TerminalStreams on_terminal);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  // Reads the program's output until its standard output holds `text`; false when the program
  // closed its output first.
  bool WaitForOutput(const std::string& text);
  // Reads the rest of the output and waits for the program's end.
  ProgramResult Finish();

 private:
  // Reads what is ready on either stream, waiting for something; false when both are closed.
  bool ReadSome();

  int pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  int terminal_fd_ = -1;  // the user side of the program's terminal; the terminal owns it
  ProgramResult result_;
};

// A pseudo-terminal: its other side is what a program sees as its terminal.
class Terminal {
 public:
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool valid() const { return program_side_ >= 0; }
  // The descriptor to give a program as its standard input.
  int program_side() const { return program_side_; }
  // Types `keys` as a user would.
  void Type(const std::string& keys) const;
  // Makes the terminal `columns` wide.
  void SetColumns(unsigned short columns) const;
  // Turns the terminal's output processing off, so that what a program writes arrives as
  // written ("\n" stays "\n" in place of "\r\n").
  void PassOutputUnchanged() const;
  // The descriptor that reads what a program writes to the terminal.
  int user_side() const { return user_side_; }
  // Closes the program side that the terminal itself keeps open.
  void CloseProgramSide();

 private:
  int user_side_ = -1;
  int program_side_ = -1;
};

// Splits output into lines at "\n".
std::vector<std::string> Lines(const std::string& text);

}  // namespace quill::testing
