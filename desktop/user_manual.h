// Where the user manual is: the HTML pages that the build writes and the installation keeps.
#pragma once

#include <string>

namespace quill {

// The manual's first page: "doc/manual/index.html" beside the program (the build folder), else
// the installation's share/doc/quillpix/manual/index.html found from the program's folder (a
// program in <prefix>/bin/), which is also the answer when neither exists: the caller checks that
// the page is there and names this path when it is not.
std::string UserManualPage(const std::string& program_folder);

}  // namespace quill
