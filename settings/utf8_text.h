// Telling UTF-8 text from other bytes, and reading bytes of the Latin-1 character set as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quill {

// The length of the longest prefix of `bytes` that is whole, valid UTF-8 (shortest forms only,
// no surrogates, nothing above U+10FFFF).
size_t Utf8PrefixLength(std::string_view bytes);

inline bool IsUtf8(std::string_view bytes) { return Utf8PrefixLength(bytes) == bytes.size(); }

// Every byte as the Latin-1 (ISO 8859-1) character of its code, in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

}  // namespace quill
