// The console: line output, the terminal on standard error, and waiting for a key.
#pragma once

#include <string_view>

namespace quill::platform {

// Writes the text and one line end to standard output and flushes it, so that a script reading
// the output sees each line as soon as it is printed.
void PrintLine(std::string_view text);

// The same on standard error, for error lines and other messages that are not part of the
// console report, so that a script reading the report never takes them for it.
void PrintErrorLine(std::string_view text);

// Whether standard error is a terminal, where a line redrawn in place can be shown.
bool ErrorIsTerminal();

// The width in columns of the terminal on standard error, asked anew at each call so that a
// resized window is followed; 80 when it is not known.
int ErrorColumns();

// Writes `text` to standard error as it is, without a line end: for a line redrawn in place.
void WriteError(std::string_view text);

// When standard input is a terminal, waits until a key that yields a character is pressed
// (keys such as Shift or the arrows do not end the wait). Otherwise returns at once.
void WaitForKey();

}  // namespace quill::platform
