// Process start: the choice of console or desktop, and the desktop's single-instance lock.
#pragma once

#include <string>
#include <vector>

namespace quill {

// Runs the program with the command-line parameters that follow the program name and returns
// the process exit code.
int RunProgram(const std::vector<std::string>& parameters);

}  // namespace quill
