#include "platform/text_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <cwchar>
#include <string>
#include <thread>

namespace quill::platform {
namespace {

std::string Codeset() { return nl_langinfo(CODESET); }

// A two-byte UTF-8 character decodes as one character only in a UTF-8 locale.
bool DecodesUtf8() {
  std::mbstate_t state{};
  wchar_t c = 0;
  return std::mbrtowc(&c, "\xC3\xA9", 2, &state) == 2 && c == L'\u00E9';
}

TEST(Utf8ThreadLocaleTest, TheThreadConvertsAsUtf8WhileTheScopeLivesAndOthersDoNot) {
  // The test program runs in the "C" locale, as a process does before it chooses one.
  const std::string before = Codeset();
  ASSERT_NE(before, "UTF-8");
  ASSERT_FALSE(DecodesUtf8());
  {
    Utf8ThreadLocale scope;
    ASSERT_TRUE(scope.active());
    EXPECT_EQ(Codeset(), "UTF-8");
    EXPECT_TRUE(DecodesUtf8());
    std::string other;
    std::thread([&] { other = Codeset(); }).join();
    EXPECT_EQ(other, before);
    {
      Utf8ThreadLocale nested;
      EXPECT_EQ(Codeset(), "UTF-8");
    }
    EXPECT_EQ(Codeset(), "UTF-8");
  }
  EXPECT_EQ(Codeset(), before);
  EXPECT_FALSE(DecodesUtf8());
}

}  // namespace
}  // namespace quill::platform
