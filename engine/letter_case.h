// Letter case of UTF-8 text for file names: upper, lower and title case of the Latin, Greek and
// Cyrillic letters, every other byte kept as it is.
#pragma once

#include <string>
#include <string_view>

namespace quill {

// The text with its letters in upper or lower case. Only one- and two-byte characters change;
// a letter whose other case is longer (German sharp s) and bytes that are not valid UTF-8 stay
// as they are, so a file name that is not UTF-8 keeps its bytes.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// The first character in upper case, all others in lower case.
std::string TitleCase(std::string_view text);

}  // namespace quill
