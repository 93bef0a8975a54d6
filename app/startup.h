// Process start: the single-instance lock and the choice of console or desktop.
#pragma once

#include <string>
#include <vector>

namespace quill {

// Runs the program with the command-line parameters that follow the program name and returns
// the process exit code.
int RunProgram(const std::vector<std::string>& parameters);

}  // namespace quill
