// The guess of the name meant: how close is close enough, and when no guess is made.
#include "cli/option_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill {
namespace {

TEST(OptionWarningsTest, TheClosestNameIsGuessedOnlyWhenItIsClearlyMeant) {
  const std::vector<std::string> names = {"-i",
                                          "--input",
                                          "-q",
                                          "-d",
                                          "--jpg-quality",
                                          "--jpg-bpp",
                                          "--png-bpp",
                                          "--png-compression",
                                          "--tga-compression",
                                          "--wm-image-x-offset",
                                          "--width"};
  const struct {
    const char* typed;
    const char* meant;
  } cases[] = {
      {"--jpg-qualty", "--jpg-quality"},     // a letter left out
      {"--JPG-QAULITY=5", "--jpg-quality"},  // two swapped, any case, a value
      {"--jpg-quality", "--jpg-quality"},    // itself
      {"-input", "--input"},                 // dashes do not count
      {"i", "-i"},
      {"--wm-image-x", "--wm-image-x-offset"},  // the beginning of one name
      {"--quality", "--jpg-quality"},           // the end of one name
      {"--compression", ""},                    // the end of two
      {"--jpg-bp", "--jpg-bpp"},
      {"--xyz-bpp", ""},  // as close to two
      {"-x", ""},         // short names are guessed only when equal
      {"--widths", "--width"},
      {"--wdt", ""},  // two edits are too many for five letters
      {"--frobnicate", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ClosestName(c.typed, names), c.meant) << c.typed;
}

}  // namespace
}  // namespace quill
