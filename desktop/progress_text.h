// The texts of the progress dialogs: their titles and the line that shows the current file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "i18n/language_table.h"

namespace quill {

// `path` as it fits a line `line_width` pixels wide at `average_char_width` pixels a character:
// as it is when it fits, otherwise its first and last k characters around "...", with
// k = (characters that fit - 3) / 2. Characters are whole UTF-8 sequences, never cut.
std::string ShortenPath(std::string_view path, int average_char_width, int line_width = 280);

// A title such as "Converting (3/10)": the text of `group`/`key` followed by a blank and the
// progress text with the two counts.
std::string ProgressTitle(const LanguageTable& table, std::string_view group, std::string_view key,
                          uint64_t processed, uint64_t total);

}  // namespace quill
