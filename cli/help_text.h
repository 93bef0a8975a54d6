// The console's help text and its header.
#pragma once

#include <string>
#include <vector>

namespace quill {

// The help text, line by line. `program` is the name the program was started by; the example input
// extensions are drawn from the edition's input formats by `pick`, which receives the number of
// choices and returns an index below it.
std::vector<std::string> HelpLines(const std::string& program, int (*pick)(int count));

// The header printed before a run: the program title, the maker's notice, the web address and
// a blank line.
std::vector<std::string> HeaderLines();

}  // namespace quill
