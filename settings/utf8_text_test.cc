#include "settings/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

TEST(Utf8TextTest, TheLongestValidPrefix) {
  const struct {
    std::string bytes;
    size_t valid;
  } cases[] = {
      {"", 0},
      {"plain", 5},
      {"caf\xC3\xA9", 5},
      {"\xE2\x82\xAC \xF0\x9F\x8E\xA8", 8},
      {"\xF4\x8F\xBF\xBF", 4},   // U+10FFFF, the last code point
      {"a\xF4\x90\x80\x80", 1},  // above it
      {"a\xC0\xAF", 1},          // a longer form of "/"
      {"a\xE0\x80\xAF", 1},      // and another
      {"a\xED\xA0\x80", 1},      // a surrogate
      {"a\xC3", 1},              // cut short
      {"a\xC3(", 1},             // no continuation byte
      {"a\x80", 1},              // a continuation byte alone
      {"a\xFF", 1},
      {std::string("a\0b", 3), 3},  // NUL is a character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8PrefixLength(c.bytes), c.valid) << c.bytes;
    EXPECT_EQ(IsUtf8(c.bytes), c.valid == c.bytes.size()) << c.bytes;
  }
  EXPECT_EQ(Latin1ToUtf8("caf\xE9 \xFF!"), "caf\xC3\xA9 \xC3\xBF!");
}

}  // namespace
}  // namespace quill
